// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/desktopshell.h"

namespace twh {

// The services of a running desktop for DesktopShell: QDesktopServices::openUrl (xdg-open),
// the file manager's org.freedesktop.FileManager1 on the session bus, and our own
// PropertiesDialog when no file manager answers.
DesktopShell::Services desktopServices();

// Calls FileManager1's `method` with file URLs, asynchronously; `done(false)` when there is
// no session bus or the call comes back with an error.
void fileManagerCall(const QString& method, const QStringList& uris, std::function<void(bool)> done);

// Shows a PropertiesDialog for `path` that deletes itself when closed.
bool showOwnProperties(const std::string& path);

} // namespace twh
