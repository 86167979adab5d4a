// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/locationfields.h"

#include "platform/bytepath.h"

#include <QByteArray>

namespace twh {

namespace {

const QString AllTypes = QStringLiteral("*.*");

constexpr std::string_view ExcludeNamesKey = "exclude-names=";
constexpr std::string_view OneFileSystemKey = "one-file-system";

// Bytes that could end a field or a part ("," "|" ";"), a line, or read as an escape ("%") go
// as %XX; pattern characters and letters stay readable.
std::string encoded(std::string_view bytes)
{
    static constexpr std::string_view plain = "*?[]!^-_.~+/ ";
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
            plain.find(c) != std::string_view::npos) {
            out.push_back(c);
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            out.push_back('%');
            out.push_back(hex[u >> 4]);
            out.push_back(hex[u & 15]);
        }
    }
    return out;
}

std::string decoded(std::string_view text)
{
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return bytes.toStdString();
}

} // namespace

std::string locationRulesField(const WalkRules& rules)
{
    std::string field;
    if (!rules.excludeNames.empty()) {
        field += '|';
        field += ExcludeNamesKey;
        for (std::size_t i = 0; i < rules.excludeNames.size(); ++i) {
            if (i > 0)
                field += ';';
            field += encoded(rules.excludeNames[i]);
        }
    }
    if (rules.oneFileSystem) {
        field += '|';
        field += OneFileSystemKey;
    }
    return field;
}

void setLocationRulesFromField(WalkRules& rules, std::string_view field)
{
    if (!field.starts_with('|'))
        return;
    while (field.starts_with('|')) {
        field.remove_prefix(1);
        const std::size_t end = std::min(field.find('|'), field.size());
        const std::string_view part = field.substr(0, end);
        field.remove_prefix(end);
        if (part.starts_with(ExcludeNamesKey)) {
            std::string_view list = part.substr(ExcludeNamesKey.size());
            rules.excludeNames.clear();
            while (!list.empty()) {
                const std::size_t semicolon = std::min(list.find(';'), list.size());
                if (semicolon > 0)
                    rules.excludeNames.push_back(decoded(list.substr(0, semicolon)));
                list.remove_prefix(std::min(semicolon + 1, list.size()));
            }
        } else if (part == OneFileSystemKey) {
            rules.oneFileSystem = true;
        }
    }
}

QString excludeNamesText(const WalkRules& rules)
{
    QStringList names;
    for (const std::string& name : rules.excludeNames)
        names << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return names.join(QLatin1Char(';'));
}

std::vector<std::string> excludeNamesOfText(const QString& text)
{
    std::vector<std::string> names;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            names.push_back(pathBytes(trimmed));
    }
    return names;
}

QString subFoldersField(bool subFolders)
{
    return subFolders ? QStringLiteral("Yes") : QStringLiteral("No");
}

bool subFoldersOfField(const QString& field)
{
    return field == QLatin1String("Yes");
}

QString fileTypesField(const SearchLocation& location)
{
    return location.allTypes ? AllTypes : location.fileTypes.join(QLatin1Char(';'));
}

void setFileTypesFromField(SearchLocation& location, const QString& field)
{
    location.allTypes = field == AllTypes;
    location.fileTypes = location.allTypes ? QStringList() : field.split(QLatin1Char(';'));
}

int locationIconNumber(LocationKind kind)
{
    switch (kind) {
    case LocationKind::Excluded:
        return LocationIconExcluded;
    case LocationKind::Reference:
        return LocationIconReference;
    case LocationKind::Searched:
        break;
    }
    return LocationIconSearched;
}

std::optional<LocationKind> locationKindOfIcon(int number)
{
    switch (number) {
    case LocationIconSearched:
        return LocationKind::Searched;
    case LocationIconExcluded:
        return LocationKind::Excluded;
    case LocationIconReference:
        return LocationKind::Reference;
    default:
        return std::nullopt;
    }
}

} // namespace twh
