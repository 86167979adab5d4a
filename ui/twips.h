// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The twips helpers live beside the other window-system helpers, so that every window library
// (results_gui as well as ui) can use them.
#include "platform/gui/twips.h"
