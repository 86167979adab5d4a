// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>

#include <string>

class QFormLayout;

namespace twh {

// Our own small properties window, shown when no file manager answers: name, folder, type
// (QMimeDatabase's comment and name), size, the three times, owner and group, permissions.
// It reads the file once with lstat when it is made (a symbolic link is described, not
// followed) and shows what it found then; a file that is gone gives the reason instead.
class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PropertiesDialog(const std::string& path, QWidget* parent = nullptr);

    // The value shown beside a label ("Size", "Owner", ...), "" when there is none.
    QString value(const QString& label) const;

    // "1.50 KiB (1,536 bytes)" and the like, in the desktop's locale.
    static QString sizeText(unsigned long long bytes);

private:
    void addRow(const QString& label, const QString& value);

    QFormLayout* m_form = nullptr;
};

} // namespace twh
