#pragma once

// The twips helpers live beside the other window-system helpers, so that every window library
// (results_gui as well as ui) can use them.
#include "platform/gui/twips.h"
