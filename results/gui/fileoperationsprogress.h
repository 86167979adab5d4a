// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/scanhost.h"

#include <QProgressDialog>

#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

namespace twh {

class Clock;

// The host of one copy, move or delete command (FileOperations): a "busy" progress dialog that
// appears only when the work lasts longer than half a second (counted from its first yield),
// goes when the command clears the status text at the end of the work, shows the command's texts
// ("Copying 3 of 10: name") and turns its Cancel button into the host's cancel flag, which the
// command tests between files. The dialog is modal to `owner`'s window, so no other command can
// start while it runs. The wait is counted on the window's clock. Make one per command, on the
// stack:
//   FileOperationsProgress progress(this, m_clock);
//   FileOperations(dialogs, progress).copyMarked(model);
class FileOperationsProgress : public ScanHost {
public:
    FileOperationsProgress(QWidget* owner, Clock& clock, int showAfterMs = 500);
    ~FileOperationsProgress() override;

    void processEvents() override;
    void setStatusText(const QString& text) override;

    QProgressDialog* dialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    Clock& m_clock;
    std::optional<std::int64_t> m_firstYieldMs;
    int m_showAfterMs;
};

} // namespace twh
