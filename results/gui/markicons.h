// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

namespace twh {

// The result list's own pictures, drawn in code so they stay sharp at every scale: the row
// marks (marked: a filled box with a check; unmarked: an empty box), 16x16 with a 32x32
// version for high-dpi screens, and the header sort icons 1 (ascending, a triangle pointing
// up) and 2 (descending, pointing down), 12x10. Any other sort number gives a null icon.
QIcon resultMarkIcon(bool marked);
QIcon headerSortIcon(int icon);
// The picture of a row of a reference location in place of its mark: a small padlock, 16x16.
QIcon resultReferenceIcon();

} // namespace twh
