// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/bytegroups.h"

#include "engine/filesource.h"
#include "engine/stages.h"

namespace twh {

ByteGroups groupFilesByBytes(const SearchRequest& request, ScanHost& host, bool keepEmptyFiles)
{
    ByteGroups out;
    SearchRequest byBytes = request;
    byBytes.options.method = Method::ByteToByte;
    byBytes.options.useDigestCache = false;
    byBytes.options.keepEmptyFiles = keepEmptyFiles;
    host.resetCancel();
    out.walk = collectFiles(byBytes, host);
    if (out.walk.filesFound == 0 || out.walk.cancelled) {
        out.walk.cancelled = host.cancelRequested();
        return out;
    }
    StageCounters counters;
    out.table = SearchDuplicates(out.walk.files, Method::ByteToByte, host, counters, diskFileSource());
    out.walk.cancelled = host.cancelRequested();
    if (out.walk.cancelled) {
        out.table = {};
        return out;
    }
    for (const ScanProblem& problem : counters.problems)
        host.problemFound(problem);
    out.walk.problems.insert(out.walk.problems.end(), counters.problems.begin(), counters.problems.end());
    out.compareProblems = std::move(counters.problems);
    return out;
}

} // namespace twh
