// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/fileidentity.h"

#include <string>

namespace twh {

// Whether another program has a file open for writing, asked of the kernel through a read
// lease (fcntl F_SETLEASE F_RDLCK) on the file opened for reading: Linux grants one only while
// nobody has the file open for writing or mapped writable, and refuses it with EAGAIN exactly
// then. The lease is given back at once. A program that removes or replaces such a file leaves
// the writer writing into a file that no name leads to any more, and what it writes is lost.
//
// Where no lease can be taken the answer is Unknown, with the errno: a file of another owner
// without CAP_LEASE (EACCES), a file system without leases (network and FUSE file systems,
// EINVAL), leases switched off (/proc/sys/fs/leases-enable). The check looks only at this
// moment: a program that opens the file after it is not seen.
//
// While the lease is held, a program that opens the file for writing waits until it is given
// back, and the kernel signals the lease holder: F_SETSIG makes that signal SIGURG, whose
// default action is to ignore it (SIGIO's would end the program).
//
// Costs one open, one fstat, three fcntl and one close; never blocks (O_NONBLOCK).
enum class WriterState { None, Writing, Unknown };

struct WriterCheck {
    WriterState state = WriterState::Unknown;
    int error = 0; // for Unknown: the errno of the open or the lease
};

// Checks the regular file at `path`. A path that no longer leads to the file of `expected` (a
// known stamp's identity) is None: the step refuses it for that on its own.
WriterCheck otherWriters(const std::string& path, const FileStamp& expected);

} // namespace twh
