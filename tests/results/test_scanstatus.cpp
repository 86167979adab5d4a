// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/scanstatus.h"

#include <gtest/gtest.h>

#include <string>

using namespace twh;

namespace {

// The texts of the status panels after a scan, exactly as the window and the command line show
// them (English: no translator is installed here).
TEST(ScanStatus, PanelTexts)
{
    const struct {
        QString text;
        const char* expected;
    } cases[] = {
        {finalStatusText(false), "Search Completed."},
        {finalStatusText(true), "Search Terminated."},
        {filesText(0), "Files : 0"},
        {filesText(1520), "Files : 1520"},
        {foldersText(0), "Folders : 0"},
        {duplicatesText(0), "Duplicates : 0"},
        {finalStatusText(false, 0), "Search Completed."},
        {finalStatusText(true, 1), "Search Terminated. 1 problem (Action, Scan Problems...)"},
        {finalStatusText(false, 2), "Search Completed. 2 problems (Action, Scan Problems...)"},
        {problemCountText(1), "1 file or folder could not be searched or compared"},
        {problemCountText(3), "3 files or folders could not be searched or compared"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text.toStdString(), c.expected);
}

} // namespace
