// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dialogs.h"
#include "results/keeprules.h"

#include <QDialog>

#include <array>

class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace twh {

// "Mark by Rule": the small modal dialog that asks which file of every group to keep; the
// window then marks all the others. One radio button per keep rule; "A file inside this
// folder" takes a folder, typed or chosen with the folder browser (through the dialog layer,
// so tests answer it by script). OK is enabled while the choice is complete.
class MarkRuleFrm : public QDialog {
    Q_OBJECT
public:
    // With `pictures` (the results of the picture search) it offers the two picture rules too.
    MarkRuleFrm(Dialogs& dialogs, const KeepChoice& initial, QWidget* owner = nullptr, bool pictures = false);

    // The rule and folder chosen; valid after OK.
    KeepChoice choice() const;

    QRadioButton* ruleButton(KeepRule rule) const { return m_rule[static_cast<std::size_t>(rule)]; }
    QLineEdit* folderEdit() const { return m_folder; }
    QPushButton* browseButton() const { return m_browse; }
    QPushButton* okButton() const;

    // The folder button's handler: the folder browser, starting at the folder typed.
    void browse();

private:
    void updateOk();

    Dialogs& m_dialogs;
    std::array<QRadioButton*, 9> m_rule{}; // null for the picture rules outside the picture search
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace twh
