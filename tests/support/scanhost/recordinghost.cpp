// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/scanhost/recordinghost.h"

namespace twh::testing {

void RecordingHost::processEvents()
{
    ++yields;
    yieldsWithText.push_back(m_textSinceYield);
    m_textSinceYield = false;
    if (cancelAtYield > 0 && yields == cancelAtYield)
        requestCancel();
}

void RecordingHost::setCaption(const QString& text)
{
    captions << text;
    m_textSinceYield = true;
}

void RecordingHost::setStatusText(const QString& text)
{
    statusTexts << text;
    m_textSinceYield = true;
    if (!cancelAtText.isEmpty() && text.contains(cancelAtText))
        requestCancel();
}

} // namespace twh::testing
