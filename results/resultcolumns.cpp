// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/resultcolumns.h"

#include "platform/bytepath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <ctime>

namespace twh {

QString resultColumnHeader(int column)
{
    // The window shows them translated (context "twh::ResultModel"); exports keep these.
    static const char* const headers[ResultColumnCount] = {
        QT_TRANSLATE_NOOP("twh::ResultModel", "File Name"),
        QT_TRANSLATE_NOOP("twh::ResultModel", "Size(Bytes)"),
        QT_TRANSLATE_NOOP("twh::ResultModel", "Last Modified."),
        QT_TRANSLATE_NOOP("twh::ResultModel", "File Version"),
        QT_TRANSLATE_NOOP("twh::ResultModel", "Grp.No."),
        QT_TRANSLATE_NOOP("twh::ResultModel", "Path"),
        "TempSize",
        "TempDate",
        "TempGrpNo"};
    return column >= 0 && column < ResultColumnCount ? QString::fromLatin1(headers[column]) : QString();
}

namespace {

bool localTime(std::int64_t mtime, std::tm& out)
{
    const std::time_t t = static_cast<std::time_t>(mtime);
    return localtime_r(&t, &out) != nullptr;
}

} // namespace

std::string_view versionText(const ResultRow& row)
{
    return row.zeroSizeRow || row.version.empty() ? std::string_view("N/A") : std::string_view(row.version);
}

QString sizeText(std::uint64_t size)
{
    return QStringLiteral("%1").arg(size, 20, 10, QLatin1Char('0'));
}

QString formatModified(std::int64_t mtime)
{
    std::tm tm{};
    if (!localTime(mtime, tm))
        return QString();
    int hour12 = tm.tm_hour % 12;
    if (hour12 == 0)
        hour12 = 12;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d %d:%02d:%d %s", tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_year + 1900, hour12, tm.tm_min, tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
    return QString::fromLatin1(buffer);
}

QString screenModified(std::int64_t mtime, const QLocale& locale)
{
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return formatModified(mtime);
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(mtime);
    QString time = locale.timeFormat(QLocale::ShortFormat);
    if (!time.contains(QLatin1String("ss")))
        time.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), time);
}

QString screenCellText(const ResultSet& set, const ResultRow& row, int column, const QLocale& locale)
{
    if (column == ColModified && row.hasTime && !row.zeroSizeRow)
        return screenModified(row.mtime, locale);
    return cellText(set, row, column);
}

QString formatSortDate(std::int64_t mtime)
{
    std::tm tm{};
    if (!localTime(mtime, tm))
        return QString();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return QString::fromLatin1(buffer);
}

QString pictureText(const PictureInfo& picture)
{
    const QString size = QStringLiteral("%1 x %2 %3")
                             .arg(picture.width)
                             .arg(picture.height)
                             .arg(QString::fromStdString(picture.format).toUpper());
    if (picture.isReference)
        return QCoreApplication::translate("twh::ResultColumns", "%1, the reference").arg(size);
    if (picture.identical)
        return QCoreApplication::translate("twh::ResultColumns", "%1, a byte copy of the reference")
            .arg(size);
    return QCoreApplication::translate("twh::ResultColumns", "%1, distance %2")
        .arg(size)
        .arg(picture.distance);
}

QString cellText(const ResultSet& set, const ResultRow& row, int column)
{
    switch (column) {
    case ColName:
        return displayText(row.name);
    case ColSize:
        return QString::number(row.size);
    case ColModified:
        if (!row.hasTime)
            return QString();
        if (row.zeroSizeRow)
            return QLocale::system().toString(QDateTime::fromSecsSinceEpoch(row.mtime), QLocale::ShortFormat);
        return formatModified(row.mtime);
    case ColVersion: {
        if (row.picture != 0 && set.pictures && row.picture <= set.pictures->size())
            return pictureText((*set.pictures)[row.picture - 1]);
        const std::string_view version = versionText(row);
        return QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size()));
    }
    case ColGroup:
        return row.zeroSizeRow ? QStringLiteral("N/A") : QString::number(row.group);
    case ColPath:
        return displayText(set.folderOf(row));
    case ColTempSize:
        return row.zeroSizeRow ? QString() : sizeText(row.size);
    case ColTempDate:
        return row.zeroSizeRow || !row.hasTime ? QString() : formatSortDate(row.mtime);
    case ColTempGrpNo:
        return row.zeroSizeRow ? QString() : QStringLiteral("%1").arg(row.group, 11, 10, QLatin1Char('0'));
    default:
        return QString();
    }
}

} // namespace twh
