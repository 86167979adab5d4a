// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <string>

namespace twh::testing {

// A temporary folder for a test's files, made by path and removed with all it holds at the
// end: tree.make("a/b.txt", "hello"). Paths are byte paths, so names that are not valid UTF-8
// work. Every helper throws std::runtime_error with the path when the file system refuses (or
// the temporary folder could not be made), so
// a fixture that could not be made fails the test instead of testing something else.
class TempTree {
public:
    // In the system's temporary folder, or from a QTemporaryDir template such as
    // "/dev/shm/twh-test-XXXXXX" (another file system).
    explicit TempTree(const QString& templatePath = QString());
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    bool valid() const { return m_dir.isValid(); }
    // The root, resolved and ending in "/".
    const std::string& root() const { return m_root; }
    std::string path(const std::string& relative) const { return m_root + relative; }
    // The root as a QString, for the APIs that take one (QFile, the window's folder list).
    QString qroot() const { return QString::fromStdString(m_root); }

    // Writes `content` to `relative`, making its folders; returns the full path.
    std::string make(const std::string& relative, const std::string& content = "content") const;
    // Makes the folder `relative` and those above it; returns the full path ending in "/".
    std::string folder(const std::string& relative) const;

    // Makes the folder `full` and those above it (mkdir -p).
    static void makeFolder(const std::string& full);
    // Writes `content` to the file `full`, replacing what it held.
    static void writeFile(const std::string& full, const std::string& content);

private:
    QTemporaryDir m_dir;
    std::string m_root;
};

// The bytes of the file `full`, or "<missing>" when it cannot be opened. It is opened without
// blocking, so a FIFO without a writer reads as empty instead of hanging the test.
std::string readAll(const std::string& full);

// TempTree::make for the QString paths of the window tests: writes `content` to `path`, making
// its folders.
void makeFile(const QString& path, const QByteArray& content);

} // namespace twh::testing
