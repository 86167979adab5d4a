// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/settingsstore.h"

#include <algorithm>

namespace twh {

namespace {

// The value of a key made of decimal digits only, or -1. Keys too long to be a position are
// not numbers either.
qint64 keyNumber(const QString& key)
{
    if (key.isEmpty() || key.size() > 18)
        return -1;
    for (const QChar c : key)
        if (c < u'0' || c > u'9')
            return -1;
    return key.toLongLong();
}

} // namespace

SettingsStore::SettingsStore(SettingsBackend& backend) : m_backend(backend) {}

QString SettingsStore::get(const QString& section, const QString& key, const QString& defaultText) const
{
    return m_backend.value(section, key).value_or(defaultText);
}

bool SettingsStore::save(const QString& section, const QString& key, const QString& text)
{
    m_backend.setValue(section, key, text);
    return m_backend.commit();
}

bool SettingsStore::deleteSection(const QString& section)
{
    m_backend.removeSection(section);
    return m_backend.commit();
}

SettingsStore::Enumeration SettingsStore::enumerate(const QString& section) const
{
    Enumeration out;
    out.exists = m_backend.hasSection(section);
    if (!out.exists)
        return out;
    QStringList keys = m_backend.keys(section);
    // The store lists keys as texts ("1", "10", "2"); positions belong in numeric order.
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        const qint64 na = keyNumber(a);
        const qint64 nb = keyNumber(b);
        if (na < 0 || nb < 0)
            return na >= 0 && nb < 0;
        return na < nb;
    });
    for (const QString& key : keys)
        out.entries.push_back({key, m_backend.value(section, key).value_or(QString())});
    return out;
}

bool SettingsStore::replaceSection(const QString& section, const std::vector<Entry>& entries)
{
    m_backend.removeSection(section);
    for (const Entry& e : entries)
        m_backend.setValue(section, e.name, e.text);
    return m_backend.commit();
}

int SettingsStore::getNumber(const QString& section, const QString& key, int defaultValue) const
{
    const std::optional<QString> text = m_backend.value(section, key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const short number = text->trimmed().toShort(&ok);
    return ok ? number : defaultValue;
}

} // namespace twh
