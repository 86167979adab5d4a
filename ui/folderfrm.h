// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dialogs.h"
#include "session/settingsstore.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

namespace twh {

// "Add/Exclude Folders": the modal dialog in which one search location is composed. It opens
// the folder browser as soon as it is shown, unless a path was given (setPath). OK fills
// Folder, SubFolders, AllTypes, FileTypes, Exclude and Reference and closes it with Accepted;
// the close box is the only other way out (Rejected, nothing to read). There is no Cancel
// button.
//
// The type list offered below "Scans the following files" comes from the settings section
// "File Types" (keys "1", "2", ...: extension ";" description) and is written back whole after
// every add or delete; with no such section it shows ten defaults that are not stored until
// the user changes the list. Check marks are not stored.
//
// The controls carry their names as object names: Label1, Text1 (the path), Command2 (browse),
// Check1 ("Include Sub Folders"), Option1 ("Scan All Files"), Option2 ("Scans the following
// files"), FType (the type list), cmdFileAdd, cmdFileDelete, Check2 ("Exclude Folder"), Check3
// ("Reference Folder", which rules out Check2 and the other way round), Check4 ("Stay on this
// file system"), Text2 ("Exclude names", name patterns joined by ";"), cmdOK. An excluded
// folder takes no types, patterns or file-system switch.
class FolderFrm : public QDialog {
    Q_OBJECT
public:
    FolderFrm(Dialogs& dialogs, SettingsStore& settings, QWidget* owner = nullptr);

    // The result, valid after OK.
    QString Folder;         // the path as the folder browser gave it
    bool SubFolders = true; // "Include Sub Folders"
    bool AllTypes = true;   // "Scan All Files"
    QStringList FileTypes;  // otherwise the checked extensions in list order
    bool Exclude = false;
    bool Reference = false;     // a reference location: searched, never marked or changed
    QString ExcludeNames;       // "Exclude names": patterns joined by ";" ("*.tmp;node_modules")
    bool OneFileSystem = false; // "Stay on this file system"

    // The dpi the twips of the layout are drawn at.
    qreal layoutDpi() const { return m_dpi; }
    // The path box, which the folder browser fills and the user may type into.
    QString pathText() const;
    // Fills the path box before the dialog is shown (a folder dropped on the location list);
    // the folder browser then does not open by itself.
    void setPath(const QString& path);

    // The extensions offered when the settings hold no type list, in this order.
    static const QStringList DefaultFileTypes;
    // The desktop's name for a file type, given a bare extension (".mp3" gives "MP3 audio"),
    // from the shared MIME database; an extension it does not know gives "XYZ File".
    static QString GetFileTypeName(const QString& path);

    // The entries of the type list in order: extension, description, checked.
    struct TypeEntry {
        QString extension;
        QString description;
        bool checked = false;
    };
    std::vector<TypeEntry> typeEntries() const;

    // The handlers, run by the controls; public so that callers and tests can run them too.
    void Command2_Click();
    void Check2_Click();
    void Check3_Click();
    void Option1_Click();
    void Option2_Click();
    void cmdFileAdd_Click();
    void cmdFileDelete_Click();
    void cmdOK_Click();

    // Fills the type list from the settings; false when the section does not exist at all.
    bool LoadFileTypes();
    // Replaces the stored section with the list as it is now. Failures are not shown: the list
    // on screen stays right, and the store keeps its previous text.
    void SaveFileTypes();
    // Adds the ten default types, without storing them.
    void AddDefaultFileTypes();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void addTypeEntry(int index, const QString& extension, const QString& description);
    void updateOk();

    Dialogs& m_dialogs;
    SettingsStore& m_settings;
    int m_addCount = 0; // Add-type clicks of this dialog: the position of the next typed type
    bool m_activated = false;
    bool m_pathGiven = false;
    qreal m_dpi = 96.0; // the layout's dpi: the screen's, enlarged for a wide font

    QLabel* m_label1;
    QLineEdit* m_text1;
    QToolButton* m_command2;
    QCheckBox* m_check1;
    QRadioButton* m_option1;
    QRadioButton* m_option2;
    QTreeWidget* m_fType;
    QToolButton* m_cmdFileAdd;
    QToolButton* m_cmdFileDelete;
    QCheckBox* m_check2;
    QCheckBox* m_check3;
    QCheckBox* m_check4;
    QLabel* m_label2;
    QLineEdit* m_text2;
    QPushButton* m_cmdOK;
};

} // namespace twh
