// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace twh {

// The real dialogs: QMessageBox, QInputDialog and QFileDialog, modal to the window that is
// active when they are asked for (a modal dialog of ours first, else the owner given here,
// else the active window). A file dialog asked for without a start folder opens where the
// previous one of this object ended, or in the home folder.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner = nullptr);
    void setOwner(QWidget* owner);

    MsgResult message(const MessageRequest& request) override;
    bool inputText(const QString& prompt, const QString& title, QString& text) override;
    QString browseForFolder(const QString& title, const QString& startFolder) override;
    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;

    // A "|" filter ("Pictures|*.jpg;*.gif|All Files|*.*", a trailing "|" allowed) in Qt's form
    // ("Pictures (*.jpg *.gif);;All Files (*)"). "*.*" becomes "*": on Linux a name need not
    // hold a dot, and "All Files" should show them all.
    static QString qtFilter(const QString& pipeFilter);
    // The extension that a save dialog appends for a Qt filter entry such as "CSV (*.csv)":
    // "csv"; empty when the entry has no single concrete extension.
    static QString filterExtension(const QString& qtFilterEntry);

private:
    QWidget* parentWidget() const;
    QString startFolder(const QString& requested) const;
    void remember(const QString& chosen, bool isFolder);

    QPointer<QWidget> m_owner;
    QString m_lastFolder;
};

} // namespace twh
