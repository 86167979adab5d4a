// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/report.h"

#include "cli/byteoutput.h"

#include "results/hardlinks.h"
#include "results/marking.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <numeric>
#include <span>
#include <string_view>

namespace twh {

namespace {

// The groups the report prints, their rows in loading order: the result's groups, or the
// zero-size listing as one group.
class ReportGroups {
public:
    ReportGroups(const ResultSet& results, bool zeroListing) : m_groups(results), m_zero(zeroListing)
    {
        if (m_zero) {
            m_all.resize(results.rows.size());
            std::iota(m_all.begin(), m_all.end(), 0u);
        }
    }
    std::size_t count() const { return m_zero ? (m_all.empty() ? 0 : 1) : m_groups.count(); }
    std::span<const std::uint32_t> operator[](std::size_t g) const
    {
        return m_zero ? std::span<const std::uint32_t>(m_all) : m_groups[g];
    }

private:
    GroupMembers m_groups;
    bool m_zero;
    std::vector<std::uint32_t> m_all;
};

// Per row: whether the report leaves it out (with omitKept: every file the plan does not
// remove, the kept ones and those of reference locations among them).
std::vector<bool> omittedRows(const ResultSet& results, const ReportOptions& options)
{
    std::vector<bool> omitted(results.rows.size(), options.omitKept);
    if (options.omitKept && !options.removed.empty() && !options.zeroListing)
        for (std::size_t r = 0; r < omitted.size(); ++r)
            omitted[r] = !options.removed[r];
    return omitted;
}

bool validUtf8(const std::string& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view utf8)
{
    std::string s = "\"";
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            s += "\\u00";
            s += hex[u >> 4];
            s += hex[u & 15];
        } else {
            s += c;
        }
    }
    return s + "\"";
}

std::string jsonPath(const std::string& path)
{
    if (validUtf8(path))
        return "\"path\": " + jsonString(path);
    const QByteArray bytes = QByteArray::fromStdString(path);
    const QByteArray shown = QString::fromUtf8(bytes).toUtf8();
    return "\"path\": " +
           jsonString(std::string_view(shown.constData(), static_cast<std::size_t>(shown.size()))) +
           ", \"path_base64\": \"" + bytes.toBase64().toStdString() + "\"";
}

// `kept`: 1 or 0 for the "keep" field, -1 for none; `refused`: the plan's reason, or null.
std::string jsonFile(const ResultSet& results, const ResultRow& row, int kept, const std::string* refused,
                     const PictureInfo* picture)
{
    std::string s = "{" + jsonPath(results.fullPath(row)) + ", \"size\": " + std::to_string(row.size);
    if (picture != nullptr)
        s += ", \"width\": " + std::to_string(picture->width) +
             ", \"height\": " + std::to_string(picture->height) +
             ", \"format\": " + jsonString(picture->format) +
             ", \"distance\": " + std::to_string(picture->distance) +
             ", \"byte_copy\": " + (picture->identical ? "true" : "false");
    if (row.stamp.known()) {
        std::int64_t seconds = row.stamp.mtimeNs / 1000000000;
        if (row.stamp.mtimeNs % 1000000000 < 0)
            --seconds; // the second the moment lies in, also before 1970
        s += ", \"mtime\": " + std::to_string(seconds) +
             ", \"mtime_ns\": " + std::to_string(row.stamp.mtimeNs);
        s += ", \"device\": " + std::to_string(row.stamp.identity.device) +
             ", \"inode\": " + std::to_string(row.stamp.identity.inode);
    } else if (row.hasTime) {
        s += ", \"mtime\": " + std::to_string(row.mtime);
    }
    if (kept >= 0)
        s += std::string(", \"keep\": ") + (kept ? "true" : "false");
    if (row.reference)
        s += ", \"reference\": true";
    if (refused != nullptr)
        s += ", \"refused\": " + jsonString(*refused);
    return s + "}";
}

} // namespace

ReportSummary summarize(const ResultSet& results, bool zeroListing, const std::vector<bool>& removed)
{
    ReportSummary summary;
    const ReportGroups groups(results, zeroListing);
    // Similar pictures free bytes only by the list of an explicit --not-copies plan.
    const bool copies = results.method != Method::SameName && (!results.similarPictures || !removed.empty());
    for (std::size_t g = 0; g < groups.count(); ++g) {
        const std::span<const std::uint32_t> members = groups[g];
        ++summary.groups;
        summary.files += members.size();
        if (!zeroListing && copies && removed.empty())
            summary.freeableBytes += HardLinks::freeableInGroup(results, members);
    }
    if (!zeroListing && copies && !removed.empty())
        summary.freeableBytes = HardLinks(results).freedBytes(results, removed);
    return summary;
}

void printList(std::FILE* out, const ResultSet& results, const ReportOptions& options)
{
    const char end = options.nul ? '\0' : '\n';
    const std::vector<bool> omitted = omittedRows(results, options);
    bool firstGroup = true;
    const ReportGroups groups(results, options.zeroListing);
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

void printJson(std::FILE* out, const ResultSet& results, const ReportOptions& options)
{
    const ReportSummary summary = summarize(results, options.zeroListing, options.removed);
    const std::vector<bool> omitted = omittedRows(results, options);
    const bool keepField = !options.removed.empty() && !options.zeroListing;
    writeBytes(out, "{\"summary\": {\"groups\": " + std::to_string(summary.groups) +
                        ", \"files\": " + std::to_string(summary.files) + ", \"freeable_bytes\": " +
                        std::to_string(summary.freeableBytes) + "},\n \"groups\": [");
    bool firstGroup = true;
    const ReportGroups groups(results, options.zeroListing);
    for (std::size_t g = 0; g < groups.count(); ++g) {
        const std::span<const std::uint32_t> members = groups[g];
        const ResultRow& head = results.rows[members.front()];
        writeBytes(out, std::string(firstGroup ? "\n" : ",\n") +
                            "  {\"group\": " + std::to_string(head.group) +
                            ", \"size\": " + std::to_string(head.size) + ", \"files\": [");
        firstGroup = false;
        bool firstFile = true;
        for (const std::uint32_t r : members) {
            if (omitted[r])
                continue;
            const int kept = keepField ? int(!options.removed[r]) : -1;
            const auto refused = options.refused.find(r);
            writeBytes(out, std::string(firstFile ? "\n" : ",\n") + "    " +
                                jsonFile(results, results.rows[r], kept,
                                         refused == options.refused.end() ? nullptr : &refused->second,
                                         options.pictures != nullptr ? &(*options.pictures)[r] : nullptr));
            firstFile = false;
        }
        writeBytes(out, "]}");
    }
    writeBytes(out, "]}\n");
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
