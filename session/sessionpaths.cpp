// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/sessionpaths.h"

#include <QFile>
#include <QStandardPaths>

namespace twh {

QString twinhoundConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Twinhound");
}

std::string defaultSessionPath()
{
    return QFile::encodeName(twinhoundConfigFolder() + QStringLiteral("/default.twh")).toStdString();
}

} // namespace twh
