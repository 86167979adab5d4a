// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/exportcommands.h"

#include "platform/bytepath.h"
#include "results/resultsetexport.h"

#include <QCoreApplication>

namespace twh {

namespace {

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

ExportCommandResult exportCommand(const ExportFormat& format, const ResultModel& model,
                                  const HtmlPageHeader& header, Dialogs& dialogs, ScanHost& host)
{
    if (model.rowCount() == 0)
        return ExportCommandResult::NothingToExport;
    const QString path = askForFile(dialogs, format.dialogFilter(), format.extension());
    if (path.isEmpty())
        return ExportCommandResult::Cancelled;
    const ResultModelExportSource rows(model);
    const ExportOutcome outcome =
        format.write(pathBytes(path), ExportData{model.results(), rows, header}, host);
    if (!outcome.ok())
        return reportFailure(outcome, dialogs, host);
    showMessage(dialogs, format.doneText(), format.doneTitle(), MsgIcon::None);
    return ExportCommandResult::Written;
}

ExportCommandResult exportCsvCommand(const ResultModel& model, Dialogs& dialogs, ScanHost& host)
{
    return exportCommand(csvExportFormat(), model, {}, dialogs, host);
}

ExportCommandResult exportHtmlCommand(const ResultModel& model, const HtmlPageHeader& header,
                                      Dialogs& dialogs, ScanHost& host)
{
    return exportCommand(htmlExportFormat(), model, header, dialogs, host);
}

} // namespace twh
