// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The host of one kind of precompiled headers (cmake/twinhound.cmake, twh_use_pch): CMake
// compiles the header set of the target this file belongs to; the file itself is empty.
