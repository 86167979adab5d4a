// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/clipboard.h"

namespace twh {

// The application's QClipboard. On X11 the text lives as long as the program does, unless the
// desktop runs a clipboard manager that takes it over.
class QtClipboard : public Clipboard {
public:
    void setText(const QString& text) override;
};

} // namespace twh
