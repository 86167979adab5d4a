// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dialogs.h"
#include "session/settingsstore.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;

namespace twh {

class SearchList;

// What the Add and Remove buttons of the location list do.
//
// Use from the main window (the list and the buttons are the window's; this object only acts
// on them and does not connect their clicks, so the window's own handlers stay the only ones):
//
//     m_locations = new SearchLocations(m_SearchList, m_cmdAdd, m_cmdRemove, dialogs, settings, this);
//     void MainFrm::cmdAdd_Click()    { m_locations->cmdAdd_Click(); }
//     void MainFrm::cmdRemove_Click() { m_locations->cmdRemove_Click(); }
//
//   - cmdAdd_Click() shows the "Add/Exclude Folders" dialog (FolderFrm), modal to the list's
//     window; on OK one row is added (icon 16 for an exclusion, else 15). The scan calls it
//     too when it finds the list empty.
//   - Folders dropped on the list open the dialog one after the other, each with its path
//     filled in, once the drop itself is over.
//   - cmdRemove_Click() removes the selected row and selects the one that took its place (or
//     the last); with none selected nothing happens. A location added through the dialog is
//     selected.
//   - cmdRemove is enabled exactly while a row of the list is selected, whoever changes the
//     list or the selection: it is disabled at once, SearchList::clear() (New Session) and
//     SearchList::addLocation()/setLocations() (the session loader, which selects nothing)
//     leave it disabled. The window need not set it itself (doing so as well is harmless).
//   - A button without an icon or text gets the plus or minus picture of LocationIcons;
//     either button may be null.
//   - `dialogs` and `settings` must outlive this object; the dialog reads and writes the
//     "File Types" section through `settings`.
class SearchLocations : public QObject {
    Q_OBJECT
public:
    SearchLocations(SearchList* list, QAbstractButton* cmdAdd, QAbstractButton* cmdRemove, Dialogs& dialogs,
                    SettingsStore& settings, QObject* parent = nullptr);

    void cmdAdd_Click();
    void cmdRemove_Click();
    // The same dialog with its path box already holding `folder` (a folder dropped on the list).
    void addFolder(const QString& folder);

private:
    void updateRemove();
    void runDialog(const QString& folder);

    QPointer<SearchList> m_list;
    QPointer<QAbstractButton> m_cmdAdd;
    QPointer<QAbstractButton> m_cmdRemove;
    Dialogs& m_dialogs;
    SettingsStore& m_settings;
};

} // namespace twh
