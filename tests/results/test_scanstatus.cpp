// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/scanstatus.h"

#include <QStringList>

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

// A host that says where each step went.
class WhereHost : public StatusTextHost {
public:
    bool minimised = false;
    QStringList shown; // "panel: text" or "caption: text"
    void setStatusText(const QString& text) override { shown << QStringLiteral("panel: ") + text; }
    void setCaption(const QString& text) override { shown << QStringLiteral("caption: ") + text; }

protected:
    bool isMinimised() const override { return minimised; }
};

// The host decides where a step goes: while minimised the walk's and the comparisons' steps
// (minor ones too) go to the caption alone; otherwise, and for the sorting, the picture hashing
// and the loading, the panel shows the steps that are not minor.
TEST(ScanStatus, HostSendsStepsToPanelOrCaption)
{
    using Step = ScanStatus::Step;
    const struct {
        ScanStatus status;
        const char* normal;    // empty: nothing shown
        const char* minimised; // empty: nothing shown
    } cases[] = {
        {{Step::Walking, 7, 0, "/home/u/", "Pop/"},
         "panel: Scanning... /home/u/",
         "caption: Scanning... /ho.../Pop/"},
        {{Step::Sorting, 0, 0, {}, {}},
         "panel: Starting search engine, please wait...",
         "panel: Starting search engine, please wait..."},
        {{Step::ComparingContent, 17, 40, {}, {}},
         "panel: Searching for duplicates...(17/40) 42.5%",
         "caption: 42.5% (17/40)"},
        {{Step::ComparingNames, 17, 40, {}, {}},
         "panel: Searching for same name files...(17/40) 42.5%",
         "caption: 42.5% (17/40)"},
        {{Step::ComparingNames, 18, 40, {}, {}, true}, "", "caption: 45.0% (18/40)"},
        {{Step::HashingPictures, 17, 40, {}, {}},
         "panel: Searching for duplicates...(17/40) 42.5%",
         "panel: Searching for duplicates...(17/40) 42.5%"},
        {{Step::Loading, 0, 0, {}, {}},
         "panel: Loading Searched Result...",
         "panel: Loading Searched Result..."},
        {{Step::LoadingCount, 500, 1234, {}, {}},
         "panel: Loading Searched Result...(500/1234)",
         "panel: Loading Searched Result...(500/1234)"},
    };
    for (const auto& c : cases) {
        for (const bool minimised : {false, true}) {
            WhereHost host;
            host.minimised = minimised;
            host.setScanStatus(c.status);
            const QString expected = QString::fromUtf8(minimised ? c.minimised : c.normal);
            EXPECT_EQ(host.shown, expected.isEmpty() ? QStringList() : QStringList{expected})
                << static_cast<int>(c.status.step) << (minimised ? " minimised" : "");
        }
    }
}

// The elapsed and remaining time in status panel 5 and the progress bar's tooltip.
TEST(ScanStatus, DurationText)
{
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"},
                 {7, "00:00:07"},
                 {59, "00:00:59"},
                 {60, "00:01:00"},
                 {125, "00:02:05"},
                 {3599, "00:59:59"},
                 {3600, "1:0:00"},
                 {3720, "1:2:00"},
                 {3725, "1:2:05"},
                 {36000, "10:0:00"},
                 {360000 + 59 * 60 + 9, "100:59:09"},
                 {-5, "00:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(durationText(c.seconds).toStdString(), c.text) << c.seconds;
}

} // namespace
