// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/progressline.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace twh {
namespace {

TEST(ProgressLine, EachStepSaysWhatItCounts)
{
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(walkProgressLine(12345, "/home/u/Music/").toStdString(),
              "Walking: 12345 files found, in /home/u/Music/");
    EXPECT_EQ(walkProgressLine(0, "").toStdString(), "Walking: 0 files found");
    EXPECT_EQ(compareProgressLine(1288490189, 3650722202, true, std::nullopt).toStdString(),
              "Comparing: 1.20 GB of 3.40 GB, 35.3 %");
    EXPECT_EQ(compareProgressLine(17, 40, false, 72).toStdString(),
              "Comparing names: 17 of 40, 42.5 %, 00:01:12 left");
    EXPECT_EQ(loadProgressLine(500, 1234).toStdString(), "Loading results: 500 of 1234");
}

TEST(ProgressLine, TimeLeftGoesByThePaceSoFar)
{
    EXPECT_EQ(secondsLeft(25, 100, 10000), 30);
    EXPECT_EQ(secondsLeft(100, 100, 10000), 0);
    EXPECT_EQ(secondsLeft(0, 100, 10000), std::nullopt); // nothing done yet
    EXPECT_EQ(secondsLeft(50, 100, 999), std::nullopt);  // too soon for a pace
    EXPECT_EQ(secondsLeft(1, 4'000'000'000'000'000'000, 2000), 7'999'999'999'999'999'998); // no overflow
}

TEST(ProgressLine, ALongLineIsCutInTheMiddle)
{
    const QString line = walkProgressLine(7, "/" + std::string(200, 'a') + "/last/");
    const QString fitted = fitLine(line, 79);
    EXPECT_EQ(fitted.size(), 79);
    EXPECT_TRUE(fitted.startsWith("Walking: 7 files found, in /aa...")) << fitted.toStdString();
    EXPECT_TRUE(fitted.endsWith("aaa/last/"));
    EXPECT_EQ(fitLine("short", 79), QString("short"));
}

} // namespace
} // namespace twh
