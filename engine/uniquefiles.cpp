// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/uniquefiles.h"

#include "engine/bytegroups.h"

#include <algorithm>
#include <unordered_set>

namespace twh {

UniqueOutcome findFilesMissingFromReference(const SearchRequest& request, ScanHost& host)
{
    UniqueOutcome out;
    ByteGroups groups = groupFilesByBytes(request, host, request.options.keepEmptyFiles);
    takeWalk(out, groups);
    if (out.filesFound == 0 || out.cancelled)
        return out;
    const FileTable& files = groups.walk.files;
    const ResultTable& table = groups.table;

    // A group holds files equal byte for byte; one with a reference file covers all of it.
    std::unordered_set<std::string> covered;
    for (const ResultGroup& group : table.groups) {
        const std::span<const ResultEntry> members = table.members(group);
        if (std::none_of(members.begin(), members.end(), [](const ResultEntry& e) { return e.reference; }))
            continue;
        for (const ResultEntry& e : members)
            if (!e.reference)
                covered.insert(table.folders->path(e.folder) + e.name);
    }
    std::unordered_set<std::string> unreadable;
    for (const ScanProblem& problem : groups.compareProblems)
        unreadable.insert(problem.path);
    for (std::int64_t i = 1; i <= files.Count(); ++i) { // positions from 1
        if (files.at(i).reference)
            continue;
        std::string path = files.fullPath(i);
        if (!covered.contains(path) && !unreadable.contains(path))
            out.paths.push_back(std::move(path));
    }
    std::sort(out.paths.begin(), out.paths.end());
    return out;
}

} // namespace twh
