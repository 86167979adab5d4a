// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/exportcommands.h"

#include "platform/bytepath.h"
#include "results/csvexport.h"
#include "results/resultsetexport.h"

#include <QCoreApplication>

namespace twh {

namespace {

const char* const ExportTitleText = QT_TRANSLATE_NOOP("twh::Export", "Export Result");

QString exportTitle()
{
    return QCoreApplication::translate("twh::Export", ExportTitleText);
}

QString askForFile(Dialogs& dialogs, const QString& filter, const QString& extension)
{
    FileDialogRequest request;
    request.title = exportTitle();
    request.filter = filter;
    request.defaultExtension = extension;
    return dialogs.saveFile(request);
}

void showMessage(Dialogs& dialogs, const QString& text, const QString& title, MsgIcon icon)
{
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    dialogs.message(request);
}

ExportCommandResult reportFailure(const ExportOutcome& outcome, Dialogs& dialogs, ScanHost& host)
{
    host.setStatusText(QString());
    showMessage(dialogs, exportFailureText(outcome), exportTitle(), MsgIcon::Critical);
    return ExportCommandResult::Failed;
}

} // namespace

void ResultModelExportSource::readRow(std::int64_t position, ExportRow& row) const
{
    exportRowOf(m_model.results(), m_model.rowAt(static_cast<int>(position)), row);
}

void readVendorSettings(HtmlPageHeader& header, const SettingsStore& settings)
{
    header.vendorAddress = settings.get(SettingsStore::OptionsSection, WebAddressKey);
    header.vendorHost = settings.get(SettingsStore::OptionsSection, WebHostKey);
}

QString exportFailureText(const ExportOutcome& outcome)
{
    return QCoreApplication::translate("twh::Export",
                                       "The list could not be exported: \"%1\" cannot be written.\n%2")
        .arg(displayText(outcome.failedPath), outcome.reason);
}

ExportCommandResult exportCsvCommand(const ResultModel& model, Dialogs& dialogs, ScanHost& host)
{
    if (model.rowCount() == 0)
        return ExportCommandResult::NothingToExport;
    const QString path =
        askForFile(dialogs, QCoreApplication::translate("twh::Export", "Comma Separated Values(CSV)|*.csv"),
                   QStringLiteral("csv"));
    if (path.isEmpty())
        return ExportCommandResult::Cancelled;
    const ExportOutcome outcome = writeCsvExport(pathBytes(path), ResultModelExportSource(model), host);
    if (!outcome.ok())
        return reportFailure(outcome, dialogs, host);
    showMessage(dialogs, QCoreApplication::translate("twh::Export", "Successfully Completed!"), exportTitle(),
                MsgIcon::None);
    return ExportCommandResult::Written;
}

ExportCommandResult exportHtmlCommand(const ResultModel& model, const HtmlPageHeader& header,
                                      Dialogs& dialogs, ScanHost& host)
{
    if (model.rowCount() == 0)
        return ExportCommandResult::NothingToExport;
    const QString path =
        askForFile(dialogs, QCoreApplication::translate("twh::Export", "Export Result HTML|*.htm"),
                   QStringLiteral("htm"));
    if (path.isEmpty())
        return ExportCommandResult::Cancelled;
    const ExportOutcome outcome =
        writeHtmlExport(pathBytes(path), ResultModelExportSource(model), header, host);
    if (!outcome.ok())
        return reportFailure(outcome, dialogs, host);
    showMessage(dialogs, QCoreApplication::translate("twh::Export", "List Exported Successful"),
                QCoreApplication::translate("twh::Export", "Success"), MsgIcon::None);
    return ExportCommandResult::Written;
}

} // namespace twh
