// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace twh {

// The desktop's handlers for one file, by its byte path: open it with the program the desktop
// associates with its type, show it selected in the file manager, show its properties. The
// real implementation is DesktopShell (platform/desktopshell.h) over the desktop's services;
// tests use RecordingShell (tests/support).
class Shell {
public:
    enum class OpenResult {
        Opened,        // handed to the desktop's handler (which may still fail on its own)
        NoAssociation, // the desktop knows no program for the file's type
        Failed         // anything else: no such file, no launcher, no desktop
    };

    virtual ~Shell() = default;

    virtual OpenResult openFile(const std::string& path) = 0;
    // Shows the file's folder in the file manager with the file selected, or at least the
    // folder. False when nothing could be shown.
    virtual bool revealFile(const std::string& path) = 0;
    // Shows the file's properties. False when nothing could be shown.
    virtual bool showProperties(const std::string& path) = 0;
};

} // namespace twh
