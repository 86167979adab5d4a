// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string>

namespace twh {

// Where the default session lives: "default.twh" in Twinhound's per-user config folder
// ($XDG_CONFIG_HOME/Twinhound, usually ~/.config/Twinhound, beside the settings file). It is
// read at start-up and written at exit under this one name. Independent of the application and
// organisation names set on QCoreApplication.

// The config folder itself; it may not exist yet (saveDefaultSessionAtExit creates it).
QString twinhoundConfigFolder();

// The default session file, as bytes for LoadSession/SaveSession.
std::string defaultSessionPath();

} // namespace twh
