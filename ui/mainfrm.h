// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/elapsedtimer.h"
#include "engine/scanhost.h"
#include "engine/scanrun.h"
#include "engine/searchoptions.h"
#include "engine/similarity.h"
#include "platform/clock.h"
#include "results/gui/resultview.h"
#include "results/keeprules.h"
#include "results/scanstatus.h"
#include "ui/mainactions.h"
#include "ui/statuspanel.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QRadioButton;
class QToolBar;

namespace twh {
class ScanProblemsFrm;
class MissingFilesFrm;
class DuplicateFoldersFrm;
} // namespace twh
class QToolButton;
class QTreeView;
class QWidget;

namespace twh {

class Clipboard;
class Dialogs;
class DigestCacheHandle;
class MainFrmCommandHost;
class PreviewController;
class Shell;
class ShellActions;
class ResultModel;
class SearchList;
class SearchLocations;
class SettingsStore;
class Sound;
struct SessionLoadPlan;

// The tag of chkProtect, which says whether unchecking the box was the user's own click (Direct:
// ask first) or the program setting it from a session (ThruFile: no question).
enum class ProtectTag { Direct, ThruFile };

// The program's main window: the toolbar, the location list with its Add and Remove buttons,
// the "Search Engine" frame with the method options and the two safety options, the result list
// RLV, the status bar and the two timers. It owns all state of a search and runs the Scan
// command on the window's thread, yielding to its event loop through the ScanHost it implements.
//
// Controls stand where their twips place them (ui/twips.h). The twips are converted at the
// screen's logical dpi, enlarged when the desktop's font is wider than the layout was drawn
// for, so that every caption fits (see layoutDpi()).
//
// The commands of the menus and the toolbar are public slots named after their menu entries
// (MScan_Click, MMarkAll_Click, ...); those whose behaviour lives elsewhere are in
// mainfrm_commands.cpp. Every menu entry is reachable by its name through actions().
class MainFrm : public QMainWindow, public StatusTextHost {
    Q_OBJECT
public:
    using ScanFunction = std::function<ScanOutcome(const SearchRequest&, ScanHost&)>;
    using UrlOpener = std::function<bool(const QUrl&)>;

    // Reads the three switches (viewer, recycle, digest cache) from `settings` and the default
    // session as it starts. `shell` and
    // `clipboard` carry the shell actions on the result list's rows. `clock` runs the window's
    // timers and its elapsed time; none is the system clock.
    MainFrm(Dialogs& dialogs, Sound& sound, SettingsStore& settings, Shell& shell, Clipboard& clipboard,
            Clock* clock = nullptr, QWidget* parent = nullptr);
    ~MainFrm() override;

    // The folder of the help page and the end-of-scan sound.
    void setDataFolder(const QString& folder) { m_dataFolder = folder; }
    QString dataFolder() const { return m_dataFolder; }
    QString helpFile() const;
    QString endSoundFile() const;
    // The session file named on the program's command line (bytes), loaded and scanned at the
    // first activation.
    void setCommandLineSession(const std::string& path) { m_commandLineSession = path; }
    // The engine's scan run; tests may hand in their own.
    void setScanFunction(ScanFunction scan) { m_scan = std::move(scan); }
    // The digest cache that scans use and Clear Digest Cache empties, handed in by main() (the
    // user's) or a test; null (the default): none, the scans read every file and Clear Digest
    // Cache has nothing to clear.
    void setDigestCache(DigestCacheHandle* cache) { m_digestCache = cache; }
    // Opens a file through the desktop (Help Topics); QDesktopServices by default.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    // A window rectangle `wanted` (the client area) brought into a screen's available `area`:
    // no larger than the area less the window frame `frame`, and moved inside it.
    static QRect fitIntoArea(const QRect& wanted, const QRect& area, const QMargins& frame);
    // The least size at which every fixed control and a few rows of the result list show.
    QSize contentMinimum() const;
    // The settings section that keeps the window's last place and size between runs
    // (keys Left, Top, Width, Height as decimal numbers, Maximized 0 or 1).
    static inline const QString WindowSection = QStringLiteral("Window");

    // Layout: twips to pixels at the window's effective dpi.
    qreal layoutDpi() const { return m_layoutDpi; }
    int px(int twips) const;

    // Search state.
    Method selectedMethod() const;
    void selectMethod(Method method);
    SearchOptions searchOptions() const;
    SearchRequest searchRequest() const;
    bool isScanning() const { return m_scanning; }
    // The tag of chkProtect; showSearch sets ThruFile while it sets the box from a session.
    ProtectTag protectTag() const { return m_protectTag; }
    void setProtectTag(ProtectTag tag) { m_protectTag = tag; }

    // The viewer switch and the recycle switch, shown as the images of toolbar buttons 11 and 12
    // and as the checks of MPicViewer and MSendToRecycleBin.
    bool viewerOn() const { return m_viewerOn; }
    bool recycleOn() const { return m_recycleOn; }
    void setViewerOn(bool on);
    void setRecycleOn(bool on);

    // Controls.
    QToolBar* Toolbar1() const { return m_Toolbar1; }
    // Toolbar button by its 1-based index; the separators 3 and 9 give their separator action.
    QAction* toolbarButton(int index) const;
    SearchList* searchList() const { return m_SearchList; }
    QToolButton* cmdAdd() const { return m_cmdAdd; }
    QToolButton* cmdRemove() const { return m_cmdRemove; }
    QGroupBox* Frame1() const { return m_Frame1; }
    QWidget* Frame2() const { return m_Frame2; }
    QCheckBox* chkProtect() const { return m_chkProtect; }
    QCheckBox* chkIncludeHidden() const { return m_chkIncludeHidden; }
    // Option1 "Byte to Byte" ... Option4 "Zero Size Files" by number.
    QRadioButton* option(int number) const { return m_Option[static_cast<std::size_t>(number)]; }
    ResultView* RLV() const { return m_RLV; }
    ResultModel* resultModel() const { return m_resultModel; }
    // The picture viewer and its switch.
    PreviewController* previewController() const { return m_preview; }
    // Status bar panel 1 to 5.
    StatusPanel* panel(int number) const { return m_panel[static_cast<std::size_t>(number)]; }
    QLabel* Picture1() const { return m_Picture1; }
    Timer* Timer1() const { return m_Timer1.get(); }
    Timer* Timer2() const { return m_Timer2.get(); }

    // The menus, their entries and the toolbar's buttons.
    const MainActions& actions() const { return m_actions; }

    // "Find Files Missing from Reference..." (mainfrm_missing.cpp).
    void MFindMissing_Click();
    // The open list of files missing from the reference, or null.
    MissingFilesFrm* missingFilesFrm() const;
    // Action > "Find Duplicate Folders...": the duplicate-folder search over the search
    // locations, its groups in a list of their own that removes whole folders
    // (mainfrm_folders.cpp).
    void MFindDuplicateFolders_Click();
    // The open list of duplicate folders, or null.
    DuplicateFoldersFrm* duplicateFoldersFrm() const;

    // What a session load asks of the window: New Session and the session's search shown, a
    // message, a scan.
    void carryOut(const SessionLoadPlan& plan);
    // Shows a search as a loaded session does (no protection question).
    void showSearch(const SearchRequest& request);

    // Switches the window between scanning (only Cancel available) and idle.
    void SetScanMode(bool busy);
    void EnableMenus(bool enable);

    // ScanHost: what the engine sees of the window while it runs. Where a step goes (the
    // caption while minimised, else status panel 1) is StatusTextHost's.
    void processEvents() override;
    bool isMinimised() const override;
    void setCaption(const QString& text) override;
    void setStatusText(const QString& text) override;
    void setProgress(const ScanProgress& progress) override;

    // The status bar's progress bar, shown during the comparison and the loading, with the
    // remaining time of the stage in its text.
    QProgressBar* progressBar() const { return m_progressBar; }

public slots:
    // The scan run (mainfrm_scan.cpp).
    void MScan_Click();
    // Action > "Find Similar Pictures...": asks for the Similarity, then runs the picture search
    // over the search locations as Scan runs a method.
    void MFindSimilarPictures_Click();
    void MCancel_Click();
    void Command1_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    // The window itself (mainfrm.cpp).
    void MClose_Click();
    void MHelpTopics_Click();
    void MAbout_Click();
    void chkProtect_Click();
    void Toolbar1_ButtonClick(int index);
    void cmdAdd_Click();
    void cmdRemove_Click();

    // Commands whose behaviour lives in other parts of the program (mainfrm_commands.cpp).
    void MNewSession_Click();
    void MLoadSession_Click();
    void MSaveSession_Click();
    void MHTML_Click();
    void MCSV_Click();
    void MJSON_Click();
    void MPicViewer_Click();
    void MSendToRecycleBin_Click();
    void MDigestCache_Click();
    void MClearDigestCache_Click();
    void MNone_Click();
    void MMarkAll_Click();
    void MMarkingSelected_Click();
    void mnuUnMarkSelected_Click();
    void MMarkFolder_Click();
    void MMarkAllDuplicates_Click();
    void MCopyMarkFiles_Click();
    void MMoveSelected_Click();
    void MDelete_Click();
    void MRename_Click();
    void MReplaceWithHardLink_Click();
    void MReplaceWithClone_Click();
    void MOpenFile_Click();
    void MOpenFolder_Click();
    void MCopyPath_Click();
    void MFileProperties_Click();
    // The list of what the last scan could not search or compare (mainfrm_scan.cpp).
    void MScanProblems_Click();

public:
    // What the last scan could not search or compare; empty before the first scan.
    const ScanProblems& scanProblems() const { return m_scanProblems; }
    // The open problems list, or null.
    ScanProblemsFrm* scanProblemsFrm() const;
    // Drops the last scan's problems with its results (New Session, a session loaded).
    void forgetScanProblems();

    // The group-wise marking commands after the Mark menu's own (mainfrm_groupmarking.cpp):
    // "Mark by Rule...", "Invert Marks in Groups", "Unmark Group".
    void MMarkByRule_Click();
    void MInvertMarksInGroups_Click();
    void MUnmarkGroup_Click();

protected:
    // The comparison's texts in status panel 1 without their percentage: the bar shows it.
    QString statusText(const ScanStatus& status) const override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // mainfrm.cpp
    void buildControls();
    void computeLayoutDpi();
    void placeControls();
    void fitResultColumns(int windowWidth);
    void reflowControls();
    // The width the toolbar takes with its buttons' captions under their icons.
    int toolbarWidthWithCaptions();
    void setToolbarStyle(Qt::ToolButtonStyle style);
    void Form_Resize();
    void showNameInCaption();
    // mainfrm_placement.cpp
    void applyOpeningGeometry();
    void placementEvent(QEvent* event);
    void watchScreen();
    void queueFit();
    void fitOnScreen();
    void storeGeometry();
    void geometryChanged();
    void Form_Activate();
    void Form_QueryUnload();
    void OptionClick(int number);
    void showSwitchState(int button, bool on);
    void dropDownMenu(QMenu* menu, int button);
    // mainfrm_menus.cpp
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void showMarkingMenusFor(Method method);
    // mainfrm_scan.cpp
    void applyPendingTexts();
    void showProtectedLocations(const std::vector<std::string>& locations);
    // A message with the information icon and an OK button.
    void showNote(const QString& title, const QString& text);
    void showProgress(const ScanProgress& progress);
    // A search's busy state: the window disabled for it, its clock and progress bar running.
    void startSearchClock();
    void stopSearchClock();
    // The end of a search that lists its own results (duplicate folders, files missing from the
    // reference): the status after it, and its problems the ones Scan Problems lists.
    void finishSideSearch(bool cancelled, ScanProblems problems);
    QString progressFormat(const QString& remaining) const; // the bar's text
    static constexpr int ProgressSteps = 1000000;
    static constexpr std::int64_t EstimateAfterSeconds = 2;
    // mainfrm_commands.cpp
    int currentRow() const;
    void refreshMarkedTotals();
    void connectShellActions();
    // mainfrm_results.cpp
    void connectResultList();
    // mainfrm_groupmarking.cpp
    void buildGroupMarkingMenu();
    void showGroupMarkingMenus(bool groups);

    Dialogs& m_dialogs;
    Sound& m_sound;
    SettingsStore& m_settings;
    Shell& m_shell;
    Clipboard& m_clipboard;
    Clock& m_clock;
    std::unique_ptr<ShellActions> m_shellActions;
    PreviewController* m_preview = nullptr;
    std::unique_ptr<MainFrmCommandHost> m_commandHost;
    QString m_dataFolder;
    std::string m_commandLineSession;
    ScanFunction m_scan;
    // The Scan command's run, with `scan` in the place of the engine's (mainfrm_scan.cpp).
    void runScanWith(const ScanFunction& scan);
    Similarity m_similarity = DefaultSimilarity; // the picture search's last setting
    DigestCacheHandle* m_digestCache = nullptr;
    UrlOpener m_openUrl;
    qreal m_layoutDpi = 96.0;
    // The "File Version" column's width as the window last fitted the columns (its drawn width
    // where they fit), which a search other than the picture search gives it back.
    int m_versionWidth = 0;

    bool m_scanning = false;
    ScanProblems m_scanProblems;
    QPointer<ScanProblemsFrm> m_scanProblemsFrm;
    bool m_activated = false;
    bool m_unloaded = false;
    ProtectTag m_protectTag = ProtectTag::Direct;
    bool m_viewerOn = true;
    bool m_recycleOn = true;
    QString m_pendingStatus; // null when nothing waits for the next yield
    QString m_pendingCaption;
    bool m_captionShowsProgress = false; // the scan's texts are in the caption, not the name
    ElapsedTimer m_elapsed;
    ElapsedTimer m_stageElapsed; // since the stage the progress bar shows began
    std::optional<ScanProgress> m_pendingProgress;
    std::optional<ScanProgress::Stage> m_progressStage;
    QProgressBar* m_progressBar = nullptr;

    QWidget* m_client = nullptr; // the client area below the menu bar, in twips
    QToolBar* m_Toolbar1 = nullptr;
    SearchList* m_SearchList = nullptr;
    SearchLocations* m_locations = nullptr;
    QToolButton* m_cmdAdd = nullptr;
    QToolButton* m_cmdRemove = nullptr;
    QGroupBox* m_Frame1 = nullptr;
    QWidget* m_Frame2 = nullptr;
    QCheckBox* m_chkProtect = nullptr;
    QCheckBox* m_chkIncludeHidden = nullptr;
    std::array<QRadioButton*, 5> m_Option{}; // 1-based
    QButtonGroup* m_optionGroup = nullptr;
    ResultView* m_RLV = nullptr;
    ResultModel* m_resultModel = nullptr;
    std::array<StatusPanel*, 6> m_panel{}; // 1-based
    QLabel* m_Picture1 = nullptr;
    std::unique_ptr<Timer> m_Timer1;
    std::unique_ptr<Timer> m_Timer2;
    std::unique_ptr<Timer> m_geometryTimer; // writes the place and size a moment after they change
    QSize m_openingSize;
    bool m_fitUntilFramed = true; // fitted again until the window manager's frame is known
    bool m_fitQueued = false;
    std::vector<QMetaObject::Connection> m_screenConnections;

    MainActions m_actions;
    KeepChoice m_lastKeepChoice; // what "Mark by Rule..." offers first: the last rule used
    QPointer<MissingFilesFrm> m_missingFilesFrm;
    QPointer<DuplicateFoldersFrm> m_duplicateFoldersFrm;
};

} // namespace twh
