// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/fileoperationsprogress.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QWidget>

namespace twh {

FileOperationsProgress::FileOperationsProgress(QWidget* owner, Clock& clock, int showAfterMs)
    : m_dialog(std::make_unique<QProgressDialog>(owner ? owner->window() : nullptr)), m_clock(clock),
      m_showAfterMs(showAfterMs)
{
    m_dialog->setWindowTitle(QStringLiteral("Twinhound"));
    // The label names the file at work, which may look like markup: plain text only.
    auto* label = new QLabel(m_dialog.get());
    label->setTextFormat(Qt::PlainText);
    m_dialog->setLabel(label);
    m_dialog->setCancelButtonText(QCoreApplication::translate("twh::FileOperationsProgress", "Cancel"));
    m_dialog->setRange(0, 0); // the commands count files in their texts; the bar only shows work
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(1 << 30); // shown by processEvents(), not by Qt's own timer
    m_dialog->reset();
    m_dialog->hide();
}

FileOperationsProgress::~FileOperationsProgress()
{
    m_dialog->hide();
}

// The clock starts at the first yield of the work, not when the host is made: the time the user
// spends in a question or the folder chooser before it must not bring the dialog up at once.
void FileOperationsProgress::processEvents()
{
    const std::int64_t now = m_clock.nowMs();
    if (!m_firstYieldMs)
        m_firstYieldMs = now;
    if (!m_dialog->isVisible() && now - *m_firstYieldMs >= m_showAfterMs)
        m_dialog->show();
    // Until the modal dialog is up nothing keeps the user from starting another command (a
    // scan, a second delete) inside this one: let only paint and timer events through then.
    QCoreApplication::processEvents(m_dialog->isVisible() ? QEventLoop::AllEvents
                                                          : QEventLoop::ExcludeUserInputEvents);
    if (m_dialog->wasCanceled())
        requestCancel();
}

void FileOperationsProgress::setStatusText(const QString& text)
{
    // An empty text ends the work: the dialog goes before the command shows its report.
    if (text.isEmpty())
        m_dialog->hide();
    else
        m_dialog->setLabelText(text);
}

} // namespace twh
