// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/exportformat.h"

#include "results/csvexport.h"
#include "results/jsonexport.h"

#include <QCoreApplication>

namespace twh {

namespace {

class CsvFormat final : public ExportFormat {
public:
    QString dialogFilter() const override
    {
        return QCoreApplication::translate("twh::Export", "Comma Separated Values(CSV)|*.csv");
    }
    QString extension() const override { return QStringLiteral("csv"); }
    QString doneText() const override
    {
        return QCoreApplication::translate("twh::Export", "Successfully Completed!");
    }
    QString doneTitle() const override { return exportTitle(); }
    ExportOutcome write(const std::string& path, const ExportData& data, ScanHost& host) const override
    {
        return writeCsvExport(path, data.rows, host);
    }
};

class HtmlFormat final : public ExportFormat {
public:
    QString dialogFilter() const override
    {
        return QCoreApplication::translate("twh::Export", "Export Result HTML|*.htm");
    }
    QString extension() const override { return QStringLiteral("htm"); }
    QString doneText() const override
    {
        return QCoreApplication::translate("twh::Export", "List Exported Successful");
    }
    QString doneTitle() const override { return QCoreApplication::translate("twh::Export", "Success"); }
    ExportOutcome write(const std::string& path, const ExportData& data, ScanHost& host) const override
    {
        return writeHtmlExport(path, data.rows, data.header, host);
    }
};

// The groups of the scan, not the rows as sorted: the same document as twinhound-cli --json.
class JsonFormat final : public ExportFormat {
public:
    QString dialogFilter() const override
    {
        return QCoreApplication::translate("twh::Export", "JavaScript Object Notation(JSON)|*.json");
    }
    QString extension() const override { return QStringLiteral("json"); }
    QString doneText() const override
    {
        return QCoreApplication::translate("twh::Export", "Successfully Completed!");
    }
    QString doneTitle() const override { return exportTitle(); }
    ExportOutcome write(const std::string& path, const ExportData& data, ScanHost& host) const override
    {
        return writeJsonExport(path, data.set, host);
    }
};

} // namespace

const ExportFormat& csvExportFormat()
{
    static const CsvFormat format;
    return format;
}

const ExportFormat& htmlExportFormat()
{
    static const HtmlFormat format;
    return format;
}

const ExportFormat& jsonExportFormat()
{
    static const JsonFormat format;
    return format;
}

QString exportTitle()
{
    return QCoreApplication::translate("twh::Export", "Export Result");
}

} // namespace twh
