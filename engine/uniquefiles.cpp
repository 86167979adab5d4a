// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/uniquefiles.h"

#include "engine/filesource.h"
#include "engine/scanrun.h"
#include "engine/stages.h"

#include <algorithm>
#include <unordered_set>

namespace twh {

UniqueOutcome findFilesMissingFromReference(const SearchRequest& request, ScanHost& host)
{
    UniqueOutcome out;
    SearchRequest byBytes = request;
    byBytes.options.method = Method::ByteToByte;
    byBytes.options.useDigestCache = false;
    host.resetCancel();
    CollectedFiles collected = collectFiles(byBytes, host);
    out.filesFound = collected.filesFound;
    out.foldersFound = collected.foldersFound;
    out.problems = std::move(collected.problems);
    out.protectedLocations = std::move(collected.protectedLocations);
    if (collected.filesFound == 0 || collected.cancelled) {
        out.cancelled = host.cancelRequested();
        return out;
    }
    const FileTable& files = collected.files;
    StageCounters counters;
    const ResultTable table = SearchDuplicates(files, Method::ByteToByte, host, counters, diskFileSource());
    out.cancelled = host.cancelRequested();
    if (out.cancelled)
        return out;

    // A group holds files equal byte for byte; one with a reference file covers all of it.
    std::unordered_set<std::string> covered;
    for (std::size_t begin = 0; begin < table.entries.size();) {
        std::size_t end = begin + 1;
        while (end < table.entries.size() && table.entries[end].shade == table.entries[begin].shade)
            ++end;
        const bool hasReference = std::any_of(table.entries.begin() + static_cast<std::ptrdiff_t>(begin),
                                              table.entries.begin() + static_cast<std::ptrdiff_t>(end),
                                              [](const ResultEntry& e) { return e.reference; });
        if (hasReference) {
            for (std::size_t k = begin; k < end; ++k)
                if (!table.entries[k].reference)
                    covered.insert(table.folders->path(table.entries[k].folder) + table.entries[k].name);
        }
        begin = end;
    }
    std::unordered_set<std::string> unreadable;
    for (const ScanProblem& problem : counters.problems) {
        unreadable.insert(problem.path);
        host.problemFound(problem);
    }
    for (std::int64_t i = 1; i <= files.Count(); ++i) { // positions from 1
        if (files.at(i).reference)
            continue;
        std::string path = files.fullPath(i);
        if (!covered.contains(path) && !unreadable.contains(path))
            out.paths.push_back(std::move(path));
    }
    std::sort(out.paths.begin(), out.paths.end());
    out.problems.insert(out.problems.end(), counters.problems.begin(), counters.problems.end());
    return out;
}

} // namespace twh
