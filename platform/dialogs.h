// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace twh {

// Every message box, input box and file dialog of the program goes through this interface, so
// that tests answer them by script (RecordingDialogs) instead of waiting for a click. The real
// implementation (platform/gui/qtdialogs.h) shows Qt's modal dialogs.

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgResult defaultButton = MsgResult::Ok;
};

// Open and save dialogs. `filter` uses the "|" form: "Twinhound Files|*.twh|All Files|*.*".
struct FileDialogRequest {
    QString title;
    QString filter;
    QString defaultExtension; // without the dot, e.g. "twh"; empty for none
    QString initialFolder;
    QString initialName;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual MsgResult message(const MessageRequest& request) = 0;
    // An input box; returns false when the user cancels.
    virtual bool inputText(const QString& prompt, const QString& title, QString& text) = 0;
    // Each returns the chosen path, or "" when the user cancels.
    virtual QString browseForFolder(const QString& title, const QString& startFolder) = 0;
    virtual QString openFile(const FileDialogRequest& request) = 0;
    virtual QString saveFile(const FileDialogRequest& request) = 0;
};

} // namespace twh
