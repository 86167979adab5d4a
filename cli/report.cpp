// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/report.h"

#include "cli/byteoutput.h"

#include "results/jsonexport.h"
#include "results/marking.h"

#include <span>
#include <string_view>

namespace twh {

void printList(std::FILE* out, const ResultSet& results, const ReportOptions& options)
{
    const char end = options.nul ? '\0' : '\n';
    const std::vector<bool> omitted = omittedRows(results, options.plan);
    bool firstGroup = true;
    const ReportGroups groups(results, options.plan.zeroListing);
    for (std::size_t g = 0; g < groups.count(); ++g) {
        const std::span<const std::uint32_t> members = groups[g];
        bool opened = false;
        for (const std::uint32_t r : members) {
            if (omitted[r])
                continue;
            if (!opened && !firstGroup && !options.nul)
                std::fputc('\n', out); // the blank line that closes the previous group
            opened = true;
            firstGroup = false;
            writeBytes(out, results.fullPath(results.rows[r]));
            std::fputc(end, out);
        }
        if (opened && options.nul && options.nulGroups)
            std::fputc('\0', out);
    }
}

void printJson(std::FILE* out, const ResultSet& results, const ReportOptions& options, ScanHost& host)
{
    writeJsonReport(results, options.plan, host, [out](std::string_view piece) { writeBytes(out, piece); });
}

void printSummary(std::FILE* out, const ReportSummary& summary)
{
    const std::string text = "Groups: " + std::to_string(summary.groups) +
                             "\nFiles: " + std::to_string(summary.files) +
                             "\nBytes that could be freed: " + std::to_string(summary.freeableBytes) + " (" +
                             FormatSize(static_cast<double>(summary.freeableBytes)).toStdString() + ")\n";
    writeBytes(out, text);
}

} // namespace twh
