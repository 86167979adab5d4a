// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dialogs.h"

#include <QString>

namespace twh {

// The system's folder browser and open/save dialogs, as every window of the program asks for
// them. Each returns the chosen path, or "" when the user cancels. The dialogs are modal to the
// active window (see QtDialogs).
//
// Filters are pairs of description and pattern, all separated by "|", e.g.
// "Twinhound Files|*.twh" or "Pictures|*.jpg;*.gif|All Files|*.*"; a trailing "|" is allowed.
class CommonDlg {
public:
    // A folder chosen in the folder browser, exactly as the browser gives it (no separator
    // added at the end).
    static QString BrowseForFolder(Dialogs& dialogs, const QString& title,
                                   const QString& startFolder = QString());

    // The save and open dialogs of a command in ui/. The session and export commands ask
    // through the dialog layer themselves (session/sessioncommands.h, results/exportcommands.h),
    // so only the tests call these two now.
    //
    // The save dialog. It asks before replacing an existing file. A name typed without an
    // extension gets the extension of the first filter's pattern ("*.csv" gives ".csv"), or
    // ".twh" when that pattern names no single extension. The path comes back trimmed of
    // spaces at either end.
    static QString ShowSaveDialog(Dialogs& dialogs, const QString& filter, const QString& title,
                                  const QString& initialFolder = QString(),
                                  const QString& initialName = QString());

    // The open dialog: only an existing file can be chosen.
    static QString ShowOpenDialog(Dialogs& dialogs, const QString& filter, const QString& title,
                                  const QString& initialFolder = QString());

    // The filter in the form the dialog layer takes: every pair complete, no trailing "|".
    static QString normalizedFilter(const QString& filter);
    // The extension (without the dot) appended by the save dialog for `filter`.
    static QString defaultExtension(const QString& filter);
};

} // namespace twh
