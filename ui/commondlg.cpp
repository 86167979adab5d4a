// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/commondlg.h"

#include <QRegularExpression>

namespace twh {

namespace {
const QString SessionExtension = QStringLiteral("twh");

QString trimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}
} // namespace

QString CommonDlg::BrowseForFolder(Dialogs& dialogs, const QString& title, const QString& startFolder)
{
    return dialogs.browseForFolder(title, startFolder);
}

QString CommonDlg::ShowSaveDialog(Dialogs& dialogs, const QString& filter, const QString& title,
                                  const QString& initialFolder, const QString& initialName)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = normalizedFilter(filter);
    request.defaultExtension = defaultExtension(filter);
    request.initialFolder = initialFolder;
    request.initialName = initialName;
    return trimSpaces(dialogs.saveFile(request));
}

QString CommonDlg::ShowOpenDialog(Dialogs& dialogs, const QString& filter, const QString& title,
                                  const QString& initialFolder)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = normalizedFilter(filter);
    request.initialFolder = initialFolder;
    return dialogs.openFile(request);
}

QString CommonDlg::normalizedFilter(const QString& filter)
{
    QStringList parts = filter.split(QLatin1Char('|'));
    if (!parts.isEmpty() && parts.constLast().isEmpty())
        parts.removeLast();
    if (parts.size() % 2 != 0)
        parts.removeLast(); // a description without its pattern
    return parts.join(QLatin1Char('|'));
}

QString CommonDlg::defaultExtension(const QString& filter)
{
    const QStringList parts = normalizedFilter(filter).split(QLatin1Char('|'));
    if (parts.size() < 2)
        return SessionExtension;
    static const QRegularExpression single(QStringLiteral("^\\s*\\*\\.([^*?\\[\\];.\\s]+)\\s*$"));
    const QRegularExpressionMatch m = single.match(parts[1]);
    return m.hasMatch() ? m.captured(1) : SessionExtension;
}

} // namespace twh
