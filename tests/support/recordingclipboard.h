// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/clipboard.h"

#include <QStringList>

namespace twh {

// A Clipboard that keeps every text put on it, in order.
class RecordingClipboard : public Clipboard {
public:
    QStringList texts;

    void setText(const QString& text) override { texts << text; }
    QString text() const { return texts.isEmpty() ? QString() : texts.last(); }
};

} // namespace twh
