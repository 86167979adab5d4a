// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/settingsbackendini.h"

#include "platform/wholefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

namespace twh {

namespace {

// The file QSettings(IniFormat, UserScope, "Twinhound", "Twinhound") uses, worked out before it
// is made, because QSettings reads the file as soon as it is constructed.
QString usersFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Twinhound/Twinhound.ini");
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

int hexNumber(QStringView digits)
{
    int value = 0;
    for (const QChar c : digits) {
        const int h = hexValue(c);
        if (h < 0)
            return -1;
        value = value * 16 + h;
    }
    return value;
}

// A section name as QSettings writes it in an INI file: letters, digits, "-", "_" and "."
// as they are, "/" as "\", other characters up to U+00FF as %XX, the rest as %UXXXX.
QString escapedSection(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
            u == '_' || u == '.')
            out += c;
        else if (u == '/')
            out += QLatin1Char('\\');
        else if (u <= 0xFF)
            out += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QStringLiteral("%U%1").arg(u, 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// The reverse, also for a name typed by hand ("[File Types]").
QString unescapedSection(QStringView text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            out += QLatin1Char('/');
        } else if (c == u'%' && i + 5 < text.size() && text[i + 1] == u'U' &&
                   hexNumber(text.mid(i + 2, 4)) >= 0) {
            out += QChar(static_cast<char16_t>(hexNumber(text.mid(i + 2, 4))));
            i += 5;
        } else if (c == u'%' && i + 2 < text.size() && hexNumber(text.mid(i + 1, 2)) >= 0) {
            out += QChar(static_cast<char16_t>(hexNumber(text.mid(i + 1, 2))));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The section a line "[Name]" of an INI file begins, if it is such a line.
std::optional<QString> sectionOf(std::string_view line)
{
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.size() < 2 || trimmed.front() != u'[' || trimmed.back() != u']')
        return std::nullopt;
    return unescapedSection(trimmed.mid(1, trimmed.size() - 2).trimmed());
}

// The sections whose lines the INI text holds.
std::set<QString> sectionsIn(std::string_view bytes)
{
    std::set<QString> names;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = bytes.find('\n', begin);
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        if (const std::optional<QString> name = sectionOf(bytes.substr(begin, end - begin)))
            names.insert(*name);
        begin = end;
    }
    return names;
}

} // namespace

SettingsBackendIni::SettingsBackendIni() : m_fileName(usersFileName())
{
    open();
}

SettingsBackendIni::SettingsBackendIni(const QString& fileName) : m_fileName(fileName)
{
    open();
}

SettingsBackendIni::~SettingsBackendIni() = default;

void SettingsBackendIni::open()
{
    const SmallFile file = readSmallFile(QFile::encodeName(m_fileName).toStdString(), MaxFileBytes);
    switch (file.status) {
    case SmallFile::Read:
    case SmallFile::Missing:
    case SmallFile::Failed: // QSettings says what it makes of it
        break;
    case SmallFile::NotRegular:
        m_problem = QCoreApplication::translate(
                        "twh::SettingsBackendIni",
                        "The settings file \"%1\" is not a regular file, so Twinhound leaves it alone: "
                        "the settings are the defaults, and changes are not saved.")
                        .arg(m_fileName);
        return;
    case SmallFile::TooLarge:
        m_problem = QCoreApplication::translate(
                        "twh::SettingsBackendIni",
                        "The settings file \"%1\" is larger than %2 bytes, so Twinhound leaves it "
                        "alone: the settings are the defaults, and changes are not saved.")
                        .arg(m_fileName)
                        .arg(MaxFileBytes);
        return;
    }
    m_settings = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
    for (const QString& name : sectionsIn(file.bytes))
        if (!m_settings->childGroups().contains(name))
            m_emptySections.insert(name);
}

QString SettingsBackendIni::fileName() const
{
    return m_fileName;
}

std::optional<QString> SettingsBackendIni::value(const QString& section, const QString& key) const
{
    if (!m_settings)
        return m_refusedValues.value(section, key);
    m_settings->beginGroup(section);
    const QVariant v = m_settings->value(key);
    m_settings->endGroup();
    if (!v.isValid())
        return std::nullopt;
    // An unquoted value with commas (a hand-edited file) reads back as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

bool SettingsBackendIni::hasSection(const QString& section) const
{
    if (!m_settings)
        return m_refusedValues.hasSection(section);
    return m_emptySections.count(section) != 0 || m_settings->childGroups().contains(section);
}

QStringList SettingsBackendIni::keys(const QString& section) const
{
    if (!m_settings)
        return m_refusedValues.keys(section);
    m_settings->beginGroup(section);
    QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    return keys;
}

void SettingsBackendIni::setValue(const QString& section, const QString& key, const QString& text)
{
    if (!m_settings)
        return m_refusedValues.setValue(section, key, text);
    m_emptySections.erase(section);
    m_settings->beginGroup(section);
    m_settings->setValue(key, text);
    m_settings->endGroup();
}

void SettingsBackendIni::removeSection(const QString& section)
{
    if (!m_settings)
        return m_refusedValues.removeSection(section);
    if (m_emptySections.erase(section) != 0)
        m_removedEmptySections.insert(section);
    m_settings->remove(section);
}

// QSettings writes only the sections that hold values and leaves a line it does not know as it
// is: the empty sections still kept go back at the end, and those removed lose their line.
void SettingsBackendIni::writeEmptySections()
{
    if (m_emptySections.empty() && m_removedEmptySections.empty())
        return;
    const std::string path = QFile::encodeName(m_fileName).toStdString();
    const SmallFile file = readSmallFile(path, MaxFileBytes);
    if (file.status != SmallFile::Read && file.status != SmallFile::Missing)
        return;
    const QStringList groups = m_settings->childGroups();
    std::string text;
    std::set<QString> present;
    bool changed = false;
    std::size_t begin = 0;
    while (begin < file.bytes.size()) {
        std::size_t end = file.bytes.find('\n', begin);
        end = end == std::string::npos ? file.bytes.size() : end + 1;
        const std::string_view line = std::string_view(file.bytes).substr(begin, end - begin);
        begin = end;
        const std::optional<QString> name = sectionOf(line);
        if (name && m_removedEmptySections.count(*name) != 0 && !groups.contains(*name)) {
            changed = true;
            continue;
        }
        if (name)
            present.insert(*name);
        text.append(line);
    }
    for (const QString& name : m_emptySections) {
        if (present.count(name) != 0)
            continue;
        // One blank line between sections, as QSettings writes them.
        if (!text.empty() && !text.ends_with('\n'))
            text += '\n';
        if (!text.empty() && !text.ends_with("\n\n"))
            text += '\n';
        text += "[" + escapedSection(name).toStdString() + "]\n";
        changed = true;
    }
    m_removedEmptySections.clear();
    if (!changed)
        return;
    if (std::optional<QString> reason = writeWholeFile(path, {text})) {
        m_error =
            QCoreApplication::translate("twh::SettingsBackendIni", "Cannot write the settings file %1: %2")
                .arg(m_fileName, *reason);
        m_failed = true;
    }
}

bool SettingsBackendIni::commit()
{
    if (!m_settings) {
        m_error = m_problem;
        return false;
    }
    if (m_failed)
        m_settings = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
    m_settings->sync();
    const QSettings::Status status = m_settings->status();
    m_failed = status != QSettings::NoError;
    switch (status) {
    case QSettings::NoError:
        m_error.clear();
        writeEmptySections();
        return !m_failed;
    case QSettings::AccessError:
        m_error = QCoreApplication::translate("twh::SettingsBackendIni", "Cannot write the settings file %1.")
                      .arg(m_fileName);
        return false;
    case QSettings::FormatError:
        m_error = QCoreApplication::translate("twh::SettingsBackendIni",
                                              "The settings file %1 is not a valid INI file.")
                      .arg(m_fileName);
        return false;
    }
    return false;
}

QString SettingsBackendIni::errorText() const
{
    return m_error;
}

} // namespace twh
