// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/resultsetexport.h"

namespace twh {

namespace {

void setUtf8(std::string& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

void exportRowOf(const ResultSet& set, const ResultRow& row, ExportRow& out)
{
    setUtf8(out.name, cellText(set, row, ColName));
    setUtf8(out.size, cellText(set, row, ColSize));
    setUtf8(out.modified, cellText(set, row, ColModified));
    setUtf8(out.version, cellText(set, row, ColVersion));
    setUtf8(out.group, cellText(set, row, ColGroup));
    setUtf8(out.path, cellText(set, row, ColPath));
}

void ResultSetExportSource::readRow(std::int64_t position, ExportRow& row) const
{
    exportRowOf(m_set, m_set.rows[static_cast<std::size_t>(position)], row);
}

ExportOutcome exportResults(const ResultSet& set, const ExportFormat& format, const std::string& path,
                            const HtmlPageHeader& header, ScanHost& host)
{
    const ResultSetExportSource rows(set);
    return format.write(path, ExportData{set, rows, header}, host);
}

} // namespace twh
