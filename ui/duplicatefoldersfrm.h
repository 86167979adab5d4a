// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/duplicatefolders.h"
#include "results/folderplan.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace twh {

class Clock;
class Dialogs;

// The groups of "Find Duplicate Folders...": one row a group (its folder count, the files and
// bytes each folder holds), below it a row a folder with a check box, which expands to the
// folder's files. Delete removes the checked folders whole through the folder plan
// (results/folderplan.h), to the Trash when the window's recycle switch is on, and Move puts
// them whole into a folder the user chooses; every group must keep one folder unchecked. Afterwards the
// folders that went, or whose files went, are greyed and can no longer be checked.
class DuplicateFoldersFrm : public QDialog {
    Q_OBJECT
public:
    DuplicateFoldersFrm(std::vector<FolderGroup> groups, Dialogs& dialogs, Clock& clock, bool recycle,
                        QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    QLabel* intro() const { return m_intro; }
    QPushButton* cmdDelete() const { return m_cmdDelete; }
    QPushButton* cmdMove() const { return m_cmdMove; }
    QPushButton* cmdClose() const { return m_cmdClose; }
    // The row of folder `folder` of group `group`.
    QTreeWidgetItem* folderItem(std::size_t group, std::size_t folder) const;
    // What the last Delete did (for a test to look at).
    const FolderReport& lastReport() const { return m_lastReport; }

    void cmdDelete_Click();
    void cmdMove_Click();

private:
    FolderMarks checkedFolders() const;
    // How many folders are checked; 0, after saying why, when none are or when every folder of
    // a group is.
    int checkedCount(const FolderMarks& marks, const QString& title, const QString& noneText);
    void run(FolderPlan plan);
    void showFiles(QTreeWidgetItem* item);
    void showGone(const FolderPlan& plan, const FolderReport& report);

    std::vector<FolderGroup> m_groups;
    Dialogs& m_dialogs;
    Clock& m_clock;
    bool m_recycle = true;
    FolderReport m_lastReport;
    QLabel* m_intro = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdMove = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

} // namespace twh
