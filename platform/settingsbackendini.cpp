// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/settingsbackendini.h"

namespace twh {

SettingsBackendIni::SettingsBackendIni()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Twinhound"), QStringLiteral("Twinhound")))
{
}

SettingsBackendIni::SettingsBackendIni(const QString& fileName)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
}

QString SettingsBackendIni::fileName() const
{
    return m_settings->fileName();
}

std::optional<QString> SettingsBackendIni::value(const QString& section, const QString& key) const
{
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
    return m_settings->childGroups().contains(section);
}

QStringList SettingsBackendIni::keys(const QString& section) const
{
    m_settings->beginGroup(section);
    const QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    return keys;
}

void SettingsBackendIni::setValue(const QString& section, const QString& key, const QString& text)
{
    m_settings->beginGroup(section);
    m_settings->setValue(key, text);
    m_settings->endGroup();
}

void SettingsBackendIni::removeSection(const QString& section)
{
    m_settings->remove(section);
}

bool SettingsBackendIni::commit()
{
    if (m_failed)
        m_settings = std::make_unique<QSettings>(m_settings->fileName(), QSettings::IniFormat);
    m_settings->sync();
    const QSettings::Status status = m_settings->status();
    m_failed = status != QSettings::NoError;
    switch (status) {
    case QSettings::NoError:
        m_error.clear();
        return true;
    case QSettings::AccessError:
        m_error = QStringLiteral("Cannot write the settings file %1.").arg(m_settings->fileName());
        return false;
    case QSettings::FormatError:
        m_error = QStringLiteral("The settings file %1 is not a valid INI file.").arg(m_settings->fileName());
        return false;
    }
    return false;
}

QString SettingsBackendIni::errorText() const
{
    return m_error;
}

} // namespace twh
