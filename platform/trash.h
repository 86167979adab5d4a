// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/fileops.h"

#include <sys/types.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

namespace twh {

// The desktop's Trash, as the freedesktop.org Trash standard describes it, so that every
// file manager lists and restores what we trash:
// - a file on the file system of the home trash goes to $XDG_DATA_HOME/Trash (the data folder is
//   created when it is missing, new folders with mode 0700);
// - a file on another mount goes to the trash at the top of its mount ($topdir, the mount point
//   of the file's own mount as /proc/self/mountinfo names it, so a bind mount has its own):
//   $topdir/.Trash/$uid when $topdir/.Trash is a real folder (no link) with the sticky bit, else
//   $topdir/.Trash-$uid, created with mode 0700. A file is never copied across file systems to be
//   trashed: when no trash can be had on its own mount the step fails and says so, and a trash
//   folder made for a step that then failed is removed again;
// - each trashed file gets files/NAME and info/NAME.trashinfo with "[Trash Info]", Path= (the
//   original path's bytes percent-encoded; absolute for the home trash, relative to $topdir for a
//   volume trash) and DeletionDate= (local time, yyyy-mm-ddThh:mm:ss);
// - NAME is the file's own name or the first free "name (2).ext", ..., shortened where needed to
//   leave room for ".trashinfo" in the longest name a file system takes; the info file is created
//   first with O_EXCL, which claims the name, and the file is then renamed without replacing, so
//   two programs trashing at once never overwrite each other's entries.
// Only regular files are trashed (lstat), and a file that no longer matches `expected` is
// refused. Costs: a few system calls per file, plus a read of /proc/self/mountinfo for a file on
// another mount.
class Trash {
public:
    // `dataHome` is the folder that holds the home trash (normally $XDG_DATA_HOME).
    explicit Trash(std::string dataHome, uid_t uid = ::geteuid());

    // $XDG_DATA_HOME when it is set to an absolute path, else $HOME/.local/share.
    static std::string defaultDataHome();

    // Moves the regular file `path` to the trash that serves it. On success the result's target
    // is the file's place in the trash's files/ folder.
    FileOpResult trashFile(const std::string& path, const std::optional<FileStamp>& expected = std::nullopt);

    // Moves `path` to the volume trash of `topdir` (which must be on the file's file system).
    FileOpResult trashFileOnVolume(const std::string& path, const std::string& topdir,
                                   const std::optional<FileStamp>& expected = std::nullopt);

    std::string homeTrash() const { return m_dataHome + "/Trash"; }

    // Whether the absolute `path` lies in a trash, whose files go when it is emptied: below
    // `homeTrash`, or below a volume's trash (a folder ".Trash-UID", or "UID" in a folder
    // ".Trash") at any depth. By the names alone: O(length of the path).
    static bool isInsideTrash(std::string_view path, std::string_view homeTrash);

    // The top folder of the file system that holds the absolute, symlink-free `folder`: the
    // highest folder above it on the same device. Used only where the kernel cannot name a
    // file's mount (statx without STATX_MNT_ID).
    static std::string topdirOf(const std::string& folder);

    // The mount point of the mount that holds `path` (not followed when it is a link), from
    // /proc/self/mountinfo; empty when it cannot be told or when another mount now covers it.
    static std::string mountPointOf(const std::string& path);

    // The Path= value of a .trashinfo file: bytes other than letters, digits, "-._~" and "/"
    // become %XX (upper-case hexadecimal).
    static std::string encodePath(std::string_view path);

private:
    FileOpResult trashInto(const std::string& trashDir, const std::string& path, const std::string& infoPath,
                           const std::optional<FileStamp>& expected);
    QString volumeTrash(const std::string& topdir, std::string& trashDir, bool& created) const;

    std::string m_dataHome;
    uid_t m_uid;
};

} // namespace twh
