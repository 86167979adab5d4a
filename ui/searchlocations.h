#pragma once

#include "platform/dialogs.h"
#include "session/settingsstore.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;

namespace twh {

class SearchList;

// The Add and Remove buttons of the location list and what they do.
//
// Use from the main window (the list and the buttons are the window's; this object only acts
// on them):
//
//     auto* locations = new SearchLocations(searchList, cmdAdd, cmdRemove, dialogs, settings, this);
//
//   - Clicking cmdAdd runs cmdAdd_Click(): the "Add/Exclude Folders" dialog (FolderFrm), modal
//     to the list's window; on OK a row is added (icon 16 for an exclusion, else 15). The scan
//     calls cmdAdd_Click() too when it finds the list empty.
//   - Clicking cmdRemove runs cmdRemove_Click(): the selected row goes; with none selected
//     nothing happens.
//   - cmdRemove is enabled exactly while the list holds a row, whoever changes the list: it
//     starts disabled, SearchList::clear() (New Session) disables it, and
//     SearchList::addLocation()/setLocations() (the session loader) enable it.
//   - Buttons without an icon get the plus and minus pictures of LocationIcons; either button
//     may be null.
//   - `dialogs` and `settings` must outlive this object; the dialog reads and writes the
//     "File Types" section through `settings`.
class SearchLocations : public QObject {
    Q_OBJECT
public:
    SearchLocations(SearchList* list, QAbstractButton* cmdAdd, QAbstractButton* cmdRemove, Dialogs& dialogs,
                    SettingsStore& settings, QObject* parent = nullptr);

    void cmdAdd_Click();
    void cmdRemove_Click();

private:
    void updateRemove();

    QPointer<SearchList> m_list;
    QPointer<QAbstractButton> m_cmdAdd;
    QPointer<QAbstractButton> m_cmdRemove;
    Dialogs& m_dialogs;
    SettingsStore& m_settings;
};

} // namespace twh
