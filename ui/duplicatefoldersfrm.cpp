// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/duplicatefoldersfrm.h"

#include "platform/bytepath.h"
#include "platform/dialogs.h"
#include "platform/fileops.h"
#include "platform/trash.h"
#include "results/gui/fileoperationsprogress.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace twh {

namespace {

constexpr int GroupRole = Qt::UserRole;
constexpr int FolderRole = Qt::UserRole + 1;

enum Column { PathColumn, FilesColumn, SizeColumn };

QString bytesText(std::uint64_t bytes)
{
    return QLocale().formattedDataSize(static_cast<qint64>(bytes));
}

} // namespace

DuplicateFoldersFrm::DuplicateFoldersFrm(std::vector<FolderGroup> groups, Dialogs& dialogs, Clock& clock,
                                         bool recycle, QWidget* parent)
    : QDialog(parent), m_groups(std::move(groups)), m_dialogs(dialogs), m_clock(clock), m_recycle(recycle)
{
    setWindowTitle(tr("Duplicate Folders"));
    setObjectName(QStringLiteral("DuplicateFoldersFrm"));

    auto* layout = new QVBoxLayout(this);
    m_intro = new QLabel(
        m_groups.empty() ? tr("No two folders in the search locations have the same content.")
                         : tr("%n group(s) of folders with the same content, the largest first. Check the "
                              "folders to remove; each group keeps at least one.",
                              nullptr, static_cast<int>(m_groups.size())),
        this);
    m_intro->setWordWrap(true);
    layout->addWidget(m_intro);

    m_list = new QTreeWidget(this);
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({tr("Folder"), tr("Files"), tr("Size")});
    m_list->setUniformRowHeights(true);
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const FolderGroup& group = m_groups[g];
        const QString files = QString::number(group.files.size());
        const QString size = bytesText(group.bytes);
        auto* groupItem = new QTreeWidgetItem(QStringList{
            tr("%n folder(s) with the same content", nullptr, static_cast<int>(group.folders.size())), files,
            size});
        groupItem->setFlags(Qt::ItemIsEnabled);
        for (std::size_t f = 0; f < group.folders.size(); ++f) {
            auto* item =
                new QTreeWidgetItem(groupItem, QStringList{displayText(group.folders[f]), files, size});
            item->setData(PathColumn, GroupRole, static_cast<qulonglong>(g));
            item->setData(PathColumn, FolderRole, static_cast<qulonglong>(f));
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator); // its files, when expanded
            if (group.reference[f]) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setToolTip(PathColumn, tr("In a reference location: it is never changed"));
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setCheckState(PathColumn, Qt::Unchecked);
            }
        }
        m_list->addTopLevelItem(groupItem);
        groupItem->setExpanded(true);
    }
    m_list->header()->setSectionResizeMode(PathColumn, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(FilesColumn, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(SizeColumn, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(false);
    connect(m_list, &QTreeWidget::itemExpanded, this, &DuplicateFoldersFrm::showFiles);
    layout->addWidget(m_list);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdDelete = new QPushButton(tr("&Delete"), this);
    m_cmdDelete->setEnabled(!m_groups.empty());
    m_cmdDelete->setToolTip(m_recycle ? tr("Moves the checked folders to the Trash")
                                      : tr("Deletes the checked folders for good"));
    m_cmdMove = new QPushButton(tr("Mo&ve..."), this);
    m_cmdMove->setEnabled(!m_groups.empty());
    m_cmdMove->setToolTip(tr("Moves the checked folders, each whole, into a folder you choose"));
    m_cmdClose = new QPushButton(tr("Close"), this);
    m_cmdClose->setDefault(true);
    buttons->addWidget(m_cmdMove);
    buttons->addWidget(m_cmdDelete);
    buttons->addWidget(m_cmdClose);
    layout->addLayout(buttons);
    connect(m_cmdDelete, &QPushButton::clicked, this, &DuplicateFoldersFrm::cmdDelete_Click);
    connect(m_cmdMove, &QPushButton::clicked, this, &DuplicateFoldersFrm::cmdMove_Click);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 420);
}

QTreeWidgetItem* DuplicateFoldersFrm::folderItem(std::size_t group, std::size_t folder) const
{
    QTreeWidgetItem* groupItem = m_list->topLevelItem(static_cast<int>(group));
    return groupItem == nullptr ? nullptr : groupItem->child(static_cast<int>(folder));
}

// A folder's files are listed when it is first opened: a large tree costs nothing until then.
void DuplicateFoldersFrm::showFiles(QTreeWidgetItem* item)
{
    if (item->parent() == nullptr || item->childCount() > 0)
        return;
    const FolderGroup& group = m_groups[item->data(PathColumn, GroupRole).toULongLong()];
    const std::size_t f = item->data(PathColumn, FolderRole).toULongLong();
    QList<QTreeWidgetItem*> files;
    for (std::size_t i = 0; i < group.files.size(); ++i) {
        auto* file = new QTreeWidgetItem(
            QStringList{displayText(group.files[i]), QString(), bytesText(group.stamp(f, i).size)});
        file->setFlags(Qt::ItemIsEnabled);
        files.push_back(file);
    }
    item->addChildren(files);
}

FolderMarks DuplicateFoldersFrm::checkedFolders() const
{
    FolderMarks marks(m_groups.size());
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        marks[g].assign(m_groups[g].folders.size(), false);
        for (std::size_t f = 0; f < m_groups[g].folders.size(); ++f)
            marks[g][f] = folderItem(g, f)->checkState(PathColumn) == Qt::Checked;
    }
    return marks;
}

int DuplicateFoldersFrm::checkedCount(const FolderMarks& marks, const QString& title, const QString& noneText)
{
    int checked = 0;
    for (std::size_t g = 0; g < marks.size(); ++g) {
        const auto count = std::count(marks[g].begin(), marks[g].end(), true);
        checked += static_cast<int>(count);
        // Folders that went before cannot be checked: the others must leave one.
        std::size_t open = 0;
        for (std::size_t f = 0; f < marks[g].size(); ++f)
            open += folderItem(g, f)->isDisabled() ? 0 : 1;
        if (count > 0 && static_cast<std::size_t>(count) >= open) {
            MessageRequest request;
            request.title = title;
            request.icon = MsgIcon::Warning;
            request.text = tr("Every folder of a group is checked: leave at least one folder of each group "
                              "unchecked, to keep its files (%1).")
                               .arg(displayText(m_groups[g].folders.front()));
            m_dialogs.message(request);
            return 0;
        }
    }
    if (checked == 0) {
        MessageRequest request;
        request.title = title;
        request.icon = MsgIcon::Information;
        request.text = noneText;
        m_dialogs.message(request);
    }
    return checked;
}

void DuplicateFoldersFrm::cmdDelete_Click()
{
    const FolderMarks marks = checkedFolders();
    const int checked =
        checkedCount(marks, tr("Deleting..."), tr("Please check the folders to delete first!"));
    if (checked == 0)
        return;
    MessageRequest ask;
    ask.title = tr("Confirm");
    ask.buttons = MsgButtons::YesNo;
    ask.icon = m_recycle ? MsgIcon::Question : MsgIcon::Warning;
    ask.defaultButton = m_recycle ? MsgResult::Yes : MsgResult::No;
    ask.text = m_recycle
                   ? tr("Move %n folder(s) to the Trash? Each of their files goes only while its copy in a "
                        "folder you keep is still there and byte for byte equal.",
                        nullptr, checked)
                   : tr("Delete %n folder(s) for good? They do not go to the Trash. Each of their files "
                        "goes only while its copy in a folder you keep is still there and byte for byte "
                        "equal.",
                        nullptr, checked);
    if (m_dialogs.message(ask) != MsgResult::Yes)
        return;
    run(planFolders(m_groups, marks,
                    m_recycle ? FileOperationKind::Trash : FileOperationKind::DeletePermanently));
}

void DuplicateFoldersFrm::cmdMove_Click()
{
    const FolderMarks marks = checkedFolders();
    if (checkedCount(marks, tr("Moving..."), tr("Please check the folders to move first!")) == 0)
        return;
    const QString chosen = m_dialogs.browseForFolder(tr("Move the checked folders to"), QString());
    if (chosen.isEmpty())
        return;
    const std::string destination = pathBytes(chosen);
    struct stat st {};
    const int error = ::stat(destination.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    QString problem;
    if (error != 0)
        problem = tr("The folders cannot be moved to %1: %2").arg(chosen, errorText(error));
    for (std::size_t g = 0; g < marks.size() && problem.isEmpty(); ++g)
        for (std::size_t f = 0; f < marks[g].size() && problem.isEmpty(); ++f)
            if (marks[g][f] && (destination + '/').starts_with(m_groups[g].folders[f]))
                problem = tr("The folders cannot be moved into one of themselves (%1).")
                              .arg(displayText(m_groups[g].folders[f]));
    if (!problem.isEmpty()) {
        MessageRequest request;
        request.title = tr("Moving...");
        request.icon = MsgIcon::Warning;
        request.text = problem;
        m_dialogs.message(request);
        return;
    }
    FolderPlan plan = planFolders(m_groups, marks, FileOperationKind::Move);
    plan.files.destination = destination;
    run(std::move(plan));
}

void DuplicateFoldersFrm::run(FolderPlan plan)
{
    {
        FileOperationsProgress progress(this, m_clock);
        Trash trash(Trash::defaultDataHome());
        m_lastReport = executeFolderPlan(plan, progress, trash);
    }
    showGone(plan, m_lastReport);
    MessageRequest done;
    done.title = folderReportTitle(plan, m_lastReport);
    done.text = folderReportText(plan, m_lastReport);
    if (done.text.isEmpty())
        done.text = done.title;
    done.icon = m_lastReport.removed.empty() && !m_lastReport.refused.empty() ? MsgIcon::Warning
                                                                              : MsgIcon::Information;
    m_dialogs.message(done);
}

// A folder that went, or whose files went, stands for nothing the search saw any more.
void DuplicateFoldersFrm::showGone(const FolderPlan& plan, const FolderReport& report)
{
    std::vector<std::string> gone = report.removed;
    for (const FailedStep& step : report.left)
        gone.push_back(step.path);
    for (const PlannedFolder& folder : plan.folders) {
        if (std::find(gone.begin(), gone.end(), folder.path) == gone.end())
            continue;
        QTreeWidgetItem* item = folderItem(folder.group, folder.folder);
        item->setCheckState(PathColumn, Qt::Unchecked);
        item->setFlags(Qt::ItemIsSelectable);
        item->setToolTip(PathColumn, tr("Its files are gone"));
    }
}

} // namespace twh
