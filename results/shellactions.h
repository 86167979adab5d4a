// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>
#include <string>

namespace twh {

class Clipboard;
class Dialogs;
class ResultModel;
class Shell;

// The shell actions on the current row of the result list: Open File, Open Folder, Copy Path
// and File Properties. Each takes the row's display position; a position that is not a row
// (an empty list, no current row) does nothing. Only a missing program for the file's type is
// reported; every other failure of the desktop is silent, as the commands promise nothing more.
class ShellActions {
public:
    ShellActions(Shell& shell, Clipboard& clipboard, Dialogs& dialogs);

    static inline const QString NoProgramText = QStringLiteral(QT_TRANSLATE_NOOP(
        "twh::ShellActions", "There is no program associated with the specified type of file."));

    // The result list's double-click action outside the marking zone: opens the row's file with
    // the desktop's program for its type, or says that there is none.
    void openRow(const ResultModel& model, int position);
    // Open File: the double-click action as a whole. Inside the marking zone (decided by the
    // pointer x the list remembers, for a context menu the x of the right click) it runs
    // `markOrUnmarkSelected`, the list's Mark / UnMark Selected; outside it opens the file.
    void MOpenFile(const ResultModel& model, int position, bool inMarkingZone,
                   const std::function<void()>& markOrUnmarkSelected);
    // Open Folder: the file manager on the row's folder with the file selected.
    void MOpenFolder(const ResultModel& model, int position);
    // Copy Path: the row's full path as plain text. A name that is not valid UTF-8 goes to the
    // clipboard with U+FFFD in place of its invalid bytes: the clipboard holds text, not bytes.
    void MCopyPath(const ResultModel& model, int position);
    // File Properties: ShowFileProperties on the row's full path; the result is not used.
    void MFileProperties(const ResultModel& model, int position);

    // Shows the properties of `path`; true when the desktop (or our own dialog) showed them.
    bool ShowFileProperties(const std::string& path);

private:
    Shell& m_shell;
    Clipboard& m_clipboard;
    Dialogs& m_dialogs;
};

} // namespace twh
