// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/csvexport.h"

#include "engine/appendstring.h"
#include "results/exportfile.h"

namespace twh {

namespace {

bool needsQuotes(std::string_view field)
{
    for (const char c : field)
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

} // namespace

void appendCsvField(std::string& out, std::string_view field)
{
    if (!needsQuotes(field)) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

namespace {

void buildCsv(const ExportSource& rows, ScanHost& host, AppendString& builder)
{
    Yielder yielder(host);
    builder.AddToString("File Name,Size(Bytes),Last Modified,Version,Grp#,Path\r\n");
    ExportRow row;
    std::string line;
    const std::int64_t count = rows.rowCount();
    for (std::int64_t i = 0; i < count; ++i) {
        rows.readRow(i, row);
        line.clear();
        appendCsvField(line, row.name);
        line.push_back(',');
        appendCsvField(line, row.size);
        line.push_back(',');
        appendCsvField(line, row.modified);
        line.push_back(',');
        appendCsvField(line, row.version);
        line.push_back(',');
        appendCsvField(line, row.group);
        line.push_back(',');
        appendCsvField(line, row.path);
        line.append("\r\n");
        builder.AddToString(line);
        yielder.yield();
    }
    // The single write of the file ends with one more line end: the empty last line.
    builder.AddToString("\r\n");
}

} // namespace

std::string csvExportText(const ExportSource& rows, ScanHost& host)
{
    AppendString builder;
    buildCsv(rows, host, builder);
    return builder.ReturnString();
}

ExportOutcome writeCsvExport(const std::string& path, const ExportSource& rows, ScanHost& host)
{
    if (rows.rowCount() == 0)
        return {};
    AppendString builder;
    buildCsv(rows, host, builder);
    return writeExportFile(path, builder.ReturnString());
}

} // namespace twh
