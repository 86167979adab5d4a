// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace twh {

// Makes a start that fails before the window opens (no display could be opened, no platform
// plugin: Qt ends the program with a fatal message) say why where a program launched from the
// desktop's menu is seen: besides stderr, the reason goes to the system journal (logger) and,
// where a notification service runs, to a desktop notification (notify-send). Qt's first
// warnings about the platforms it tried are given with the reason. Install before the
// QApplication is made.
void installStartupReport();

} // namespace twh
