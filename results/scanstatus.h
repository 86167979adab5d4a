// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/scanhost.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace twh {

// The status texts the window shows when a scan ends.

// Panel 1: "Search Completed." or, after a cancel, "Search Terminated.".
QString finalStatusText(bool cancelled);
// Panels 3, 4 and 2: "Files : 1520", "Folders : 12", "Duplicates : 3".
QString filesText(std::int64_t filesFound);
QString foldersText(std::int64_t foldersFound);
QString duplicatesText(std::int64_t duplicateCount);

// "1 file or folder could not be searched or compared", "3 files or folders ...".
QString problemCountText(std::size_t count);
// Panel 1 after a scan that left problems: the final text, the count, and where to see them
// ("Search Completed. 2 problems (Action, Scan Problems...)").
QString finalStatusText(bool cancelled, std::size_t problemCount);
// The message about locations that lie wholly inside a protected system folder.
QString protectedLocationsText(const std::vector<std::string>& locations);
// The message about searched locations that lie wholly inside reference locations
// (engine/insidereference.h).
QString insideReferenceText(const std::vector<std::string>& locations);

// The texts of a running scan.

// A duration as the status panel shows the elapsed and remaining time of a scan:
// s < 60: "00:00:ss"; s < 3600: "00:mm:ss"; else "h:m:ss" with the hours and minutes unpadded
// (3725 gives 1:2:05). A negative duration shows as 00:00:00.
QString durationText(std::int64_t seconds);

// 100 / total x done rounded to one decimal, halves away from zero: "42.5". Empty for total 0.
QString progressPercent(std::int64_t done, std::int64_t total);

// Status panel 1 during a scan: "Scanning... /home/u/Music/" (the folder that holds the
// sub-folder just finished), "Starting search engine, please wait...",
// "Searching for duplicates...(17/40) 42.5%" (also the picture search's hashing),
// "Searching for same name files...(17/40) 42.5%", "Loading Searched Result..." and
// "Loading Searched Result...(500/1234)".
QString scanStatusText(const ScanStatus& status);
// The same beside a progress bar that shows the stage's share: the comparison steps give their
// counts without a second percentage.
QString scanStatusTextBesideBar(const ScanStatus& status);
// The caption while the window is minimised: "Scanning... " + the first 3 characters of the
// folder + ".../" + the sub-folder's name ("Scanning... /ho.../Pop/") for the walk,
// "42.5% (17/40)" for the comparison stages.
QString scanStatusCaption(const ScanStatus& status);

// A host that shows the scan's steps as the texts above, through setStatusText and setCaption.
// It decides where a step goes: while the window is minimised the walk's and the two comparison
// stages' steps go to the caption alone, every one of them; else, and for the other steps,
// status panel 1 shows those that are not minor.
class StatusTextHost : public ScanHost {
public:
    void setScanStatus(const ScanStatus& status) override;

protected:
    // Whether the window is minimised; a host without a window never is.
    virtual bool isMinimised() const { return false; }
    // The text of status panel 1 for a step: scanStatusText by default.
    virtual QString statusText(const ScanStatus& status) const { return scanStatusText(status); }
};

} // namespace twh
