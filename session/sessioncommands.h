// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/searchoptions.h"
#include "platform/dialogs.h"
#include "session/sessionfile.h"

#include <optional>
#include <string>
#include <vector>

namespace twh {

// The session commands of the main window without the window: which dialog to ask, which file
// to read or write, which message to show and what the window must do afterwards. The window
// only wires them to its menu entries and events:
//
//   File > New Session (Ctrl+N)     the window's own reset; NewSessionStatusText for panel 1.
//   File > Load Session (Ctrl+L)    carryOut(loadSessionFromMenu(dialogs))
//   File > Save Session (Ctrl+S)    saveSessionFromMenu(dialogs, currentRequest())
//   Form_Load, last step            carryOut(loadDefaultSessionAtStartUp())
//   Form_Activate, first time only  carryOut(loadSessionFromCommandLine(commandLineSessionPath(argc, argv)))
//   Form_QueryUnload, step 3        saveDefaultSessionAtExit(dialogs, currentRequest())
//
// where the window's carryOut(plan) is, in this order:
//   if (plan.replaceWindow) { MNewSession_Click(); show plan.request: select Option<method>
//       (bold caption), set chkProtect with its tag "ThruFile" and then back to "Direct" (so no
//       confirmation is asked), set chkIncludeHidden, add the rows, enable cmdRemove if any; }
//   if (plan.message) dialogs.message(*plan.message);
//   if (plan.startScan) MScan_Click();
//
// The save functions show their own failure message (title "Error") and return what happened;
// a cancelled dialog writes nothing and shows nothing.

// Panel 1 of the status bar at start and after New Session.
inline const QString NewSessionStatusText =
    QStringLiteral("Add search path and click on the scan button to start search.");

// The open dialog of Load Session and the save dialog of Save Session: title "Search Session",
// filter "Twinhound Files|*.twh", no initial folder or file; the save dialog adds ".twh".
FileDialogRequest sessionOpenDialogRequest();
FileDialogRequest sessionSaveDialogRequest();

// Where a load comes from; it decides the messages and whether a scan follows.
enum class SessionSource { Menu, StartUp, CommandLine };

// What the window does after a load (see carryOut above). A default plan does nothing.
struct SessionLoadPlan {
    bool replaceWindow = false; // New Session, then show `request`
    SearchRequest request;
    std::optional<MessageRequest> message; // shown after the window shows what was read
    bool startScan = false;                // the Scan command, after the message
};

// The plan for a finished LoadSession:
// - the file does not exist: the window stays as it is; from the command line the message
//   "File Not Found" (critical icon) with the path in double quotes;
// - something was read: the window is replaced with it, also when reading stopped part-way;
// - reading stopped (or never began): a message with the path, the reason, and the error's
//   number as its title;
// - from the command line a scan starts when the file was read whole, without error.
SessionLoadPlan planSessionLoad(const SessionLoad& load, SessionSource source);

// File > Load Session: the open dialog, then LoadSession of the chosen file. Cancelled: a plan
// that does nothing.
SessionLoadPlan loadSessionFromMenu(Dialogs& dialogs);

// Start-up: LoadSession of the default session file; no default session: a plan that does nothing.
SessionLoadPlan loadDefaultSessionAtStartUp();

// The session named on the command line: the arguments after the program name (and after the
// toolkit took its own, e.g. from argv once QApplication is built) joined by single spaces, with
// every double quote removed; "" when there are none.
std::string commandLineSessionPath(const std::vector<std::string>& arguments);
std::string commandLineSessionPath(int argc, const char* const* argv);

// First activation: LoadSession of `path` and a scan at once. An empty path: a plan that does nothing.
SessionLoadPlan loadSessionFromCommandLine(const std::string& path);

enum class SessionSaved { Saved, Cancelled, Failed };

// File > Save Session: always asks with the save dialog, then writes. A failure is shown.
SessionSaved saveSessionFromMenu(Dialogs& dialogs, const SearchRequest& request);

// Writes `request` to `path` without asking; a failure is shown.
SessionSaved saveSessionTo(Dialogs& dialogs, const std::string& path, const SearchRequest& request);

// Exit: writes the default session (creating the config folder), also with no locations. A
// failure is shown; the window closes all the same.
SessionSaved saveDefaultSessionAtExit(Dialogs& dialogs, const SearchRequest& request);

// The messages, for the window's own use and the tests.
MessageRequest fileNotFoundMessage(const std::string& path);
MessageRequest sessionReadErrorMessage(const std::string& path, const SessionError& error);
MessageRequest sessionSaveFailedMessage(const SessionError& error);

} // namespace twh
