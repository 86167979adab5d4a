// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace twh {

// The folders "Protect Windows Folders" keeps out on this system: the operating system's own
// trees (/bin /boot /dev /etc /lib /lib32 /lib64 /libx32 /proc /run /sbin /sys /usr /var). A
// path is protected when, resolved and lower-cased, it is one of them or lies below one,
// compared by whole components: /usr and /usr/lib are protected, /usr.old, /library and
// /home/u/usr are not. Where removable drives are mounted (/run/media, /media, /mnt) is never
// protected. A trailing "/" makes no difference.
bool isProtectedSystemPath(std::string_view lowerResolvedPath);

// Whether a path below the folder can be protected when the folder is not, or left unprotected
// when the folder is: true only for "/" and "/run" (the folders above the system folders and
// above /run/media). For every other folder, one test of the folder decides for all below it.
bool protectionVariesBelow(std::string_view lowerResolvedFolder);

} // namespace twh
