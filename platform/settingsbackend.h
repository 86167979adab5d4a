// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace twh {

// The per-user store of a few text settings, addressed by section and key. Reads see the
// changes made so far; changes reach persistent storage only at commit(), so a caller that
// changes several values (a whole section rewritten) has them written in one go.
//
// Implementations: SettingsBackendIni (an INI file in the user's config folder, through
// QSettings) and SettingsBackendMemory (for tests).
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    // The text stored under section/key, or nothing when the value is absent.
    virtual std::optional<QString> value(const QString& section, const QString& key) const = 0;
    // Whether the section exists at all (it may hold no values in a store that can say so).
    virtual bool hasSection(const QString& section) const = 0;
    // The keys of a section in the store's own order (not necessarily the order of writing).
    virtual QStringList keys(const QString& section) const = 0;

    virtual void setValue(const QString& section, const QString& key, const QString& text) = 0;
    virtual void removeSection(const QString& section) = 0;

    // Writes every change made so far. Returns false when the store could not be written;
    // errorText() then says why.
    virtual bool commit() = 0;
    virtual QString errorText() const = 0;
};

} // namespace twh
