// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/exportfile.h"

#include "platform/wholefile.h"

namespace twh {

ExportOutcome writeExportFile(const std::string& path, std::string_view text)
{
    ExportOutcome outcome;
    if (std::optional<QString> reason = writeWholeFile(path, {text})) {
        outcome.status = ExportOutcome::Failed;
        outcome.reason = *reason;
        outcome.failedPath = path;
        return outcome;
    }
    outcome.status = ExportOutcome::Written;
    outcome.written.push_back(path);
    return outcome;
}

} // namespace twh
