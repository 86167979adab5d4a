// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

class QAction;
class QMenu;

namespace twh {

// The main window's menus, their entries and the toolbar's buttons, each named after its menu
// entry. MainFrm makes them (mainfrm_menus.cpp, mainfrm_groupmarking.cpp) and Qt's parents own
// them; the window's own members are its state, and a test reaches an entry through
// MainFrm::actions().
struct MainActions {
    QMenu* MnuFile = nullptr;
    QMenu* MExport = nullptr;
    QMenu* MAction = nullptr;
    QMenu* MMark = nullptr;
    QMenu* MHelp = nullptr;

    // File
    QAction* MScan = nullptr;
    QAction* MCancel = nullptr;
    QAction* MNewSession = nullptr;
    QAction* MLoadSession = nullptr;
    QAction* MSaveSession = nullptr;
    QAction* MHTML = nullptr;
    QAction* MCSV = nullptr;
    QAction* MJSON = nullptr;
    QAction* MPicViewer = nullptr;
    QAction* MSendToRecycleBin = nullptr;
    QAction* MDigestCache = nullptr;
    QAction* MClearDigestCache = nullptr;
    QAction* MClose = nullptr;

    // Action > Mark: the separators are shown and hidden with the entries they part.
    QAction* MNone = nullptr;
    QAction* MMarkAll = nullptr;
    QAction* MarkSep1 = nullptr;
    QAction* MMarkingSelected = nullptr;
    QAction* mnuUnMarkSelected = nullptr;
    QAction* MarkSep2 = nullptr;
    QAction* MMarkFolder = nullptr;
    QAction* MMarkAllDuplicates = nullptr;
    QAction* MarkSep3 = nullptr;
    QAction* MMarkByRule = nullptr;
    QAction* MInvertMarksInGroups = nullptr;
    QAction* MUnmarkGroup = nullptr;

    // Action
    QAction* MCopyMarkFiles = nullptr;
    QAction* MMoveSelected = nullptr;
    QAction* MDelete = nullptr;
    QAction* MRename = nullptr;
    QAction* MReplaceWithHardLink = nullptr;
    QAction* MReplaceWithClone = nullptr;
    QAction* MOpenFile = nullptr;
    QAction* MOpenFolder = nullptr;
    QAction* MCopyPath = nullptr;
    QAction* MFileProperties = nullptr;
    // "Scan Problems...": enabled when the last scan left problems.
    QAction* MScanProblems = nullptr;
    // "Find Files Missing from Reference...": the searched files with no copy in a reference
    // location, in a list of their own (mainfrm_missing.cpp).
    QAction* MFindMissing = nullptr;
    QAction* MFindSimilarPictures = nullptr;
    // "Find Duplicate Folders...": groups of folders of equal content (mainfrm_folders.cpp).
    QAction* MFindDuplicateFolders = nullptr;

    // Help
    QAction* MHelpTopics = nullptr;
    QAction* MAbout = nullptr;

    // Toolbar1's buttons by their 1-based index; 3 and 9 are separators.
    std::array<QAction*, 13> toolButton{};
};

} // namespace twh
