// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/searchlocations.h"

#include "session/locationfields.h"

#include "platform/bytepath.h"
#include "ui/folderfrm.h"
#include "ui/locationicons.h"
#include "ui/searchlist.h"

#include <QAbstractButton>

#include <algorithm>

namespace twh {

SearchLocations::SearchLocations(SearchList* list, QAbstractButton* cmdAdd, QAbstractButton* cmdRemove,
                                 Dialogs& dialogs, SettingsStore& settings, QObject* parent)
    : QObject(parent), m_list(list), m_cmdAdd(cmdAdd), m_cmdRemove(cmdRemove), m_dialogs(dialogs),
      m_settings(settings)
{
    if (m_cmdAdd && m_cmdAdd->icon().isNull() && m_cmdAdd->text().isEmpty())
        m_cmdAdd->setIcon(LocationIcons::add());
    if (m_cmdRemove && m_cmdRemove->icon().isNull() && m_cmdRemove->text().isEmpty())
        m_cmdRemove->setIcon(LocationIcons::remove());
    if (m_list) {
        connect(m_list, &SearchList::countChanged, this, &SearchLocations::updateRemove);
        connect(m_list, &QTreeWidget::itemSelectionChanged, this, &SearchLocations::updateRemove);
        // The drop ends before the first dialog opens: a modal loop inside a drop would keep the
        // file manager's drag waiting.
        connect(
            m_list, &SearchList::foldersDropped, this,
            [this](const QStringList& folders) {
                for (const QString& folder : folders)
                    addFolder(folder);
            },
            Qt::QueuedConnection);
    }
    updateRemove();
}

void SearchLocations::cmdAdd_Click()
{
    runDialog(QString());
}

void SearchLocations::addFolder(const QString& folder)
{
    runDialog(folder);
}

void SearchLocations::runDialog(const QString& folder)
{
    if (!m_list)
        return;
    FolderFrm dialog(m_dialogs, m_settings, m_list->window());
    if (!folder.isEmpty())
        dialog.setPath(folder);
    // The close box rejects: nothing is added then.
    if (dialog.exec() != QDialog::Accepted || dialog.pathText().trimmed().isEmpty())
        return;
    SearchLocation location;
    location.folder = pathBytes(dialog.Folder);
    location.subFolders = dialog.SubFolders;
    location.allTypes = dialog.AllTypes;
    location.fileTypes = dialog.FileTypes;
    location.rules.excludeNames = excludeNamesOfText(dialog.ExcludeNames);
    location.rules.oneFileSystem = dialog.OneFileSystem;
    location.kind = dialog.Exclude     ? LocationKind::Excluded
                    : dialog.Reference ? LocationKind::Reference
                                       : LocationKind::Searched;
    m_list->addLocation(location);
    // The new row is the one Remove acts on next.
    m_list->selectLocation(m_list->count() - 1);
}

void SearchLocations::cmdRemove_Click()
{
    if (!m_list)
        return;
    const int removed = m_list->selectedIndex();
    if (removed < 0)
        return;
    m_list->removeLocation(removed);
    // The row that took its place, or the last one, is selected: Remove goes on down the list.
    if (m_list->count() > 0)
        m_list->selectLocation(std::min(removed, m_list->count() - 1));
}

void SearchLocations::updateRemove()
{
    if (m_cmdRemove)
        m_cmdRemove->setEnabled(m_list && m_list->isEnabled() && m_list->selectedIndex() >= 0);
}

} // namespace twh
