// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/settingsbackend.h"
#include "platform/settingsbackendmemory.h"

#include <QSettings>

#include <memory>
#include <set>

namespace twh {

// Settings kept in an INI file through QSettings. The default file is the user's own:
// $XDG_CONFIG_HOME/Twinhound/Twinhound.ini (organisation and application "Twinhound").
// QSettings writes the file whole through a temporary file and a rename, so a failed write
// leaves the previous file as it was.
//
// A section that the file holds with no value (its keys removed by hand) exists: QSettings
// neither reports nor writes such a section, so the file's section lines are read here too, and
// the empty section is written back when QSettings rewrites the file. A section removed through
// removeSection() is gone.
//
// The file is read only when it is a regular file (or a link to one) of at most MaxFileBytes:
// QSettings reads whatever is there when it starts, and a FIFO in its place would never end
// the read, a device or a huge file never end it in good time. Anything else is left alone:
// the settings start from their defaults and live in memory, problem() says why, and every
// commit fails with that text, so the file is never replaced either.
class SettingsBackendIni : public SettingsBackend {
public:
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    SettingsBackendIni();                                 // the user's settings file
    explicit SettingsBackendIni(const QString& fileName); // a file of one's own (tests, tools)
    ~SettingsBackendIni() override;

    QString fileName() const;
    // Why the file is not used, as a sentence for the user; empty when it is.
    QString problem() const { return m_problem; }

    std::optional<QString> value(const QString& section, const QString& key) const override;
    bool hasSection(const QString& section) const override;
    QStringList keys(const QString& section) const override;
    void setValue(const QString& section, const QString& key, const QString& text) override;
    void removeSection(const QString& section) override;
    bool commit() override;
    QString errorText() const override;

private:
    void open();
    void writeEmptySections();

    QString m_fileName;
    QString m_problem;
    // QSettings keeps the first error for the life of the object, so after a failed write the
    // next commit starts from a fresh object; unwritten changes survive in QSettings' shared
    // per-file cache and are written by that commit. Null while the file is refused.
    std::unique_ptr<QSettings> m_settings;
    SettingsBackendMemory m_refusedValues;    // the settings while the file is refused
    std::set<QString> m_emptySections;        // sections the file holds without a value
    std::set<QString> m_removedEmptySections; // such sections removed since the last commit
    QString m_error;
    bool m_failed = false;
};

} // namespace twh
