// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QPixmap>

namespace twh {

// The main window's image list: the toolbar's images 1 to 12 (1 Scan, 2 Cancel, 3 Mark, 4 Copy,
// 5 Move, 6 Delete, 7 Rename, 8 Export, 9/10 viewer off/on, 11/12 permanent delete/Trash), the
// location marks 15 (searched) and 16 (excluded) and the row marks 17 (marked) and 18
// (unmarked), each at 16x16 with 32x32 and 48x48 versions for device pixel ratios of 2 and 3. A
// number without an image gives a null icon.
QIcon imageListIcon(int number);
// The images of the two switches' buttons: the viewer 10 on and 9 off, the recycle switch 12
// on and 11 off.
QIcon viewerSwitchIcon(bool on);
QIcon recycleSwitchIcon(bool on);

// The banner at the top right of the main window, 196x39 device-independent pixels; drawn at
// two or three times the resolution for a device pixel ratio above 1 or 2.
QPixmap bannerPixmap(qreal devicePixelRatio = 1.0);

// The program's own icon for its windows, the task bar and the window switcher: the desktop's
// installed "twinhound" icon when there is one, else the same picture built into the program.
QIcon applicationIcon();

} // namespace twh
