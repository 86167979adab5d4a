// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dialogs.h"
#include "session/settingsstore.h"

namespace twh {

// What a click on a button of the main window's toolbar does, by the button's 1-based
// position. The window carries out the command:
//   Scan -> the Scan command; Cancel -> the Cancel command;
//   MarkMenu -> pop up the Mark menu at the pointer; ExportMenu -> pop up the Export menu;
//   Copy, Move, Delete, Rename -> FileOperations (results/fileoperations.h);
//   ToggleViewer -> the viewer switch; ToggleRecycle -> toggleRecycleSwitch below.
// The menu item MSendToRecycleBin runs the same toggle as button 12.
enum class ToolbarCommand {
    Nothing,
    Scan,
    Cancel,
    MarkMenu,
    Copy,
    Move,
    Delete,
    Rename,
    ExportMenu,
    ToggleViewer,
    ToggleRecycle,
};

// Buttons 3 and 9 are separators; the Mark button does nothing while the result list is empty
// (the Export button shows its menu even then).
ToolbarCommand toolbarCommand(int position, int resultRows);

// Toggles the recycle switch (on: deletions go to the Trash) and returns its new state: off
// turns on at once; on asks "This will delete the files permanently ..." (Yes/No, No the
// default) and turns off only on Yes. Either way the resulting state is written to
// "Options"/"RecycleBin"; a write that fails is reported in an "Error" message. The window then
// shows the state on button 12 and as the check of MSendToRecycleBin.
bool toggleRecycleSwitch(bool on, Dialogs& dialogs, SettingsStore& settings);

} // namespace twh
