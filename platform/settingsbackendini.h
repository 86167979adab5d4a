// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/settingsbackend.h"

#include <QSettings>

#include <memory>

namespace twh {

// Settings kept in an INI file through QSettings. The default file is the user's own:
// $XDG_CONFIG_HOME/Twinhound/Twinhound.ini (organisation and application "Twinhound").
// QSettings writes the file whole through a temporary file and a rename, so a failed write
// leaves the previous file as it was.
//
// An INI section exists only while it holds a value: QSettings neither reports nor writes an
// empty section.
class SettingsBackendIni : public SettingsBackend {
public:
    SettingsBackendIni();                                 // the user's settings file
    explicit SettingsBackendIni(const QString& fileName); // a file of one's own (tests, tools)

    QString fileName() const;

    std::optional<QString> value(const QString& section, const QString& key) const override;
    bool hasSection(const QString& section) const override;
    QStringList keys(const QString& section) const override;
    void setValue(const QString& section, const QString& key, const QString& text) override;
    void removeSection(const QString& section) override;
    bool commit() override;
    QString errorText() const override;

private:
    // QSettings keeps the first error for the life of the object, so after a failed write the
    // next commit starts from a fresh object; unwritten changes survive in QSettings' shared
    // per-file cache and are written by that commit.
    std::unique_ptr<QSettings> m_settings;
    QString m_error;
    bool m_failed = false;
};

} // namespace twh
