// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/settingsbackend.h"

#include <QString>

#include <vector>

namespace twh {

// The user's lasting choices: the picture-viewer and recycle-bin switches (section "Options")
// and the file types offered by the location dialog (section "File Types", keys "1", "2", ...).
// Every change is written at once and whole; a write that fails returns false and leaves the
// reason in errorText().
class SettingsStore {
public:
    static inline const QString OptionsSection = QStringLiteral("Options");
    static inline const QString DisplayKey = QStringLiteral("Display");
    static inline const QString RecycleBinKey = QStringLiteral("RecycleBin");
    static inline const QString DigestCacheKey = QStringLiteral("DigestCache");
    static inline const QString FileTypesSection = QStringLiteral("File Types");

    // The switches are stored as the number of the toolbar image that shows their state.
    static constexpr int DisplayOn = 10;
    static constexpr int DisplayOff = 9;
    static constexpr int RecycleBinOn = 12;
    static constexpr int RecycleBinOff = 11;

    struct Entry {
        QString name;
        QString text;
        bool operator==(const Entry&) const = default;
    };
    struct Enumeration {
        bool exists = false; // whether the section is there at all, even with no value
        std::vector<Entry> entries;
    };

    explicit SettingsStore(SettingsBackend& backend);

    // The stored text, or `defaultText` when the value is absent.
    QString get(const QString& section, const QString& key, const QString& defaultText = QString()) const;
    // Creates or replaces one value.
    bool save(const QString& section, const QString& key, const QString& text);
    // Removes a section with all its values. The program itself replaces sections whole
    // (replaceSection); the tests call this one.
    bool deleteSection(const QString& section);
    // Every value of a section. Keys that are decimal numbers come first, in numeric order
    // ("1", "2", ..., "10"), the others after them in the store's order.
    Enumeration enumerate(const QString& section) const;
    // Deletes the section and writes `entries` in its place, in one write.
    bool replaceSection(const QString& section, const std::vector<Entry>& entries);

    // A stored number as a 16-bit integer; a text that is no such number counts as absent.
    int getNumber(const QString& section, const QString& key, int defaultValue) const;

    // "Options"/"Display": whether the picture viewer is on, "10" on (the default), "9" off. Any
    // other number reads as off, as the viewer always took it.
    bool viewerOn() const { return getNumber(OptionsSection, DisplayKey, DisplayOn) == DisplayOn; }
    bool saveViewerOn(bool on)
    {
        return save(OptionsSection, DisplayKey, QString::number(on ? DisplayOn : DisplayOff));
    }
    // "Options"/"RecycleBin": whether deletions go to the Trash, "12" on (the default), "11"
    // permanent. Any other number reads as on: deletions always took only 11 as permanent.
    bool recycleOn() const { return getNumber(OptionsSection, RecycleBinKey, RecycleBinOn) != RecycleBinOff; }
    bool saveRecycleOn(bool on)
    {
        return save(OptionsSection, RecycleBinKey, QString::number(on ? RecycleBinOn : RecycleBinOff));
    }

    // "Options"/"DigestCache": 1 when scans use the digest cache (the default), 0 when not.
    bool digestCache() const { return getNumber(OptionsSection, DigestCacheKey, 1) != 0; }
    bool saveDigestCache(bool on)
    {
        return save(OptionsSection, DigestCacheKey, on ? QStringLiteral("1") : QStringLiteral("0"));
    }

    QString errorText() const { return m_backend.errorText(); }

private:
    SettingsBackend& m_backend;
};

} // namespace twh
