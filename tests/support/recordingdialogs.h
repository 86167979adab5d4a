// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dialogs.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace twh {

// A Dialogs that records every request and answers from scripted queues. An empty queue gives
// the request's default button, a cancelled input box and "" for the file dialogs.
class RecordingDialogs : public Dialogs {
public:
    struct Record {
        enum Kind { Message, Input, Folder, Open, Save } kind;
        MessageRequest message; // Message
        QString title;          // every kind
        QString prompt;         // Input: the prompt; file dialogs: the filter
        FileDialogRequest file; // Open, Save
    };

    std::vector<Record> records;
    std::deque<MsgResult> messageAnswers;
    std::deque<QString> inputAnswers; // an answer of QString() (null) cancels
    std::deque<QString> pathAnswers;  // for browseForFolder, openFile and saveFile in call order

    MsgResult message(const MessageRequest& request) override
    {
        records.push_back({Record::Message, request, request.title, {}, {}});
        if (messageAnswers.empty())
            return request.defaultButton;
        const MsgResult answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }

    bool inputText(const QString& prompt, const QString& title, QString& text) override
    {
        records.push_back({Record::Input, {}, title, prompt, {}});
        if (inputAnswers.empty())
            return false;
        const QString answer = inputAnswers.front();
        inputAnswers.pop_front();
        if (answer.isNull())
            return false;
        text = answer;
        return true;
    }

    QString browseForFolder(const QString& title, const QString& startFolder) override
    {
        FileDialogRequest request;
        request.title = title;
        request.initialFolder = startFolder;
        records.push_back({Record::Folder, {}, title, {}, request});
        return nextPath();
    }

    QString openFile(const FileDialogRequest& request) override
    {
        records.push_back({Record::Open, {}, request.title, request.filter, request});
        return nextPath();
    }

    QString saveFile(const FileDialogRequest& request) override
    {
        records.push_back({Record::Save, {}, request.title, request.filter, request});
        return nextPath();
    }

    // The texts of the message boxes shown so far, in order.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Record& r : records)
            if (r.kind == Record::Message)
                texts << r.message.text;
        return texts;
    }

private:
    QString nextPath()
    {
        if (pathAnswers.empty())
            return QString();
        const QString answer = pathAnswers.front();
        pathAnswers.pop_front();
        return answer;
    }
};

} // namespace twh
