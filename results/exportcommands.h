// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's export commands without their widgets, for File > Export > "Export in HTML",
// "Export in CSV" and "Export in JSON", which the toolbar's Export button drops down too:
//
//   void MainFrm::MCSV_Click()  { exportCsvCommand(*m_resultModel, m_dialogs, *m_commandHost); }
//   void MainFrm::MHTML_Click()
//   {
//       HtmlPageHeader header;
//       header.filesPanel = <status panel 3 text>;       // "Files : 1234"
//       header.duplicatesPanel = <status panel 2 text>;  // "Duplicates : 56"
//       readVendorSettings(header, m_settings);        // empty by default
//       exportHtmlCommand(*m_resultModel, header, m_dialogs, *m_commandHost);
//   }
//
// Each command does nothing on an empty list; asks for the file with the save dialog (title
// "Export Result"; the format's filter, "Comma Separated Values(CSV)|*.csv", "Export Result
// HTML|*.htm" or "JavaScript Object Notation(JSON)|*.json") and stops when it is cancelled;
// writes the rows in display order (JSON: the groups in loading order, as twinhound-cli --json
// prints them); then shows "Successfully Completed!" (CSV and JSON, title "Export Result") or
// sets status panel 1 to and shows "List Exported Successful" (HTML, title "Success"), an OK
// button and no icon. A file that cannot be written is reported instead, with its path and the
// system's reason (title "Export Result", critical icon), and status panel 1 is cleared.
//
// The commands yield through `host` while they write, so the window repaints and shows the
// HTML export's "Exporting 1000/2500 Please wait...". The model must not change meanwhile: the
// host's processEvents() should let no user input through (QEventLoop::ExcludeUserInputEvents).

#include "engine/scanhost.h"
#include "platform/dialogs.h"
#include "results/exportformat.h"
#include "results/exporttypes.h"
#include "results/htmlexport.h"
#include "results/resultmodel.h"
#include "session/settingsstore.h"

namespace twh {

// The result list's rows in display order, with the texts it shows.
class ResultModelExportSource : public ExportSource {
public:
    explicit ResultModelExportSource(const ResultModel& model) : m_model(model) {}
    std::int64_t rowCount() const override { return m_model.rowCount(); }
    void readRow(std::int64_t position, ExportRow& row) const override;

private:
    const ResultModel& m_model;
};

enum class ExportCommandResult { NothingToExport, Cancelled, Written, Failed };

// The export command of `format`; `header` is read by HTML only.
ExportCommandResult exportCommand(const ExportFormat& format, const ResultModel& model,
                                  const HtmlPageHeader& header, Dialogs& dialogs, ScanHost& host);

ExportCommandResult exportCsvCommand(const ResultModel& model, Dialogs& dialogs, ScanHost& host);
ExportCommandResult exportHtmlCommand(const ResultModel& model, const HtmlPageHeader& header,
                                      Dialogs& dialogs, ScanHost& host);

// The web address and host name of the HTML page header, from section "Options", keys
// "WebAddress" and "WebHost" of the settings store; left empty where they are not set. The
// window and the command-line program both read them, so their pages are the same.
inline const QString WebAddressKey = QStringLiteral("WebAddress");
inline const QString WebHostKey = QStringLiteral("WebHost");
void readVendorSettings(HtmlPageHeader& header, const SettingsStore& settings);

// The message of an export that failed.
QString exportFailureText(const ExportOutcome& outcome);

} // namespace twh
