// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/filetable.h"

namespace twh {

QString sizeText(std::uint64_t size)
{
    return QStringLiteral("%1").arg(size, 20, 10, QLatin1Char('0'));
}

} // namespace twh
