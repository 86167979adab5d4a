// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/toolbardispatch.h"

#include <QCoreApplication>

namespace twh {

ToolbarCommand toolbarCommand(int position, int resultRows)
{
    switch (position) {
    case 1:
        return ToolbarCommand::Scan;
    case 2:
        return ToolbarCommand::Cancel;
    case 4:
        return resultRows > 0 ? ToolbarCommand::MarkMenu : ToolbarCommand::Nothing;
    case 5:
        return ToolbarCommand::Copy;
    case 6:
        return ToolbarCommand::Move;
    case 7:
        return ToolbarCommand::Delete;
    case 8:
        return ToolbarCommand::Rename;
    case 10:
        return ToolbarCommand::ExportMenu;
    case 11:
        return ToolbarCommand::ToggleViewer;
    case 12:
        return ToolbarCommand::ToggleRecycle;
    default: // 3 and 9 are separators
        return ToolbarCommand::Nothing;
    }
}

bool toggleRecycleSwitch(bool on, Dialogs& dialogs, SettingsStore& settings)
{
    bool next = true;
    if (on) {
        MessageRequest request;
        request.text =
            QCoreApplication::translate(
                "twh::Toolbar",
                "This will delete the files permanently i.e., they are not sent to the recycle bin.") +
            QStringLiteral("\n") + QCoreApplication::translate("twh::Toolbar", "Are you sure to preceed.");
        request.title = QCoreApplication::translate("twh::Toolbar", "Confirm");
        request.buttons = MsgButtons::YesNo;
        request.defaultButton = MsgResult::No;
        next = dialogs.message(request) != MsgResult::Yes;
    }
    if (!settings.saveRecycleOn(next)) {
        MessageRequest request;
        request.text = QCoreApplication::translate(
                           "twh::Toolbar", "The setting \"Send to Recycle Bin\" could not be saved: ") +
                       settings.errorText();
        request.title = QCoreApplication::translate("twh::Toolbar", "Error");
        request.icon = MsgIcon::Warning;
        dialogs.message(request);
    }
    return next;
}

} // namespace twh
