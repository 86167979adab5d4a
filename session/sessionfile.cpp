// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/sessionfile.h"

#include "platform/bytepath.h"
#include "platform/wholefile.h"
#include "session/locationfields.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace twh {

namespace {

constexpr std::array<std::string_view, 4> OptionNames = {"Option1", "Option2", "Option3", "Option4"};
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view LineEnd = "\r\n";

SessionError makeError(int number, const QString& description)
{
    return SessionError{number, description};
}

// A piece of a line as it appears in a message: decoded for display and cut short, so that a
// message about a huge line stays readable.
QString shown(std::string_view bytes)
{
    constexpr qsizetype MaxShown = 60;
    QString text = displayText(bytes.substr(0, 4 * MaxShown));
    if (text.size() > MaxShown || bytes.size() > 4 * MaxShown)
        text = text.left(MaxShown) + QStringLiteral("...");
    return text;
}

QString inQuotes(std::string_view bytes)
{
    return QLatin1Char('"') + shown(bytes) + QLatin1Char('"');
}

QString lineLabel(int lineNo)
{
    return QCoreApplication::translate("twh::SessionFile", "Line %1").arg(lineNo);
}

// A field as text. A leading U+FEFF is kept: QString::fromUtf8 would drop it as a byte-order
// mark, and the field would not write back as it was read.
QString fieldText(std::string_view bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Line 1 is free text that the reader ignores unless it names a method, but a first line that
// is not text at all (control characters, bytes that are not UTF-8) means the file is not a
// session: say so instead of silently loading an empty search.
bool looksLikeText(std::string_view line)
{
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7F)
            return false;
    }
    return QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size())).isValidUtf8();
}

enum class IntParse { Ok, NotANumber, Overflow };

// A line read as a 16-bit integer: blanks around it, an optional sign, decimal digits.
IntParse parseInt16(std::string_view s, int& value)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return IntParse::NotANumber;
    long magnitude = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return IntParse::NotANumber;
        if (magnitude <= 32768) // stays bounded however many digits follow
            magnitude = magnitude * 10 + (c - '0');
    }
    const long v = negative ? -magnitude : magnitude;
    if (v < -32768 || v > 32767)
        return IntParse::Overflow;
    value = static_cast<int>(v);
    return IntParse::Ok;
}

// The number a field begins with, blanks anywhere ignored ("15", " 15", "1 5x" give 15); -1
// when it begins with no digit.
int leadingNumber(std::string_view s)
{
    int value = -1;
    for (const char c : s) {
        if (isBlank(c))
            continue;
        if (c < '0' || c > '9')
            break;
        value = value < 0 ? 0 : value;
        if (value < 100000)
            value = value * 10 + (c - '0');
    }
    return value;
}

// Lines 2 and 3: a check box state.
std::optional<SessionError> readSwitch(std::string_view line, int lineNo, const char* caption, bool& state)
{
    const QString what = QCoreApplication::translate(
                             "twh::SessionFile", "this line holds the \"%1\" option as 1 (on) or 0 (off).")
                             .arg(QCoreApplication::translate("twh::MainFrm", caption));
    int value = 0;
    switch (parseInt16(line, value)) {
    case IntParse::NotANumber:
        return makeError(SessionErrorNumber::NotANumber,
                         QCoreApplication::translate("twh::SessionFile", "%1: %2 is not a number; %3")
                             .arg(lineLabel(lineNo), inQuotes(line), what));
    case IntParse::Overflow:
        return makeError(SessionErrorNumber::Overflow,
                         QCoreApplication::translate("twh::SessionFile", "%1: %2 is too large a number; %3")
                             .arg(lineLabel(lineNo), shown(line), what));
    case IntParse::Ok:
        break;
    }
    if (value != 0 && value != 1)
        return makeError(
            SessionErrorNumber::RefusedValue,
            QCoreApplication::translate("twh::SessionFile", "%1: %2 is not a value of this option; %3")
                .arg(lineLabel(lineNo), QString::number(value), what));
    state = value == 1;
    return std::nullopt;
}

// Line 4 and on: Folder,SubFolder,FileTypes,icon. The last three fields hold no "," (the writer
// refuses such values), so they are taken from the right and the folder keeps any "," it has.
std::optional<SessionError> readLocation(std::string_view line, int lineNo, SearchLocation& location)
{
    const QString fields = QCoreApplication::translate(
        "twh::SessionFile", "a search location needs four fields (folder, sub-folders, file types, mark) "
                            "separated by \",\"");
    if (line.empty())
        return makeError(SessionErrorNumber::TooFewFields,
                         QCoreApplication::translate("twh::SessionFile", "%1 is empty: %2.")
                             .arg(lineLabel(lineNo), fields));
    std::array<std::size_t, 3> commas{};
    int found = 0;
    for (std::size_t i = line.size(); i-- > 0 && found < 3;)
        if (line[i] == ',')
            commas[2 - found++] = i;
    if (found < 3)
        return makeError(SessionErrorNumber::TooFewFields,
                         QCoreApplication::translate("twh::SessionFile", "%1: %2; this line has %3.")
                             .arg(lineLabel(lineNo), fields)
                             .arg(found + 1));

    const std::string_view mark = line.substr(commas[2] + 1);
    const std::optional<LocationKind> kind = locationKindOfIcon(leadingNumber(mark));
    if (!kind)
        return makeError(SessionErrorNumber::RefusedValue,
                         QCoreApplication::translate(
                             "twh::SessionFile",
                             "%1: the mark %2 is none of %3 (searched), %4 (excluded) and %5 (reference).")
                             .arg(lineLabel(lineNo), inQuotes(mark))
                             .arg(LocationIconSearched)
                             .arg(LocationIconExcluded)
                             .arg(LocationIconReference));

    const std::string_view sub = line.substr(commas[0] + 1, commas[1] - commas[0] - 1);
    const std::string_view types = line.substr(commas[1] + 1, commas[2] - commas[1] - 1);
    location.folder.assign(line.substr(0, commas[0]));
    location.subFolders = subFoldersOfField(fieldText(sub));
    setFileTypesFromField(location, fieldText(types));
    location.kind = *kind;
    // The rules follow the number and its blanks.
    std::size_t rulesAt = 0;
    while (rulesAt < mark.size() &&
           (isBlank(mark[rulesAt]) || (mark[rulesAt] >= '0' && mark[rulesAt] <= '9')))
        ++rulesAt;
    setLocationRulesFromField(location.rules, mark.substr(rulesAt));
    return std::nullopt;
}

QString tooLargeText(std::size_t size)
{
    return QCoreApplication::translate(
               "twh::SessionFile",
               "The file is too large for a session file (%1 bytes or more; a session file has at "
               "most %2 bytes).")
        .arg(size)
        .arg(MaxSessionFileBytes);
}

bool holdsAny(std::string_view text, std::string_view chars)
{
    return text.find_first_of(chars) != std::string_view::npos;
}

std::string utf8(const QString& text)
{
    return pathBytes(text);
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

std::string sessionText(const SearchRequest& request)
{
    int method = static_cast<int>(request.options.method);
    if (method < 1 || method > 4)
        method = 1;
    std::string text;
    text.reserve(32 + request.locations.size() * 64);
    text += OptionNames[static_cast<std::size_t>(method - 1)];
    text += LineEnd;
    text += request.options.protect ? "1" : "0";
    text += LineEnd;
    text += request.options.includeHidden ? "1" : "0";
    for (const SearchLocation& location : request.locations) {
        text += LineEnd;
        text += location.folder;
        text += ',';
        text += utf8(subFoldersField(location.subFolders));
        text += ',';
        text += utf8(fileTypesField(location));
        text += ',';
        text += std::to_string(locationIconNumber(location.kind));
        text += locationRulesField(location.rules);
    }
    text += LineEnd;
    return text;
}

std::optional<SessionError> checkSessionStorable(const SearchRequest& request)
{
    std::size_t total = 32;
    for (const SearchLocation& location : request.locations) {
        const QString folder = inQuotes(location.folder);
        if (holdsAny(location.folder, std::string_view("\r\n\0", 3)))
            return makeError(SessionErrorNumber::BadFormat,
                             QCoreApplication::translate(
                                 "twh::SessionFile",
                                 "The folder %1 cannot be stored in a session file: its name holds a "
                                 "line break.")
                                 .arg(folder));
        const std::string sub = utf8(subFoldersField(location.subFolders));
        const std::string types = utf8(fileTypesField(location));
        const std::string mark =
            std::to_string(locationIconNumber(location.kind)) + locationRulesField(location.rules);
        if (holdsAny(types, std::string_view(",\r\n\0", 4)))
            return makeError(
                SessionErrorNumber::BadFormat,
                QCoreApplication::translate("twh::SessionFile",
                                            "The search location %1 cannot be stored in a session file: its "
                                            "sub-folder or file-type field holds \",\" or a line break.")
                    .arg(folder));
        const std::size_t line = location.folder.size() + sub.size() + types.size() + 3 + mark.size();
        if (line > MaxSessionLineBytes)
            return makeError(SessionErrorNumber::BadFormat,
                             QCoreApplication::translate(
                                 "twh::SessionFile",
                                 "The search location %1 is too long for a session file (%2 bytes; "
                                 "a line has at most %3).")
                                 .arg(folder)
                                 .arg(line)
                                 .arg(MaxSessionLineBytes));
        total += line + LineEnd.size();
        if (total > MaxSessionFileBytes)
            return makeError(
                SessionErrorNumber::BadFormat,
                QCoreApplication::translate("twh::SessionFile",
                                            "The session has too many search locations for a session file "
                                            "(more than %1 bytes).")
                    .arg(MaxSessionFileBytes));
    }
    return std::nullopt;
}

std::optional<SessionError> SaveSession(const std::string& path, const SearchRequest& request)
{
    const auto failed = [&path](int number, QString reason) {
        if (!reason.endsWith(QLatin1Char('.')))
            reason += QLatin1Char('.');
        return makeError(number, QCoreApplication::translate("twh::SessionFile",
                                                             "The session could not be saved to \"%1\": %2")
                                     .arg(displayText(path), reason));
    };
    if (path.empty())
        return failed(SessionErrorNumber::FileAccess,
                      QCoreApplication::translate("twh::SessionFile", "no file name was given."));
    if (auto error = checkSessionStorable(request))
        return failed(error->number, error->description);

    if (std::optional<QString> reason = writeWholeFile(path, {sessionText(request)}))
        return failed(SessionErrorNumber::FileAccess, *reason);
    return std::nullopt;
}

SessionLoad parseSession(std::string_view bytes)
{
    SessionLoad load;
    const auto stop = [&load](int number, const QString& description) {
        load.error = makeError(number, description);
        return load;
    };
    if (bytes.size() > MaxSessionFileBytes)
        return stop(SessionErrorNumber::BadFormat, tooLargeText(bytes.size()));
    if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom)
        bytes.remove_prefix(Utf8Bom.size());
    if (bytes.empty())
        return stop(SessionErrorNumber::BadFormat,
                    QCoreApplication::translate(
                        "twh::SessionFile", "The file is empty; a session file has at least three lines."));

    std::size_t pos = 0;
    int lineNo = 0;
    while (pos < bytes.size()) {
        ++lineNo;
        std::size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != '\0' &&
               end - pos <= MaxSessionLineBytes)
            ++end;
        if (end - pos > MaxSessionLineBytes)
            return stop(SessionErrorNumber::BadFormat,
                        QCoreApplication::translate("twh::SessionFile",
                                                    "%1 is longer than %2 bytes; this is not a session file.")
                            .arg(lineLabel(lineNo))
                            .arg(MaxSessionLineBytes));
        if (end < bytes.size() && bytes[end] == '\0')
            return stop(
                SessionErrorNumber::BadFormat,
                QCoreApplication::translate("twh::SessionFile",
                                            "%1 holds a NUL byte; this is a binary file, not a session file.")
                    .arg(lineLabel(lineNo)));
        std::size_t next = end;
        if (end < bytes.size()) {
            if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
                next = end + 2;
            else
                return stop(
                    SessionErrorNumber::BadFormat,
                    QCoreApplication::translate(
                        "twh::SessionFile",
                        "%1 ends with a %2 alone; the lines of a session file end with CR LF.")
                        .arg(lineLabel(lineNo),
                             bytes[end] == '\r'
                                 ? QCoreApplication::translate("twh::SessionFile", "carriage return (CR)")
                                 : QCoreApplication::translate("twh::SessionFile", "line feed (LF)")));
        }
        const std::string_view line = bytes.substr(pos, end - pos);

        if (lineNo == 1) {
            if (!looksLikeText(line))
                return stop(SessionErrorNumber::BadFormat,
                            QCoreApplication::translate("twh::SessionFile",
                                                        "Line 1 is not text; this is not a session file."));
            for (std::size_t i = 0; i < OptionNames.size(); ++i)
                if (line == OptionNames[i]) {
                    load.request.options.method = static_cast<Method>(i + 1);
                    load.methodNamed = true;
                }
        } else if (lineNo == 2) {
            if (auto error =
                    readSwitch(line, lineNo, QT_TRANSLATE_NOOP("twh::MainFrm", "Protect Windows Folders"),
                               load.request.options.protect))
                return stop(error->number, error->description);
        } else if (lineNo == 3) {
            if (auto error = readSwitch(line, lineNo,
                                        QT_TRANSLATE_NOOP("twh::MainFrm", "Include Hidden Folders and Files"),
                                        load.request.options.includeHidden))
                return stop(error->number, error->description);
        } else {
            SearchLocation location;
            if (auto error = readLocation(line, lineNo, location))
                return stop(error->number, error->description);
            load.request.locations.push_back(std::move(location));
        }
        ++load.linesRead;
        pos = next;
    }
    return load;
}

SessionLoad LoadSession(const std::string& path)
{
    SessionLoad load;
    const auto stop = [&](int number, const QString& description) {
        SessionLoad failed;
        failed.path = path;
        failed.error = makeError(number, description);
        return failed;
    };

    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            load.path = path;
            load.found = false;
            return load;
        }
        return stop(SessionErrorNumber::FileAccess,
                    QCoreApplication::translate("twh::SessionFile", "The file cannot be opened: %1.")
                        .arg(errnoText(error)));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return stop(
            SessionErrorNumber::FileAccess,
            folder ? QCoreApplication::translate("twh::SessionFile", "This is a folder, not a session file.")
                   : QCoreApplication::translate("twh::SessionFile", "This is not a regular file."));
    }
    if (static_cast<unsigned long long>(st.st_size) > MaxSessionFileBytes) {
        ::close(fd);
        return stop(SessionErrorNumber::BadFormat, tooLargeText(static_cast<std::size_t>(st.st_size)));
    }

    // The size may be 0 for files that still have contents (/proc) or may change while we read:
    // read until the end, but never more than one byte past the bound.
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t used = 0;
    while (true) {
        if (used == bytes.size()) {
            if (bytes.size() > MaxSessionFileBytes)
                break;
            bytes.resize(std::min(bytes.size() * 2 + 4096, MaxSessionFileBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return stop(SessionErrorNumber::FileAccess,
                        QCoreApplication::translate("twh::SessionFile", "The file cannot be read: %1.")
                            .arg(errnoText(error)));
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(used);

    load = parseSession(bytes);
    load.path = path;
    return load;
}

} // namespace twh
