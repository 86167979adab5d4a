// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/options.h"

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

const std::map<std::string_view, Method>& methodNames()
{
    static const std::map<std::string_view, Method> names = {
        {"byte", Method::ByteToByte}, {"crc", Method::Crc32}, {"name", Method::SameName}, {"zero", Method::ZeroSize}};
    return names;
}

} // namespace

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
           "  --types .mp3;.jpg            only files with these extensions (default *.*)\n"
           "  --no-subfolders              only the files directly in each DIR\n"
           "  --hidden                     include hidden folders and files (names beginning with .)\n"
           "  --no-protect                 also search the system folders (/usr, /etc, /var, ...)\n"
           "  -0                           end each path with NUL and each group with one more\n"
           "  --csv FILE                   also write the result list as CSV to FILE\n"
           "  --html FILE                  also write it as linked HTML pages (FILE.htm, or\n"
           "                               \"FILE 1.htm\", ... for 1000 rows and more)\n"
           "  --session FILE.twh           run the search a saved session describes (its method,\n"
           "                               options and locations; no DIR or search option then)\n"
           "  --walk-only                  walk, sort and count the files, compare nothing\n"
           "  -h, --help                   show this text\n";
}

CliParse parseCliOptions(int argc, const char* const argv[], const std::string& currentDir)
{
    CliParse result;
    CliOptions& o = result.options;
    QString subFolder = QStringLiteral("Yes");
    QString fileTypes = QStringLiteral("*.*");
    std::vector<std::string> folders;
    std::vector<std::string> exclusions;
    bool searchOptionGiven = false;  // an option that the session would contradict

    // Options that take a value: the handler returns an error message, or "" when the value is good.
    const std::map<std::string_view, std::function<std::string(const std::string&)>> valued = {
        {"--method",
         [&](const std::string& v) -> std::string {
             const auto it = methodNames().find(v);
             if (it == methodNames().end())
                 return "unknown method '" + v + "' (byte, crc, name or zero)";
             o.request.options.method = it->second;
             searchOptionGiven = true;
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
        {"--csv",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--csv needs a file name";
             o.csvPath = v;
             return {};
         }},
        {"--html",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--html needs a file name";
             o.htmlPath = v;
             return {};
         }},
        {"--types",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--types needs extensions such as .mp3;.jpg";
             fileTypes = QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
             searchOptionGiven = true;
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
        {"--no-subfolders", [&] { subFolder = QStringLiteral("No"); searchOptionGiven = true; }},
        {"--hidden", [&] { o.request.options.includeHidden = true; searchOptionGiven = true; }},
        {"--no-protect", [&] { o.request.options.protect = false; searchOptionGiven = true; }},
        {"-0", [&] { o.nulSeparated = true; }},
        {"--null", [&] { o.nulSeparated = true; }},
        {"--walk-only", [&] { o.walkOnly = true; }},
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
    if (o.help)
        return result;
    if (o.walkOnly && (!o.csvPath.empty() || !o.htmlPath.empty())) {
        result.error = "--walk-only finds no results to export";
        return result;
    }
    if (!o.sessionPath.empty()) {
        // The session describes the whole search; mixing in folders or search options would
        // leave it unclear which of the two wins.
        if (!folders.empty() || searchOptionGiven || o.walkOnly)
            result.error = "--session takes no folder and no search option (the session holds them)";
        return result;
    }
    if (folders.empty()) {
        result.error = "no folder to search (see --help)";
        return result;
    }
    for (const std::string& folder : folders) {
        if (folder.empty()) {
            result.error = "an empty folder name";
            return result;
        }
        SearchLocation location;
        location.folder = absoluteFolder(folder, currentDir);
        location.subFolder = subFolder;
        location.fileTypes = fileTypes;
        location.icon = LocationIconSearched;
        o.request.locations.push_back(std::move(location));
    }
    for (const std::string& folder : exclusions) {
        SearchLocation location;
        location.folder = absoluteFolder(folder, currentDir);
        location.icon = LocationIconExcluded;
        o.request.locations.push_back(std::move(location));
    }
    return result;
}

} // namespace twh
