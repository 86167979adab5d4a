// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/temptree.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace twh::testing {

namespace {

[[noreturn]] void refused(const char* what, const std::string& path)
{
    throw std::runtime_error(std::string(what) + " " + path + ": " + std::strerror(errno));
}

} // namespace

TempTree::TempTree(const QString& templatePath)
    : m_dir(templatePath.isEmpty() ? QTemporaryDir() : QTemporaryDir(templatePath))
{
    if (m_dir.isValid())
        m_root = QDir(m_dir.path()).canonicalPath().toStdString() + "/";
}

// QTemporaryDir cannot remove names that are not valid UTF-8 (Qt does not list them), so the
// tree is removed here with POSIX calls first.
TempTree::~TempTree()
{
    if (m_root.empty())
        return;
    // Folders a test made unreadable or unwritable come back first, so their files can go.
    ::nftw(
        m_root.c_str(),
        [](const char* path, const struct stat* st, int type, struct FTW*) {
            if (type == FTW_D || type == FTW_DNR)
                ::chmod(path, (st->st_mode & 07777) | S_IRWXU);
            return 0;
        },
        16, FTW_PHYS);
    ::nftw(
        m_root.c_str(), [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); },
        16, FTW_DEPTH | FTW_PHYS);
}

std::string TempTree::make(const std::string& relative, const std::string& content) const
{
    if (m_root.empty())
        throw std::runtime_error("no temporary folder for " + relative);
    const std::string full = path(relative);
    makeFolder(full.substr(0, full.rfind('/')));
    writeFile(full, content);
    return full;
}

std::string TempTree::folder(const std::string& relative) const
{
    if (m_root.empty())
        throw std::runtime_error("no temporary folder for " + relative);
    const std::string full = path(relative);
    makeFolder(full);
    return full.back() == '/' ? full : full + "/";
}

void TempTree::makeFolder(const std::string& full)
{
    std::string folder = full;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    struct stat st {};
    if (folder.empty() || ::lstat(folder.c_str(), &st) == 0)
        return;
    makeFolder(folder.substr(0, folder.rfind('/')));
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        refused("cannot make the folder", folder);
}

void TempTree::writeFile(const std::string& full, const std::string& content)
{
    const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        refused("cannot create", full);
    const ssize_t written = content.empty() ? 0 : ::write(fd, content.data(), content.size());
    const int error = errno;
    ::close(fd);
    if (written != static_cast<ssize_t>(content.size())) {
        errno = error;
        refused("cannot write", full);
    }
}

void makeFile(const QString& path, const QByteArray& content)
{
    const std::string full = QFile::encodeName(path).toStdString();
    TempTree::makeFolder(full.substr(0, full.rfind('/')));
    TempTree::writeFile(full, content.toStdString());
}

std::string readAll(const std::string& full)
{
    std::string out;
    const int fd = ::open(full.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return "<missing>";
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return out;
}

} // namespace twh::testing
