// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace twh {

// Whether two files hold the same bytes: 1 identical, 0 different (also of different length),
// -1 when they cannot be compared (a path that is not a regular file, or a failed open or
// read). Any regular file counts, hidden ones (a name beginning with ".") included. Two empty
// files are identical. Stops reading at the first difference. Called by the tests only: the
// content stage compares whole runs at once (RunPartitioner over platform/bytecompare), and
// this is the one-pair form it must agree with.
int CompareFiles(const std::string& path1, const std::string& path2);

// The file version of a Windows executable as "major.minor.build.revision" (e.g.
// "5.1.2600.0"), or "N/A". Only paths whose last four characters, lower-cased, occur in
// ".exe .dll .ocx" are looked up; the rest, and files without a readable version resource,
// give "N/A" at no cost.
std::string GetFileVersion(const std::string& path);

// The version of the file `name` in `folder` as the stages store it (ResultEntry::version, then
// ResultRow::version): GetFileVersion's text, or empty when the file has none. Only a name that
// ends in a version extension is looked up, and only then is its path put together. The result
// list and the exports write "N/A" for the empty text (results/resultcolumns.h).
std::string storedFileVersion(const std::string& folder, const std::string& name);

// Whether `path` gets a version lookup at all (the test of GetFileVersion's first step).
bool hasVersionExtension(const std::string& path);

} // namespace twh
