// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/shellactions.h"

#include "platform/bytepath.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "results/resultmodel.h"

#include <QCoreApplication>

namespace twh {

namespace {

bool isRow(const ResultModel& model, int position)
{
    return position >= 0 && position < model.rowCount();
}

std::string fullPathAt(const ResultModel& model, int position)
{
    return model.results().fullPath(model.rowAt(position));
}

} // namespace

ShellActions::ShellActions(Shell& shell, Clipboard& clipboard, Dialogs& dialogs)
    : m_shell(shell), m_clipboard(clipboard), m_dialogs(dialogs)
{
}

void ShellActions::openRow(const ResultModel& model, int position)
{
    if (!isRow(model, position))
        return;
    const std::string path = fullPathAt(model, position);
    const Shell::OpenResult result = m_shell.openFile(path);
    if (result == Shell::OpenResult::Opened)
        return;
    MessageRequest message;
    message.text = result == Shell::OpenResult::NoAssociation
                       ? QCoreApplication::translate("twh::ShellActions", NoProgramText.toUtf8().constData())
                       : QCoreApplication::translate("twh::ShellActions", "The file %1 could not be opened.")
                             .arg(displayText(path));
    message.title = QCoreApplication::translate("twh::ShellActions", "Error");
    message.buttons = MsgButtons::Ok;
    m_dialogs.message(message);
}

void ShellActions::MOpenFile(const ResultModel& model, int position, bool inMarkingZone,
                             const std::function<void()>& markOrUnmarkSelected)
{
    if (inMarkingZone) {
        if (markOrUnmarkSelected)
            markOrUnmarkSelected();
        return;
    }
    openRow(model, position);
}

void ShellActions::MOpenFolder(const ResultModel& model, int position)
{
    if (!isRow(model, position))
        return;
    const std::string path = fullPathAt(model, position);
    if (m_shell.revealFile(path))
        return;
    MessageRequest message;
    message.text = QCoreApplication::translate("twh::ShellActions", "The folder of %1 could not be opened.")
                       .arg(displayText(path));
    message.title = QCoreApplication::translate("twh::ShellActions", "Error");
    message.buttons = MsgButtons::Ok;
    m_dialogs.message(message);
}

void ShellActions::MCopyPath(const ResultModel& model, int position)
{
    if (isRow(model, position))
        m_clipboard.setText(displayText(fullPathAt(model, position)));
}

void ShellActions::MFileProperties(const ResultModel& model, int position)
{
    if (isRow(model, position))
        ShowFileProperties(fullPathAt(model, position));
}

bool ShellActions::ShowFileProperties(const std::string& path)
{
    return m_shell.showProperties(path);
}

} // namespace twh
