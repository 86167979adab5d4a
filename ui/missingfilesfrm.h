// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace twh {

class Clipboard;

// The list of "Find Files Missing from Reference...": the searched files that no reference
// location holds a byte-equal copy of, one row per file. Copy puts the paths on the clipboard,
// one a line.
class MissingFilesFrm : public QDialog {
    Q_OBJECT
public:
    MissingFilesFrm(std::vector<std::string> paths, Clipboard& clipboard, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    QLabel* intro() const { return m_intro; }
    QPushButton* cmdCopy() const { return m_cmdCopy; }
    QPushButton* cmdClose() const { return m_cmdClose; }

private:
    std::vector<std::string> m_paths;
    Clipboard& m_clipboard;
    QLabel* m_intro = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_cmdCopy = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

} // namespace twh
