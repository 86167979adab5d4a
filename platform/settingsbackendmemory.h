// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/settingsbackend.h"

#include <map>

namespace twh {

// Settings held in memory: for tests, and for the INI backend while it leaves its file alone.
// Sections and keys are kept in text order ("1", "10", "2"), as QSettings lists them. It can
// hold an existing empty section.
class SettingsBackendMemory : public SettingsBackend {
public:
    using Section = std::map<QString, QString>;
    std::map<QString, Section> sections;

    std::optional<QString> value(const QString& section, const QString& key) const override
    {
        const auto s = sections.find(section);
        if (s == sections.end())
            return std::nullopt;
        const auto v = s->second.find(key);
        if (v == s->second.end())
            return std::nullopt;
        return v->second;
    }

    bool hasSection(const QString& section) const override { return sections.count(section) != 0; }

    QStringList keys(const QString& section) const override
    {
        QStringList out;
        const auto s = sections.find(section);
        if (s != sections.end())
            for (const auto& [key, text] : s->second)
                out << key;
        return out;
    }

    void setValue(const QString& section, const QString& key, const QString& text) override
    {
        sections[section][key] = text;
    }

    void removeSection(const QString& section) override { sections.erase(section); }

    bool commit() override { return true; }

    QString errorText() const override { return QString(); }
};

} // namespace twh
