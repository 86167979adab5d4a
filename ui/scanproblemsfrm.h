// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/scanproblem.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace twh {

class Clipboard;

// The list of what the last scan could not search or compare: one row per file or folder, its
// path and the reason. Copy puts the whole list on the clipboard as text, one "path: reason"
// line each, as the command-line program writes them.
class ScanProblemsFrm : public QDialog {
    Q_OBJECT
public:
    ScanProblemsFrm(const ScanProblems& problems, Clipboard& clipboard, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    QPushButton* cmdCopy() const { return m_cmdCopy; }
    QPushButton* cmdClose() const { return m_cmdClose; }

    // The text Copy puts on the clipboard.
    static QString listText(const ScanProblems& problems);

private:
    ScanProblems m_problems;
    Clipboard& m_clipboard;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_cmdCopy = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

} // namespace twh
