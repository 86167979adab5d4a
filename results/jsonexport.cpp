// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/jsonexport.h"

#include "engine/appendstring.h"
#include "results/exportfile.h"
#include "results/reportgroups.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <span>

namespace twh {

namespace {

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
std::string jsonFile(const ResultSet& results, const ResultRow& row, int kept, const std::string* refused)
{
    const PictureInfo* picture =
        row.picture != 0 && results.pictures && row.picture <= results.pictures->size()
            ? &(*results.pictures)[row.picture - 1]
            : nullptr;
    std::string s = "{" + jsonPath(results.fullPath(row)) + ", \"size\": " + std::to_string(row.size);
    if (picture != nullptr)
        s += ", \"width\": " + std::to_string(picture->width) +
             ", \"height\": " + std::to_string(picture->height) +
             ", \"format\": " + jsonString(picture->format) +
             ", \"distance\": " + std::to_string(picture->distance) +
             ", \"byte_copy\": " + (picture->identical ? "true" : "false");
    if (row.stamp.known()) {
        s += ", \"mtime\": " + std::to_string(row.stamp.mtimeSeconds()) +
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

void writeJsonReport(const ResultSet& results, const ReportPlan& plan, ScanHost& host,
                     const std::function<void(std::string_view)>& out)
{
    const ReportSummary summary = summarize(results, plan.zeroListing, plan.removed);
    const std::vector<bool> omitted = omittedRows(results, plan);
    const bool keepField = !plan.removed.empty() && !plan.zeroListing;
    out("{\"summary\": {\"groups\": " + std::to_string(summary.groups) +
        ", \"files\": " + std::to_string(summary.files) +
        ", \"freeable_bytes\": " + std::to_string(summary.freeableBytes) + "},\n \"groups\": [");
    bool firstGroup = true;
    const ReportGroups groups(results, plan.zeroListing);
    Yielder yielder(host);
    for (std::size_t g = 0; g < groups.count(); ++g) {
        yielder.yield();
        const std::span<const std::uint32_t> members = groups[g];
        const ResultRow& head = results.rows[members.front()];
        out(std::string(firstGroup ? "\n" : ",\n") + "  {\"group\": " + std::to_string(head.group) +
            ", \"size\": " + std::to_string(head.size) + ", \"files\": [");
        firstGroup = false;
        bool firstFile = true;
        for (const std::uint32_t r : members) {
            if (omitted[r])
                continue;
            const int kept = keepField ? int(!plan.removed[r]) : -1;
            const auto refused = plan.refused.find(r);
            out(std::string(firstFile ? "\n" : ",\n") + "    " +
                jsonFile(results, results.rows[r], kept,
                         refused == plan.refused.end() ? nullptr : &refused->second));
            firstFile = false;
        }
        out("]}");
    }
    out("]}\n");
}

ExportOutcome writeJsonExport(const std::string& path, const ResultSet& results, ScanHost& host)
{
    if (results.rows.empty())
        return {};
    ReportPlan plan;
    plan.zeroListing = isZeroSizeListing(results);
    AppendString text;
    writeJsonReport(results, plan, host, [&](std::string_view piece) { text.AddToString(piece); });
    return writeExportFile(path, text.ReturnString());
}

} // namespace twh
