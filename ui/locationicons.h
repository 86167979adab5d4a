// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/searchoptions.h"

#include <QIcon>

namespace twh {

// The small pictures of the location list and of the picture buttons beside it and in the
// location dialog, drawn in code so they stay sharp at 16 x 16 and at twice that on a
// high-dpi screen.
class LocationIcons {
public:
    // The picture of a location's kind: image 15 (a searched folder: folder with a magnifying
    // glass), image 16 (an excluded folder: greyed folder with a red no-entry sign) or image 17
    // (a reference folder).
    static QIcon location(LocationKind kind);
    static QIcon searchedFolder();
    static QIcon excludedFolder();
    // Image 17: a reference folder, searched but never changed (folder with a padlock).
    static QIcon referenceFolder();

    // The picture buttons: add (a green plus), remove (a red minus), browse (an open folder).
    static QIcon add();
    static QIcon remove();
    static QIcon browse();
};

} // namespace twh
