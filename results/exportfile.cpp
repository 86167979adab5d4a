// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/exportfile.h"

#include <QSaveFile>

namespace twh {

bool writeWholeFile(const QString& path, std::initializer_list<std::string_view> pieces, QString& reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    for (const std::string_view piece : pieces) {
        if (file.write(piece.data(), static_cast<qint64>(piece.size())) != static_cast<qint64>(piece.size())) {
            reason = file.errorString();
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace twh
