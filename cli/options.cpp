// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/options.h"

#include "cli/sizeargument.h"
#include "session/locationfields.h"

#include <QString>

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

namespace twh {

namespace {

std::string absoluteFolder(const std::string& folder, const std::string& currentDir)
{
    std::filesystem::path path(folder);
    if (path.is_relative())
        path = std::filesystem::path(currentDir) / path;
    std::string normal = path.lexically_normal().native();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

// An export file named relative to the current folder, as its bytes, made absolute (the HTML
// pages link to each other by absolute path). Not normalised: "a/../x" stays what the system
// makes of it.
std::string absoluteFile(const std::string& file, const std::string& currentDir)
{
    if (file.starts_with('/'))
        return file;
    return currentDir.ends_with('/') ? currentDir + file : currentDir + '/' + file;
}

const std::map<std::string_view, Method>& methodNames()
{
    static const std::map<std::string_view, Method> names = {{"byte", Method::ByteToByte},
                                                             {"crc", Method::Crc32},
                                                             {"name", Method::SameName},
                                                             {"zero", Method::ZeroSize}};
    return names;
}

// The --types list as a session file's field, with a dot put before each extension given
// without one ("txt;.jpg" is ".txt;.jpg"); "*.*" alone stays every type.
QString typesField(const std::string& text)
{
    QStringList parts =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(QLatin1Char(';'));
    if (parts.size() == 1 && parts.front() == QStringLiteral("*.*"))
        return parts.front();
    for (QString& part : parts) {
        if (!part.isEmpty() && !part.startsWith(QLatin1Char('.')) && !part.startsWith(QLatin1Char('*')))
            part.prepend(QLatin1Char('.'));
    }
    return parts.join(QLatin1Char(';'));
}

const char* const SizeHelp = "needs a size such as 4096, 10M, 1.5GiB or 10MB";

// The option that asks for `kind`.
std::string actOption(FileOperationKind kind)
{
    switch (kind) {
    case FileOperationKind::DeletePermanently:
        return "--delete";
    case FileOperationKind::HardLink:
        return "--link";
    case FileOperationKind::Clone:
        return "--clone";
    default:
        return "--trash";
    }
}

// A folder of an inside: rule: "~" and a leading "~/" are the home folder, as the shell does not
// expand them after "inside:".
std::string insideFolder(const std::string& folder, const std::string& currentDir)
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != 0 && (folder == "~" || folder.starts_with("~/")))
        return absoluteFolder(std::string(home) + folder.substr(1), currentDir);
    return absoluteFolder(folder, currentDir);
}

// The report switches that cannot go together; "" when they can.
// --unique and --folders print lists of their own: nothing that reports or acts on groups of
// files goes with them.
std::string checkOwnListOptions(const CliOptions& o)
{
    if (o.unique && o.folders)
        return "--unique and --folders do not go together";
    if (!o.unique && !o.folders)
        return {};
    const std::string name = o.unique ? "--unique" : "--folders";
    if (o.request.options.method != Method::ByteToByte || o.similarPictures)
        return name + " compares byte for byte: it takes no other --method and no --similar-pictures";
    if (o.unique && (o.json || o.summary || !o.keep.empty() || o.omitKept || o.act || o.dryRun || o.yes ||
                     o.walkOnly || o.nulGroups || !o.csvPath.empty() || !o.htmlPath.empty()))
        return "--unique prints a list of its own: it takes no --json, --summary, --keep, --omit-kept, "
               "--null-groups, --walk-only, export or acting option";
    if (o.unique)
        return {};
    // Whole folders go to the Trash or for good through the plan of --keep; nothing else
    // that reports or acts on groups of files goes with them.
    if (o.json || o.summary || o.omitKept || o.walkOnly || !o.csvPath.empty() || !o.htmlPath.empty())
        return "--folders prints a list of its own: it takes no --json, --summary, --omit-kept, --walk-only "
               "or export option";
    if (o.act && replacesFiles(*o.act))
        return "--folders removes whole folders: it takes --trash or --delete, not " + actOption(*o.act);
    if (!o.keep.empty() && !o.act)
        return "--keep with --folders needs --trash or --delete (and --dry-run to look first)";
    return {};
}

std::string checkReportOptions(const CliOptions& o)
{
    if (std::string own = checkOwnListOptions(o); !own.empty())
        return own;
    if (o.json && o.nulSeparated)
        return "--json and -0 do not go together (JSON marks the groups itself)";
    if (o.json && o.summary)
        return "--json and --summary do not go together (the JSON holds the summary)";
    if (o.omitKept && o.keep.empty())
        return "--omit-kept needs --keep RULE";
    if (o.act) {
        const std::string name = actOption(*o.act);
        if (o.keep.empty())
            return name + " needs --keep RULE (the file each group keeps)";
        if (o.json || o.summary || o.omitKept || o.nulSeparated)
            return name + " prints what it does, not a list: it does not go with --json, --summary, " +
                   "--omit-kept or -0";
        if (o.walkOnly)
            return name + " needs groups, and --walk-only finds none";
    } else if (o.dryRun || o.yes) {
        return std::string(o.dryRun ? "--dry-run" : "--yes") + " needs --trash, --delete, --link or --clone";
    }
    if (!o.keep.empty() && !o.omitKept && !o.json && !o.summary && !o.act)
        return "--keep needs --omit-kept, --json, --summary or an acting option such as --trash";
    if (!o.keep.empty() && o.request.options.method == Method::ZeroSize)
        return "--keep works on groups, and the zero-size listing has none";
    if (o.summary && o.omitKept)
        return "--summary lists no files to omit";
    if (o.walkOnly && (o.json || o.summary || !o.keep.empty()))
        return "--walk-only finds no groups to report";
    if (std::string method = checkMethodForPlan(o); !method.empty())
        return method;
    if (o.request.options.minSize > o.request.options.maxSize)
        return "--min-size is larger than --max-size";
    return {};
}

} // namespace

std::string checkMethodForPlan(const CliOptions& o)
{
    if (o.similarPictures) {
        if (o.act && replacesFiles(*o.act))
            return actOption(*o.act) +
                   " does not go with --similar-pictures: similar pictures are not copies";
        const bool listsRemovals = o.act || o.omitKept || (!o.keep.empty() && (o.json || o.summary));
        if (listsRemovals && !o.notCopies)
            return "--keep would remove pictures that are only similar, not copies: give --not-copies to "
                   "list or act on them all the same";
        return {};
    }
    if (o.request.options.method != Method::SameName)
        return {};
    if (o.act)
        return actOption(*o.act) + " does not go with --method name: files that share a name are not copies";
    if (o.omitKept || (o.json && !o.keep.empty()))
        return "--keep lists files to remove, and files that share a name (--method name) are not copies";
    return {};
}

std::string cliUsage()
{
    return "usage: twinhound-cli [options] DIR...\n"
           "       twinhound-cli [-0] [--csv FILE] [--html FILE] --session FILE.twh\n"
           "Finds duplicate files below the folders DIR and prints them: one path a line, a blank\n"
           "line between groups. The counts go to stderr.\n"
           "\n"
           "  --method byte|crc|name|zero  Byte to Byte (default), CRC32, Same Name Files,\n"
           "                               Zero Size Files\n"
           "  --exclude DIR                leave DIR and everything below it out (repeatable)\n"
           "  --reference DIR              also compare the files of DIR, but never list them as\n"
           "                               ones to remove: groups wholly inside reference folders\n"
           "                               are not shown (repeatable)\n"
           "  --types .mp3;.jpg            only files with these extensions, with or without\n"
           "                               the dot (default *.*)\n"
           "  --exclude-name GLOB          leave out files and folders whose name matches GLOB\n"
           "                               ('*.tmp', 'node_modules'; repeatable)\n"
           "  --exclude-path GLOB          leave out files and folders whose full path matches\n"
           "                               GLOB, where * also matches / ('*/node_modules',\n"
           "                               '/home/*/.cache'; repeatable)\n"
           "  --no-subfolders              only the files directly in each DIR\n"
           "  --max-depth N                enter at most N levels of folders below each DIR\n"
           "  --one-file-system            do not enter folders on another file system than DIR\n"
           "  --from FILE                  also search the files and folders listed in FILE (- for\n"
           "                               standard input), one a line or each ended by NUL as\n"
           "                               find -print0 writes them\n"
           "  --hidden                     include hidden folders and files (names beginning with .)\n"
           "  --no-protect                 also search the system folders (/usr, /etc, /var, ...)\n"
           "  -0, --null                   end each path with NUL (no group boundaries, as\n"
           "                               xargs -0 takes it)\n"
           "  --null-groups                as -0, and one more NUL after each group\n"
           "  --unique                     with --reference: print instead the searched files that\n"
           "                               have no byte-equal copy in the reference folders (what\n"
           "                               the backup is missing), one a line\n"
           "  --folders                    print groups of folders instead of files: folders whose\n"
           "                               whole content (names and bytes, at every depth) is the\n"
           "                               same, the largest first, none repeated inside another.\n"
           "                               With --keep and --trash or --delete, every folder of a\n"
           "                               group but the one the rules keep goes whole (newest and\n"
           "                               oldest by its newest file, the others by its path): a\n"
           "                               file only while its copy in the kept folder is there,\n"
           "                               unchanged and equal, a folder only when all its files\n"
           "                               can go, and only while it is empty once they went\n"
           "  --json                       print the groups as JSON: each file's path (and\n"
           "                               path_base64 where it is not UTF-8), size, mtime,\n"
           "                               device and inode, and a summary; with --keep each\n"
           "                               file's \"keep\" and why the plan refused a file\n"
           "  --summary                    print only the number of groups, of files and the\n"
           "                               bytes that could be freed (hard links counted once;\n"
           "                               with --keep, what its plan removes)\n"
           "  --min-size SIZE              only files of at least SIZE bytes; SIZE may have a\n"
           "                               fraction and a unit: K, M, G, T and KiB, MiB, GiB, TiB\n"
           "                               are powers of 1024, KB, MB, GB, TB powers of 1000\n"
           "                               (1.5G, 10MB), up to 18446744073709551615\n"
           "  --max-size SIZE              only files of at most SIZE bytes\n"
           "  --keep RULE[,RULE...]        the file each group keeps: newest, oldest,\n"
           "                               shortest-path, longest-path, no-copy-suffix, first,\n"
           "                               inside:DIR (a file below DIR, which must exist; ~/ is\n"
           "                               your home); each later rule breaks the ties of those\n"
           "                               before it, the list order the rest. A group with no\n"
           "                               file inside DIR keeps what a later rule says, or is\n"
           "                               left out with a warning. With --reference the\n"
           "                               reference copy is kept, whatever the rule\n"
           "  --omit-kept                  list only the files the plan would remove: never a\n"
           "                               reference file, another name (hard link) of a kept\n"
           "                               file, or a CRC32 member whose bytes differ from its\n"
           "                               kept copy (compared now); not with --method name\n"
           "  --dry-run                    with an acting option: print the plan, one line a file\n"
           "                               (keep, trash, delete, link, clone or refuse, the path\n"
           "                               and why), after every check; change nothing\n"
           "  --trash                      move the files the --keep plan removes to the Trash\n"
           "  --delete                     delete them for good\n"
           "  --link                       replace them with hard links to their kept copies\n"
           "  --clone                      replace them with clones (reflinks) of their kept copies\n"
           "                               Each file is acted on only while it is the file the\n"
           "                               scan saw and a kept copy is still there, unchanged, a\n"
           "                               different file and byte for byte equal to it; any\n"
           "                               other is refused, one line on stderr each. Never with\n"
           "                               --method name\n"
           "  --yes                        act without asking; otherwise a run on a terminal asks\n"
           "                               once (default No) and any other run does nothing\n"
           "  --csv FILE                   also write the result list as CSV to FILE\n"
           "  --html FILE                  also write it as linked HTML pages (FILE itself, FILE.htm\n"
           "                               when it has no extension, or \"FILE 1.htm\", ... for\n"
           "                               1000 rows and more, without FILE's own .htm)\n"
           "  --session FILE.twh           run the search a saved session describes (its method,\n"
           "                               options and locations; no DIR or search option then,\n"
           "                               but --min-size and --max-size narrow it)\n"
           "  --similar-pictures           find pictures that look alike (the same photo resized,\n"
           "                               recompressed or converted: JPEG, PNG, WebP, TIFF)\n"
           "                               instead of duplicates; each group leads with its\n"
           "                               largest picture, --json adds width, height, format and\n"
           "                               the hash distance to it\n"
           "  --similarity LEVEL           how alike: very-high, high (default), medium or low\n"
           "  --not-copies                 let --keep list or act on similar pictures, which are\n"
           "                               not copies (never with --link or --clone)\n"
           "  --walk-only                  walk, sort and count the files, compare nothing\n"
           "  --no-cache                   read every file again: neither use nor fill the digest\n"
           "                               cache (~/.cache/twinhound/), which spares rescans the\n"
           "                               reads of files unchanged since the last one\n"
           "  -q, --quiet                  no progress line on a terminal (files walked, bytes\n"
           "                               compared, time left; never shown when stderr is not one)\n"
           "  -v, --verbose                name each file or folder that cannot be searched as the\n"
           "                               scan meets it\n"
           "  --version                    show the version\n"
           "  -h, --help                   show this text\n"
           "\n"
           "Look before acting: twinhound-cli --keep newest --trash --dry-run DIR\n"
           "\n"
           "Exit status: 0 a clean run (duplicates found or not), 1 bad usage or a failed run,\n"
           "2 finished, but some files or folders could not be searched or compared, 3 an\n"
           "acting run (or its dry run) refused some files.\n";
}

CliParse parseCliOptions(int argc, const char* const argv[], const std::string& currentDir)
{
    CliParse result;
    CliOptions& o = result.options;
    o.request.options.useDigestCache = true;
    // What every searched and reference location shares: --types, read as a session file's
    // field (every type unless given), and --no-subfolders.
    SearchLocation shared;
    std::vector<std::string> folders;
    std::vector<std::string> exclusions;
    std::vector<std::string> references;
    bool searchOptionGiven = false; // an option that the session would contradict
    bool methodGiven = false;
    std::optional<Similarity> similarity;
    bool twoActions = false; // two of --trash, --delete, --link and --clone
    const auto act = [&](FileOperationKind kind) {
        twoActions = twoActions || (o.act && *o.act != kind);
        o.act = kind;
    };

    // Options that take a value: the handler returns an error message, or "" when the value is good.
    const std::map<std::string_view, std::function<std::string(const std::string&)>> valued = {
        {"--method",
         [&](const std::string& v) -> std::string {
             const auto it = methodNames().find(v);
             if (it == methodNames().end())
                 return "unknown method '" + v + "' (byte, crc, name or zero)";
             o.request.options.method = it->second;
             searchOptionGiven = true;
             methodGiven = true;
             return {};
         }},
        {"--exclude",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--exclude needs a folder";
             exclusions.push_back(v);
             searchOptionGiven = true;
             return {};
         }},
        {"--reference",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--reference needs a folder";
             references.push_back(v);
             searchOptionGiven = true;
             return {};
         }},
        {"--csv",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--csv needs a file name";
             o.csvPath = absoluteFile(v, currentDir);
             return {};
         }},
        {"--html",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--html needs a file name";
             o.htmlPath = absoluteFile(v, currentDir);
             return {};
         }},
        {"--types",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--types needs extensions such as .mp3;.jpg";
             setFileTypesFromField(shared, typesField(v));
             searchOptionGiven = true;
             return {};
         }},
        {"--min-size",
         [&](const std::string& v) -> std::string {
             const auto size = parseSizeArgument(v);
             if (!size)
                 return std::string("--min-size ") + SizeHelp;
             o.request.options.minSize = *size;
             return {};
         }},
        {"--max-size",
         [&](const std::string& v) -> std::string {
             const auto size = parseSizeArgument(v);
             if (!size)
                 return std::string("--max-size ") + SizeHelp;
             o.request.options.maxSize = *size;
             return {};
         }},
        {"--keep",
         [&](const std::string& v) -> std::string {
             const std::optional<KeepRules> rules = parseKeepRules(v);
             if (!rules)
                 return "unknown rule '" + v + "' (newest, oldest, shortest-path, longest-path, " +
                        "no-copy-suffix, first or inside:DIR, one or more separated by ',')";
             o.keep = *rules;
             for (KeepChoice& rule : o.keep)
                 if (rule.rule == KeepRule::InsideFolder)
                     rule.folder = insideFolder(rule.folder, currentDir);
             return {};
         }},
        {"--exclude-name",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--exclude-name needs a pattern such as '*.tmp'";
             shared.rules.excludeNames.push_back(v);
             searchOptionGiven = true;
             return {};
         }},
        {"--exclude-path",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--exclude-path needs a pattern such as '*/node_modules'";
             shared.rules.excludePaths.push_back(v);
             searchOptionGiven = true;
             return {};
         }},
        {"--max-depth",
         [&](const std::string& v) -> std::string {
             int depth = 0;
             const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), depth);
             if (v.empty() || v[0] == '-' || error != std::errc() || end != v.data() + v.size())
                 return "--max-depth needs a number of folder levels, such as 0 or 2";
             shared.rules.maxDepth = depth;
             searchOptionGiven = true;
             return {};
         }},
        {"--from",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--from needs a file, or - for standard input";
             o.fromPath = v == "-" ? v : absoluteFile(v, currentDir);
             searchOptionGiven = true;
             return {};
         }},
        {"--similarity",
         [&](const std::string& v) -> std::string {
             similarity = similarityFromName(v);
             if (!similarity)
                 return "unknown similarity '" + v + "' (very-high, high, medium or low)";
             return {};
         }},
        {"--session",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--session needs a session file";
             o.sessionPath = v;
             return {};
         }},
    };
    const std::map<std::string_view, std::function<void()>> flags = {
        {"--no-subfolders",
         [&] {
             shared.subFolders = false;
             searchOptionGiven = true;
         }},
        {"--one-file-system",
         [&] {
             shared.rules.oneFileSystem = true;
             searchOptionGiven = true;
         }},
        {"--hidden",
         [&] {
             o.request.options.includeHidden = true;
             searchOptionGiven = true;
         }},
        {"--no-protect",
         [&] {
             o.request.options.protect = false;
             searchOptionGiven = true;
         }},
        {"-0", [&] { o.nulSeparated = true; }},
        {"--null", [&] { o.nulSeparated = true; }},
        {"--null-groups", [&] { o.nulSeparated = o.nulGroups = true; }},
        {"--unique",
         [&] {
             o.unique = true;
             searchOptionGiven = true;
         }},
        {"--folders",
         [&] {
             o.folders = true;
             searchOptionGiven = true;
         }},
        {"--json", [&] { o.json = true; }},
        {"--summary", [&] { o.summary = true; }},
        {"--omit-kept", [&] { o.omitKept = true; }},
        {"--trash", [&] { act(FileOperationKind::Trash); }},
        {"--delete", [&] { act(FileOperationKind::DeletePermanently); }},
        {"--link", [&] { act(FileOperationKind::HardLink); }},
        {"--clone", [&] { act(FileOperationKind::Clone); }},
        {"--dry-run", [&] { o.dryRun = true; }},
        {"--yes", [&] { o.yes = true; }},
        {"--version", [&] { o.version = true; }},
        {"--walk-only", [&] { o.walkOnly = true; }},
        {"--no-cache", [&] { o.request.options.useDigestCache = false; }},
        {"-q", [&] { o.quiet = true; }},
        {"--quiet", [&] { o.quiet = true; }},
        {"-v", [&] { o.verbose = true; }},
        {"--verbose", [&] { o.verbose = true; }},
        {"--similar-pictures", [&] { o.similarPictures = DefaultSimilarity; }},
        {"--not-copies", [&] { o.notCopies = true; }},
        {"-h", [&] { o.help = true; }},
        {"--help", [&] { o.help = true; }},
    };

    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            folders.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        if (const auto f = flags.find(name); f != flags.end() && !hasValue) {
            f->second();
            continue;
        }
        const auto v = valued.find(name);
        if (v == valued.end()) {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
        if (!hasValue) {
            if (i + 1 >= argc) {
                result.error = name + " needs a value";
                return result;
            }
            value = argv[++i];
        }
        if (std::string message = v->second(value); !message.empty()) {
            result.error = std::move(message);
            return result;
        }
    }
    if (o.help || o.version)
        return result;
    if (similarity && !o.similarPictures) {
        result.error = "--similarity goes with --similar-pictures";
        return result;
    }
    if (o.similarPictures && similarity)
        o.similarPictures = similarity;
    if (o.notCopies && !o.similarPictures) {
        result.error = "--not-copies goes with --similar-pictures";
        return result;
    }
    if (o.similarPictures && methodGiven) {
        result.error = "--similar-pictures is a search of its own and takes no --method";
        return result;
    }
    if (o.similarPictures && o.unique) {
        result.error = "--unique and --similar-pictures are two searches: give one";
        return result;
    }
    if (o.similarPictures && o.walkOnly) {
        result.error = "--walk-only finds no pictures to compare";
        return result;
    }
    if (twoActions) {
        result.error = "only one of --trash, --delete, --link and --clone";
        return result;
    }
    if (o.walkOnly && (!o.csvPath.empty() || !o.htmlPath.empty())) {
        result.error = "--walk-only finds no results to export";
        return result;
    }
    if (const std::string message = checkReportOptions(o); !message.empty()) {
        result.error = message;
        return result;
    }
    if (!o.sessionPath.empty()) {
        // The session describes the whole search; mixing in folders or search options would
        // leave it unclear which of the two wins.
        if (!folders.empty() || searchOptionGiven || o.walkOnly)
            result.error = "--session takes no folder and no search option (the session holds them)";
        return result;
    }
    o.listedTemplate = shared;
    if (folders.empty() && references.empty() && o.fromPath.empty()) {
        result.error = "no folder to search (see --help)";
        return result;
    }
    const auto add = [&](SearchLocation location, const std::string& folder, LocationKind kind) {
        location.folder = absoluteFolder(folder, currentDir);
        location.kind = kind;
        o.request.locations.push_back(std::move(location));
    };
    for (const std::string& folder : folders) {
        if (folder.empty()) {
            result.error = "an empty folder name";
            return result;
        }
        add(shared, folder, LocationKind::Searched);
    }
    for (const std::string& folder : references)
        add(shared, folder, LocationKind::Reference);
    if (o.folders && !references.empty()) {
        result.error = "--folders compares the searched folders with each other: it takes no --reference";
        return result;
    }
    if (o.unique && references.empty()) {
        result.error = "--unique needs --reference DIR (the folders to look for copies in)";
        return result;
    }
    for (const std::string& folder : exclusions)
        add(SearchLocation{}, folder, LocationKind::Excluded);
    return result;
}

} // namespace twh
