// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// twinhound-cli: the duplicate search without a window. Results go to stdout as the file
// system's own bytes, counts and messages to stderr, so scripts can read stdout as is.
#include "cli/clihost.h"
#include "cli/options.h"
#include "cli/pathlist.h"
#include "cli/planrun.h"
#include "cli/report.h"
#include "engine/digestcachehandle.h"
#include "engine/duplicatefolders.h"
#include "engine/insidereference.h"
#include "engine/pictures/codecdecoder.h"
#include "engine/picturesearch.h"
#include "engine/scanrun.h"
#include "engine/uniquefiles.h"
#include "platform/mallocarenas.h"
#include "platform/settingsbackendini.h"
#include "results/exportcommands.h"
#include "results/resultsetexport.h"
#include "results/scanstatus.h"
#include "session/sessionfile.h"
#include "session/settingsstore.h"

#include <QLocale>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace twh;

namespace {

int usageError(const std::string& message)
{
    std::fprintf(stderr, "twinhound-cli: %s\n", message.c_str());
    return 1;
}

// The whole of a file, or of standard input for "-".
bool readWhole(const std::string& path, std::string& bytes, std::string& error)
{
    std::FILE* file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    if (failed)
        error = std::strerror(errno);
    if (file != stdin)
        std::fclose(file);
    return !failed;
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

// One warning line a problem: the path as the file system's bytes, then the reason.
void printProblems(const ScanProblems& problems)
{
    for (const ScanProblem& problem : problems)
        printProblem(problem);
}

void printProtectedLocations(const std::vector<std::string>& locations)
{
    for (const std::string& location : locations) {
        std::fputs("twinhound-cli: ", stderr);
        std::fwrite(location.data(), 1, location.size(), stderr);
        std::fputs(
            " lies inside a system folder that \"Protect Windows Folders\" keeps out: nothing in it was "
            "searched (--no-protect searches it)\n",
            stderr);
    }
}

// What every search says on stderr after its results: the protected locations left out, a note
// of the digest cache, the problems (unless said as they happened) and what the walk counted.
void printWalkSummary(const std::vector<std::string>& protectedLocations, const ScanProblems& problems,
                      std::int64_t filesFound, std::int64_t foldersFound, const CliHost& host,
                      const QString& cacheNote = QString())
{
    printProtectedLocations(protectedLocations);
    if (!cacheNote.isEmpty())
        printLine(QStringLiteral("twinhound-cli: warning: ") + cacheNote);
    if (!host.verbose())
        printProblems(problems);
    printLine(filesText(filesFound));
    printLine(foldersText(foldersFound));
}

// Searched locations that give no group of their own, said before the walk.
void printInsideReference(const std::vector<std::string>& locations)
{
    for (const std::string& location : locations) {
        std::fputs("twinhound-cli: ", stderr);
        std::fwrite(location.data(), 1, location.size(), stderr);
        std::fputs(" lies inside a reference location: its files are compared, but never listed for "
                   "removal or changed, and a group wholly inside reference locations is not shown\n",
                   stderr);
    }
}

// The count after everything else, only when there is something to count.
void printProblemCount(const ScanProblems& problems)
{
    if (!problems.empty())
        printLine(QStringLiteral("twinhound-cli: ") + problemCountText(problems.size()));
}

// Writes one export; false (with the message on stderr) when a file could not be written.
bool writeExport(const ScanOutcome& outcome, const ExportFormat& format, const std::string& path,
                 CliHost& host)
{
    HtmlPageHeader header = HtmlPageHeader::forCounts(outcome.filesFound, outcome.duplicateCount);
    // The same settings file as the window's, so both write the same page header.
    SettingsBackendIni settingsFile;
    if (!settingsFile.problem().isEmpty())
        printLine(QStringLiteral("twinhound-cli: warning: ") + settingsFile.problem());
    readVendorSettings(header, SettingsStore(settingsFile));
    const ExportOutcome result = exportResults(outcome.results, format, path, header, host);
    host.endProgress();
    if (result.status == ExportOutcome::Failed) {
        const QByteArray reason = result.reason.toUtf8();
        std::fprintf(stderr, "twinhound-cli: cannot write %s: %s\n", result.failedPath.c_str(),
                     reason.constData());
        return false;
    }
    if (result.status == ExportOutcome::NothingToExport)
        std::fprintf(stderr, "twinhound-cli: nothing to export to %s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    limitMallocArenas();
    // The output is English and read by scripts: sizes keep "." as the decimal point whatever
    // the user's locale (the system's error texts still come in the user's language).
    QLocale::setDefault(QLocale::c());
    const CliParse parse = parseCliOptions(argc, argv, currentDirectory());
    if (!parse.ok())
        return usageError(parse.error);
    CliOptions options = parse.options;
    if (options.help) {
        std::fputs(cliUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs("twinhound-cli " TWH_VERSION "\n", stdout);
        return 0;
    }
    if (!options.sessionPath.empty()) {
        const SessionLoad load = LoadSession(options.sessionPath);
        if (!load.found)
            return usageError("File Not Found \"" + options.sessionPath + "\"");
        if (load.error)
            return usageError(options.sessionPath + ": " + load.error->description.toStdString());
        // The window reads what it can of a file; a script gets an error for one that is not
        // a whole session.
        if (!load.methodNamed)
            return usageError(
                options.sessionPath +
                ": line 1 is not a search method (Option1 to Option4); this is not a session file");
        if (load.linesRead < 3)
            return usageError(options.sessionPath + ": the file ends after line " +
                              std::to_string(load.linesRead) + "; a session file has at least three lines");
        const SearchOptions given =
            options.request.options; // the size range and cache are the command line's
        options.request = load.request;
        options.request.options.minSize = given.minSize;
        options.request.options.maxSize = given.maxSize;
        options.request.options.useDigestCache = given.useDigestCache;
    }
    for (const SearchLocation& location : options.request.locations) {
        struct stat st;
        const bool isFolder = ::stat(location.folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        if (!location.isExclusion() && !isFolder)
            return usageError("not a folder: " + location.folder);
        if (location.isExclusion() && !isFolder)
            std::fprintf(stderr, "twinhound-cli: warning: the excluded folder %s does not exist\n",
                         location.folder.c_str());
    }
    if (!options.fromPath.empty()) {
        std::string list;
        std::string error;
        if (!readWhole(options.fromPath, list, error))
            return usageError("cannot read " + options.fromPath + ": " + error);
        if (const std::string message = addListedLocations(splitPathList(list), options.listedTemplate,
                                                           currentDirectory(), options.request.locations);
            !message.empty())
            return usageError(message);
    }
    // A folder that is not there would keep nothing, and the files meant to stay would be listed.
    for (const KeepChoice& rule : options.keep) {
        struct stat st;
        if (rule.rule == KeepRule::InsideFolder &&
            (::stat(rule.folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
            return usageError("--keep inside:" + rule.folder + ": no such folder");
    }
    // A session may ask for a method whose groups are not copies.
    if (const std::string message = checkMethodForPlan(options); !message.empty())
        return usageError(message);

    static char outBuffer[1 << 16];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);

    printInsideReference(searchedInsideReference(options.request));
    CliHost host(!options.quiet, options.verbose);
    host.setCountsBytes(options.request.options.method != Method::SameName);
    if (options.walkOnly) {
        const CollectedFiles collected = collectFiles(options.request, host);
        host.endProgress();
        printWalkSummary(collected.protectedLocations, collected.problems, collected.filesFound,
                         collected.foldersFound, host);
        printProblemCount(collected.problems);
        return collected.problems.empty() ? ExitClean : ExitProblems;
    }

    if (options.folders) {
        const FolderOutcome found = findDuplicateFolders(options.request, host);
        host.endProgress();
        // An acting run prints what it does instead of the list.
        const std::size_t listed = options.act ? 0 : found.groups.size();
        for (std::size_t g = 0; g < listed; ++g) {
            if (g > 0 && !options.nulSeparated)
                std::fputc('\n', stdout);
            for (const std::string& folder : found.groups[g].folders) {
                std::fwrite(folder.data(), 1, folder.size(), stdout);
                std::fputc(options.nulSeparated ? '\0' : '\n', stdout);
            }
            if (options.nulGroups)
                std::fputc('\0', stdout);
        }
        if (std::fflush(stdout) != 0)
            return usageError("cannot write the results");
        printWalkSummary(found.protectedLocations, found.problems, found.filesFound, found.foldersFound,
                         host);
        std::fprintf(stderr, "Groups of equal folders : %zu\n", found.groups.size());
        const int acted =
            options.act && !found.cancelled ? runFolderPlan(options, found.groups, host) : ExitClean;
        printProblemCount(found.problems);
        if (acted != ExitClean)
            return acted;
        return found.problems.empty() ? ExitClean : ExitProblems;
    }
    if (options.unique) {
        const UniqueOutcome unique = findFilesMissingFromReference(options.request, host);
        host.endProgress();
        for (const std::string& path : unique.paths) {
            std::fwrite(path.data(), 1, path.size(), stdout);
            std::fputc(options.nulSeparated ? '\0' : '\n', stdout);
        }
        if (std::fflush(stdout) != 0)
            return usageError("cannot write the results");
        printWalkSummary(unique.protectedLocations, unique.problems, unique.filesFound, unique.foldersFound,
                         host);
        std::fprintf(stderr, "Missing from the reference : %zu\n", unique.paths.size());
        printProblemCount(unique.problems);
        return unique.problems.empty() ? ExitClean : ExitProblems;
    }

    PictureOutcome pictures;
    // The user's digest cache, opened only when the scan asks for it; it flushes as main ends.
    DigestCacheHandle digestCache;
    if (options.similarPictures) {
        const CodecPictureDecoder decoder;
        pictures = runPictureScan(options.request, *options.similarPictures, decoder, host, &digestCache);
    } else {
        pictures.scan = runScan(options.request, host, &digestCache);
    }
    const ScanOutcome& outcome = pictures.scan;
    host.endProgress();
    const bool zero = !options.similarPictures && options.request.options.method == Method::ZeroSize;
    ReportOptions report{ReportPlan{zero, options.omitKept, {}, {}}, options.nulSeparated, options.nulGroups};
    // Similar pictures are not copies: no removal list unless --not-copies asks for one.
    const bool listsRemovals = !options.similarPictures || options.notCopies;
    if (!options.act) {
        // The list, the JSON's "keep" and the summary name what the plan of the rules would remove;
        // the summary alone counts what keeping the first file of each group frees.
        if (!zero && listsRemovals && (!options.keep.empty() || options.summary)) {
            const KeepRules first{KeepChoice{KeepRule::FirstInList, {}}};
            RemovalList list =
                removalList(outcome.results, options.keep.empty() ? first : options.keep, host);
            report.plan.removed = std::move(list.removed);
            report.plan.refused = std::move(list.refused);
        }
        if (options.json)
            printJson(stdout, outcome.results, report, host);
        else if (options.summary)
            printSummary(stdout, summarize(outcome.results, zero, report.plan.removed));
        else
            printList(stdout, outcome.results, report);
    }
    if (std::fflush(stdout) != 0)
        return usageError("cannot write the results");
    printWalkSummary(outcome.protectedLocations, outcome.problems, outcome.filesFound, outcome.foldersFound,
                     host, outcome.cacheNote);
    if (!zero)
        printLine(duplicatesText(outcome.duplicateCount));
    if (pictures.plainPictures > 0)
        std::fprintf(
            stderr, "twinhound-cli: %lld pictures of nearly one colour were left out: too plain to compare\n",
            static_cast<long long>(pictures.plainPictures));

    bool exported = true;
    if (!options.csvPath.empty())
        exported = writeExport(outcome, csvExportFormat(), options.csvPath, host) && exported;
    if (!options.htmlPath.empty())
        exported = writeExport(outcome, htmlExportFormat(), options.htmlPath, host) && exported;
    // The acting run works on the files as they are after the exports listed them.
    const int acted = options.act ? runActingPlan(options, outcome.results, host) : ExitClean;
    printProblemCount(outcome.problems);
    if (!exported || acted == ExitFailed)
        return ExitFailed;
    if (acted == ExitRefused)
        return ExitRefused;
    return outcome.problems.empty() ? ExitClean : ExitProblems;
}
