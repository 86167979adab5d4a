// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// twinhound-cli: the duplicate search without a window. Results go to stdout as the file
// system's own bytes, counts and messages to stderr, so scripts can read stdout as is.
#include "cli/clihost.h"
#include "cli/options.h"
#include "engine/scanrun.h"
#include "engine/scanstatus.h"
#include "platform/settingsbackendini.h"
#include "results/exportcommands.h"
#include "results/resultsetexport.h"
#include "session/sessionfile.h"
#include "session/settingsstore.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

using namespace twh;

namespace {

int usageError(const std::string& message)
{
    std::fprintf(stderr, "twinhound-cli: %s\n", message.c_str());
    return 1;
}

std::string currentDirectory()
{
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

void printLine(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
}

// One path a line (or NUL-terminated), a blank line (or one more NUL) between groups. The
// zero-size listing is one group.
void printResults(const ResultSet& results, bool zeroListing, bool nul)
{
    const char end = nul ? '\0' : '\n';
    bool first = true;
    std::uint32_t group = 0;
    for (const ResultRow& row : results.rows) {
        if (!first && !zeroListing && row.group != group)
            std::fputc(end, stdout);  // closes the previous group
        first = false;
        group = row.group;
        const std::string& folder = results.folderOf(row);
        std::fwrite(folder.data(), 1, folder.size(), stdout);
        std::fwrite(row.name.data(), 1, row.name.size(), stdout);
        std::fputc(end, stdout);
    }
    if (!first && nul)
        std::fputc('\0', stdout);
}

// Writes one export; false (with the message on stderr) when a file could not be written.
bool writeExport(const ScanOutcome& outcome, ExportFormat format, const std::string& path, CliHost& host)
{
    HtmlPageHeader header = HtmlPageHeader::forCounts(outcome.filesFound, outcome.duplicateCount);
    // The same settings file as the window's, so both write the same page header.
    SettingsBackendIni settingsFile;
    readVendorSettings(header, SettingsStore(settingsFile));
    const ExportOutcome result = exportResults(outcome.results, format, QFile::decodeName(QByteArray::fromStdString(path)),
                                               header, host);
    host.endProgress();
    if (result.status == ExportOutcome::Failed) {
        const QByteArray failed = QFile::encodeName(result.failedPath);
        const QByteArray reason = result.reason.toUtf8();
        std::fprintf(stderr, "twinhound-cli: cannot write %s: %s\n", failed.constData(), reason.constData());
        return false;
    }
    if (result.status == ExportOutcome::NothingToExport)
        std::fprintf(stderr, "twinhound-cli: nothing to export to %s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    const CliParse parse = parseCliOptions(argc, argv, currentDirectory());
    if (!parse.ok())
        return usageError(parse.error);
    CliOptions options = parse.options;
    if (options.help) {
        std::fputs(cliUsage().c_str(), stdout);
        return 0;
    }
    if (!options.sessionPath.empty()) {
        const SessionLoad load = LoadSession(options.sessionPath);
        if (!load.found)
            return usageError("File Not Found \"" + options.sessionPath + "\"");
        if (load.error)
            return usageError(options.sessionPath + ": " + load.error->description.toStdString());
        options.request = load.request;
    }
    for (const SearchLocation& location : options.request.locations) {
        struct stat st;
        if (!location.isExclusion() && (::stat(location.folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
            return usageError("not a folder: " + location.folder);
    }

    static char outBuffer[1 << 16];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);

    CliHost host;
    if (options.walkOnly) {
        const CollectedFiles collected = collectFiles(options.request, host);
        host.endProgress();
        printLine(filesText(collected.filesFound));
        printLine(foldersText(collected.foldersFound));
        return 0;
    }

    const ScanOutcome outcome = runScan(options.request, host);
    host.endProgress();
    const bool zero = options.request.options.method == Method::ZeroSize;
    printResults(outcome.results, zero, options.nulSeparated);
    if (std::fflush(stdout) != 0)
        return usageError("cannot write the results");
    printLine(filesText(outcome.filesFound));
    printLine(foldersText(outcome.foldersFound));
    if (!zero)
        printLine(duplicatesText(outcome.duplicateCount));

    bool exported = true;
    if (!options.csvPath.empty())
        exported = writeExport(outcome, ExportFormat::Csv, options.csvPath, host) && exported;
    if (!options.htmlPath.empty())
        exported = writeExport(outcome, ExportFormat::Html, options.htmlPath, host) && exported;
    return exported ? 0 : 1;
}
