// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace twh {

// The system clipboard, as far as the program writes to it. The real implementation is
// QtClipboard (platform/gui/qtclipboard.h); tests use RecordingClipboard
// (tests/support).
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Clears the clipboard, then puts `text` on it as plain text.
    virtual void setText(const QString& text) = 0;
};

} // namespace twh
