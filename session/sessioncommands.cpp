// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/sessioncommands.h"

#include "platform/bytepath.h"
#include "session/sessionpaths.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace twh {

namespace {

FileDialogRequest sessionDialogRequest()
{
    FileDialogRequest request;
    request.title = QCoreApplication::translate("twh::Session", "Search Session");
    request.filter = QCoreApplication::translate("twh::Session", "Twinhound Files|*.twh");
    return request;
}

} // namespace

FileDialogRequest sessionOpenDialogRequest()
{
    return sessionDialogRequest();
}

FileDialogRequest sessionSaveDialogRequest()
{
    FileDialogRequest request = sessionDialogRequest();
    request.defaultExtension = QStringLiteral("twh");
    return request;
}

MessageRequest fileNotFoundMessage(const std::string& path)
{
    MessageRequest message;
    message.text = QLatin1Char('"') + displayText(path) + QLatin1Char('"');
    message.title = QCoreApplication::translate("twh::Session", "File Not Found");
    message.icon = MsgIcon::Critical;
    message.buttons = MsgButtons::Ok;
    message.defaultButton = MsgResult::Ok;
    return message;
}

MessageRequest sessionReadErrorMessage(const std::string& path, const SessionError& error)
{
    MessageRequest message;
    message.text = QLatin1Char('"') + displayText(path) + QStringLiteral("\"\n") + error.description;
    message.title = QString::number(error.number);
    message.buttons = MsgButtons::Ok;
    message.defaultButton = MsgResult::Ok;
    return message;
}

MessageRequest sessionSaveFailedMessage(const SessionError& error)
{
    MessageRequest message;
    message.text = error.description;
    message.title = QCoreApplication::translate("twh::Session", "Error");
    message.icon = MsgIcon::Critical;
    message.buttons = MsgButtons::Ok;
    message.defaultButton = MsgResult::Ok;
    return message;
}

SessionLoadPlan planSessionLoad(const SessionLoad& load, SessionSource source)
{
    SessionLoadPlan plan;
    if (!load.found) {
        if (source == SessionSource::CommandLine)
            plan.message = fileNotFoundMessage(load.path);
        return plan;
    }
    plan.replaceWindow = load.replacesWindow();
    if (plan.replaceWindow)
        plan.request = load.request;
    if (load.error)
        plan.message = sessionReadErrorMessage(load.path, *load.error);
    plan.startScan = source == SessionSource::CommandLine && !load.error;
    return plan;
}

SessionLoadPlan loadSessionFromMenu(Dialogs& dialogs)
{
    const QString chosen = dialogs.openFile(sessionOpenDialogRequest());
    if (chosen.isEmpty())
        return {};
    return planSessionLoad(LoadSession(pathBytes(chosen)), SessionSource::Menu);
}

SessionLoadPlan loadDefaultSessionAtStartUp()
{
    return planSessionLoad(LoadSession(defaultSessionPath()), SessionSource::StartUp);
}

std::string commandLineSessionPath(const std::vector<std::string>& arguments)
{
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            line += ' ';
        line += arguments[i];
    }
    line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
    return line;
}

std::string commandLineSessionPath(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        if (argv[i])
            arguments.emplace_back(argv[i]);
    return commandLineSessionPath(arguments);
}

SessionLoadPlan loadSessionFromCommandLine(const std::string& path)
{
    if (path.empty())
        return {};
    return planSessionLoad(LoadSession(path), SessionSource::CommandLine);
}

SessionSaved saveSessionTo(Dialogs& dialogs, const std::string& path, const SearchRequest& request)
{
    if (auto error = SaveSession(path, request)) {
        dialogs.message(sessionSaveFailedMessage(*error));
        return SessionSaved::Failed;
    }
    return SessionSaved::Saved;
}

SessionSaved saveSessionFromMenu(Dialogs& dialogs, const SearchRequest& request)
{
    // Spaces typed after the name (or before it) are not meant to be part of the file name.
    QString chosen = dialogs.saveFile(sessionSaveDialogRequest());
    while (chosen.endsWith(QLatin1Char(' ')))
        chosen.chop(1);
    while (chosen.startsWith(QLatin1Char(' ')))
        chosen.remove(0, 1);
    if (chosen.isEmpty())
        return SessionSaved::Cancelled;
    return saveSessionTo(dialogs, pathBytes(chosen), request);
}

SessionSaved saveDefaultSessionAtExit(Dialogs& dialogs, const SearchRequest& request)
{
    // A first run has no config folder yet; if it cannot be made, SaveSession says why.
    QDir().mkpath(twinhoundConfigFolder());
    return saveSessionTo(dialogs, defaultSessionPath(), request);
}

} // namespace twh
