// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/mainfrm.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/sound.h"
#include "results/exportcommands.h"
#include "results/gui/fileinfofrm.h"
#include "results/gui/previewcontroller.h"
#include "results/gui/resultview.h"
#include "results/resultcolumns.h"
#include "results/resultmodel.h"
#include "results/shellactions.h"
#include "results/toolbardispatch.h"
#include "session/sessioncommands.h"
#include "session/settingsstore.h"
#include "ui/aboutfrm.h"
#include "ui/mainfrmcommandhost.h"
#include "ui/mainfrmimages.h"
#include "ui/searchlist.h"
#include "ui/searchlocations.h"
#include "ui/statuspanel.h"
#include "ui/twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <array>

namespace twh {

namespace {

const QString Caption = QStringLiteral("Twinhound");

// Places of the fixed controls, in twips: left, top, width, height. Tops count from the top of
// the client area below the menu bar, which the toolbar shares with the banner.
struct TwipsRect {
    int left, top, width, height;
};
constexpr int ToolbarHeight = 570;
constexpr TwipsRect SearchListPlace{0, 675, 5490, 1380};
constexpr TwipsRect cmdAddPlace{5475, 690, 315, 315};
constexpr TwipsRect cmdRemovePlace{5475, 1020, 315, 315};
constexpr TwipsRect Frame1Place{5955, 615, 5850, 1425};
constexpr TwipsRect Frame2Place{90, 210, 3420, 1170}; // in Frame1
constexpr int CheckLeft = 2940;                       // in Frame1
constexpr int chkProtectTop = 180;
constexpr int chkIncludeHiddenTop = 465;
constexpr int OptionLeft = 60;                               // in Frame2
constexpr std::array<int, 5> OptionTop{0, 585, 870, 0, 285}; // by option number, 1-based
constexpr TwipsRect Picture1Place{8880, 60, 2940, 585};
constexpr int RLVLeft = 15;
constexpr int RLVTop = 2205;
constexpr int RLVHeightAllowance = 3300; // the list is the outer height less this
constexpr int RLVWidthAllowance = 200;
constexpr int StatusBarHeight = 330;

const std::array<const char*, 5> OptionCaption{
    "", QT_TRANSLATE_NOOP("twh::MainFrm", "Byte to Byte"),
    QT_TRANSLATE_NOOP("twh::MainFrm", "Cyclic Redundancy Check (CRC32)"),
    QT_TRANSLATE_NOOP("twh::MainFrm", "Same Name Files"),
    QT_TRANSLATE_NOOP("twh::MainFrm", "Zero Size Files")};

QRect rectOf(const MainFrm& frm, const TwipsRect& r)
{
    return QRect(frm.px(r.left), frm.px(r.top), frm.px(r.width), frm.px(r.height));
}

QSize boldHint(QWidget* w)
{
    QFont bold = w->font();
    bold.setBold(true);
    const QFont plain = w->font();
    w->setFont(bold);
    const QSize hint = w->sizeHint();
    w->setFont(plain);
    return hint;
}

} // namespace

MainFrm::MainFrm(Dialogs& dialogs, Sound& sound, SettingsStore& settings, Shell& shell, Clipboard& clipboard,
                 Clock* clock, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_sound(sound), m_settings(settings), m_shell(shell),
      m_clipboard(clipboard), m_clock(clock ? *clock : SystemClock::instance()),
      m_scan([this](const SearchRequest& request, ScanHost& host) {
          return runScan(request, host, m_digestCache);
      }),
      m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      m_elapsed([this] { return m_clock.nowMs() / 1000; }),
      m_stageElapsed([this] { return m_clock.nowMs() / 1000; })
{
    showNameInCaption();
    buildControls();
    buildMenus();
    buildToolbar();
    buildStatusBar();
    computeLayoutDpi();
    placeControls();
    applyOpeningGeometry();
    fitResultColumns(width());

    m_commandHost = std::make_unique<MainFrmCommandHost>(m_panel[1]);
    m_shellActions = std::make_unique<ShellActions>(m_shell, m_clipboard, m_dialogs);
    m_preview = new PreviewController(this, m_RLV, m_dialogs, m_settings, this);
    connectShellActions();

    SetScanMode(false);
    setViewerOn(m_settings.viewerOn());
    setRecycleOn(m_settings.recycleOn());
    m_actions.MDigestCache->setChecked(m_settings.digestCache());
    carryOut(loadDefaultSessionAtStartUp());
    // The state of a new session: the counts appear after the first scan.
    for (int p = 2; p <= 4; ++p)
        m_panel[static_cast<std::size_t>(p)]->setVisible(false);
}

MainFrm::~MainFrm() = default;

int MainFrm::px(int twips) const
{
    return twipsToPixels(twips, m_layoutDpi);
}

QString MainFrm::helpFile() const
{
    return QDir(m_dataFolder).filePath(QStringLiteral("help.html"));
}

QString MainFrm::endSoundFile() const
{
    return QDir(m_dataFolder).filePath(QStringLiteral("end.wav"));
}

void MainFrm::buildControls()
{
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    m_client->installEventFilter(this);

    m_Toolbar1 = new QToolBar(QStringLiteral("Toolbar1"), m_client);
    m_Toolbar1->setMovable(false);
    m_Toolbar1->setFloatable(false);
    m_Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_Toolbar1->setIconSize(QSize(16, 16));

    m_Picture1 = new QLabel(m_client);
    m_Picture1->setAlignment(Qt::AlignCenter);

    m_SearchList = new SearchList(m_client);

    // The buttons get their pictures from SearchLocations, which does their work.
    m_cmdAdd = new QToolButton(m_client);
    m_cmdAdd->setToolTip(tr("Add a search location"));
    m_cmdRemove = new QToolButton(m_client);
    m_cmdRemove->setToolTip(tr("Remove the selected location"));
    m_cmdAdd->setAccessibleName(m_cmdAdd->toolTip());
    m_cmdRemove->setAccessibleName(m_cmdRemove->toolTip());
    m_locations = new SearchLocations(m_SearchList, m_cmdAdd, m_cmdRemove, m_dialogs, m_settings, this);
    connect(m_cmdAdd, &QToolButton::clicked, this, &MainFrm::cmdAdd_Click);
    connect(m_cmdRemove, &QToolButton::clicked, this, &MainFrm::cmdRemove_Click);

    m_Frame1 = new QGroupBox(tr("Search Engine"), m_client);
    m_Frame2 = new QWidget(m_Frame1);
    m_optionGroup = new QButtonGroup(this);
    for (int n = 1; n <= 4; ++n) {
        auto* option = new QRadioButton(tr(OptionCaption[static_cast<std::size_t>(n)]), m_Frame2);
        option->setObjectName(QStringLiteral("Option%1").arg(n));
        m_optionGroup->addButton(option, n);
        m_Option[static_cast<std::size_t>(n)] = option;
        connect(option, &QRadioButton::toggled, this, [this, n](bool on) {
            if (on)
                OptionClick(n);
        });
    }
    m_chkProtect = new QCheckBox(tr("Protect Windows Folders"), m_Frame1);
    m_chkProtect->setChecked(true);
    connect(m_chkProtect, &QCheckBox::toggled, this, &MainFrm::chkProtect_Click);
    m_chkIncludeHidden = new QCheckBox(tr("Include Hidden Folders and Files"), m_Frame1);
    m_Option[1]->setChecked(true);

    m_resultModel = new ResultModel(this);
    m_RLV = new ResultView(m_client);
    m_RLV->setModel(m_resultModel);
    m_RLV->setAccessibleName(tr("Results"));
    // A million rows paint in a tenth of a second only with uniform heights.
    m_RLV->setUniformRowHeights(true);
    m_RLV->setRootIsDecorated(false);
    m_RLV->setItemsExpandable(false);
    m_RLV->setAllColumnsShowFocus(true);
    m_RLV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_RLV->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_RLV->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_RLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_RLV->header()->setStretchLastSection(false);
    m_RLV->header()->setSectionsMovable(false);
    connectResultList();

    m_Timer1 = m_clock.makeTimer(1000, false, [this] { Timer1_Timer(); });
    m_Timer2 = m_clock.makeTimer(500, false, [this] { Timer2_Timer(); });

    // Command1: the window's cancel button, pressed by Esc.
    auto* command1 = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(command1, &QShortcut::activated, this, &MainFrm::Command1_Click);
}

void MainFrm::computeLayoutDpi()
{
    // The layout was drawn for a narrow 8-point font. A desktop whose font is wider gets a
    // proportionally larger layout, as a large-font setting would give, so that no caption is
    // cut off; a narrower font keeps the plain dpi.
    const qreal dpi = logicalDpiY() > 0 ? qreal(logicalDpiY()) : 96.0;
    qreal scale = 1.0;
    auto need = [&](qreal pixelsNeeded, int twipsAvailable) {
        scale = std::max(scale, pixelsNeeded / (twipsAvailable * dpi / 1440.0));
    };
    const int checkWidth = Frame1Place.width - CheckLeft - 30;
    need(m_chkProtect->sizeHint().width(), checkWidth);
    need(m_chkIncludeHidden->sizeHint().width(), checkWidth);
    need(m_chkProtect->sizeHint().height(), chkIncludeHiddenTop - chkProtectTop);
    for (int n = 1; n <= 4; ++n) {
        const QSize hint = boldHint(option(n));
        need(hint.width(), Frame2Place.width - OptionLeft);
        need(hint.height(), 285);
    }
    // The toolbar may grow into the gap above the location list (its buttons' lowest pixels
    // then lie behind the frame's empty top edge).
    need(toolbarWidthWithCaptions(), Picture1Place.left);
    need(m_Toolbar1->sizeHint().height(), SearchListPlace.top);
    m_layoutDpi = dpi * scale;
}

void MainFrm::placeControls()
{
    const int toolbarHeight =
        std::clamp(m_Toolbar1->sizeHint().height(), px(ToolbarHeight), px(SearchListPlace.top));
    m_Toolbar1->setGeometry(0, 0, m_client->width(), toolbarHeight);
    m_SearchList->setGeometry(rectOf(*this, SearchListPlace));
    m_SearchList->fitColumns(m_layoutDpi);
    m_cmdAdd->setGeometry(rectOf(*this, cmdAddPlace));
    m_cmdRemove->setGeometry(rectOf(*this, cmdRemovePlace));
    m_cmdAdd->setIconSize(QSize(16, 16));
    m_cmdRemove->setIconSize(QSize(16, 16));
    m_Frame1->setGeometry(rectOf(*this, Frame1Place));
    m_Frame2->setGeometry(rectOf(*this, Frame2Place));
    for (int n = 1; n <= 4; ++n) {
        QRadioButton* o = option(n);
        const QSize hint = boldHint(o);
        o->setGeometry(px(OptionLeft), px(OptionTop[static_cast<std::size_t>(n)]), hint.width(),
                       hint.height());
    }
    m_chkProtect->setGeometry(QRect(QPoint(px(CheckLeft), px(chkProtectTop)), m_chkProtect->sizeHint()));
    m_chkIncludeHidden->setGeometry(
        QRect(QPoint(px(CheckLeft), px(chkIncludeHiddenTop)), m_chkIncludeHidden->sizeHint()));
    // The check boxes overlap the option frame's right part; they lie on top of it.
    m_chkProtect->raise();
    m_chkIncludeHidden->raise();

    m_Picture1->setGeometry(rectOf(*this, Picture1Place));
    // Scaled down from the largest picture, so that no ratio up to 3 enlarges one.
    const qreal dpr = devicePixelRatioF();
    QPixmap banner =
        bannerPixmap(3.0).scaled(m_Picture1->size() * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    banner.setDevicePixelRatio(dpr);
    m_Picture1->setPixmap(banner);
    m_Picture1->raise();

    m_RLV->move(px(RLVLeft), px(RLVTop));
    for (int c = 0; c < ResultColumnCount; ++c) {
        if (c >= ColTempSize)
            m_RLV->setColumnHidden(c, true);
        else
            m_RLV->setColumnWidth(c, px(ResultView::openingWidthTwips(c)));
    }
    m_versionWidth = m_RLV->columnWidth(ColVersion);
    const int panelWidth[] = {0, 0, 1500, 1500, 1500, 1100};
    for (int p = 2; p <= 5; ++p)
        panel(p)->setPreferredWidth(px(panelWidth[p]));
    statusBar()->setFixedHeight(std::max(px(StatusBarHeight), statusBar()->sizeHint().height()));
}

// A client area narrower than the drawn layout reflows the top of the window instead of cutting
// its right part off: first the banner gives way (it moves left as far as the toolbar's buttons
// allow, and is hidden when it would cover them); then the "Search Engine" frame moves left to
// the window's right edge and the location list narrows; where the list would become too narrow
// for its columns, the frame stacks its two check boxes below the four options and the result
// list moves down by what that takes. At the drawn width and wider, nothing moves.
void MainFrm::reflowControls()
{
    const int client = m_client->width();
    QRect list = rectOf(*this, SearchListPlace);
    QRect add = rectOf(*this, cmdAddPlace);
    QRect remove = rectOf(*this, cmdRemovePlace);
    QRect frame = rectOf(*this, Frame1Place);
    const QRect frame2 = rectOf(*this, Frame2Place);
    QRect protect(QPoint(px(CheckLeft), px(chkProtectTop)), m_chkProtect->sizeHint());
    QRect hidden(QPoint(px(CheckLeft), px(chkIncludeHiddenTop)), m_chkIncludeHidden->sizeHint());
    QRect banner = rectOf(*this, Picture1Place);
    int rlvTop = px(RLVTop);
    const int edge = px(RLVLeft);

    // The toolbar's buttons drop their captions where they would not all fit with them (at a
    // high scale, in a long language): every button stays in reach, with its icon, its tooltip
    // and its accessible name, instead of the last ones going behind the overflow button.
    const bool captions = toolbarWidthWithCaptions() <= client;
    setToolbarStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // The banner: left until it meets the room the toolbar's buttons need, hidden past that.
    const int buttonsRight = m_Toolbar1->sizeHint().width();
    if (banner.right() + edge >= client)
        banner.moveRight(client - edge - 1);
    const bool bannerShown = banner.left() >= buttonsRight + edge;

    if (frame.right() + edge >= client) {
        const int gap = frame.left() - list.right() - 1;
        const int buttons = frame.left() - add.left();
        // The narrowest list whose three column captions still show.
        const int listLeast = px(3600);
        frame.moveRight(client - edge - 1);
        if (frame.left() - gap - list.left() < listLeast) {
            // Options above, check boxes below: the frame is as wide as the widest of them.
            int widest = 0;
            for (int n = 1; n <= 4; ++n)
                widest = std::max(widest, px(OptionLeft) + boldHint(option(n)).width());
            const int checkLeft = frame2.left() + px(OptionLeft);
            widest =
                std::max({widest, m_chkProtect->sizeHint().width(), m_chkIncludeHidden->sizeHint().width()});
            const int width = frame2.left() + widest + frame2.left() + edge;
            const int rowHeight =
                std::max(px(chkIncludeHiddenTop - chkProtectTop), m_chkProtect->sizeHint().height());
            protect.moveTopLeft(QPoint(checkLeft, frame2.bottom() + 1));
            hidden.moveTopLeft(QPoint(checkLeft, protect.top() + rowHeight));
            const int height = hidden.bottom() + 1 + frame2.left() - 0;
            rlvTop += std::max(0, height - frame.height());
            frame = QRect(client - edge - width, frame.top(), width, std::max(height, frame.height()));
        }
        list.setRight(std::max(list.left() + px(1500), frame.left() - gap - 1));
        add.moveLeft(frame.left() - buttons);
        remove.moveLeft(frame.left() - buttons);
    }
    m_SearchList->setGeometry(list);
    m_cmdAdd->setGeometry(add);
    m_cmdRemove->setGeometry(remove);
    m_Frame1->setGeometry(frame);
    m_chkProtect->setGeometry(protect);
    m_chkIncludeHidden->setGeometry(hidden);
    m_Picture1->setGeometry(banner);
    m_Picture1->setVisible(bannerShown);
    m_RLV->move(px(RLVLeft), rlvTop);
}

int MainFrm::toolbarWidthWithCaptions()
{
    const Qt::ToolButtonStyle style = m_Toolbar1->toolButtonStyle();
    if (style == Qt::ToolButtonTextUnderIcon)
        return m_Toolbar1->sizeHint().width();
    // Measured in that style, as the captions' width follows the font and the scale.
    setToolbarStyle(Qt::ToolButtonTextUnderIcon);
    const int width = m_Toolbar1->sizeHint().width();
    setToolbarStyle(style);
    return width;
}

void MainFrm::setToolbarStyle(Qt::ToolButtonStyle style)
{
    if (m_Toolbar1->toolButtonStyle() == style)
        return;
    m_Toolbar1->setToolButtonStyle(style);
    // The toolbar's layout keeps the old size hint until it is told its buttons changed.
    m_Toolbar1->layout()->invalidate();
}

// The drawn widths put "Path" past the right edge of a window narrower than about 1100 pixels:
// the five columns before it give way, each down to its header's width (the date's down to a
// whole date and time), until "Path" has a third of the list, so two rows of one name can be
// told apart at first sight.
void MainFrm::fitResultColumns(int windowWidth)
{
    const int list = windowWidth - px(RLVWidthAllowance);
    const int room = list - list / 3;
    std::array<int, ColPath> drawn{};
    int before = 0;
    for (int c = 0; c < ColPath; ++c)
        before += drawn[static_cast<std::size_t>(c)] = px(ResultView::openingWidthTwips(c));
    if (list <= 0 || before <= room)
        return;
    // The widest date of the list's form: two-digit month, day and hour.
    const QString date = screenModified(QDateTime(QDate(2026, 12, 28), QTime(22, 58, 58)).toSecsSinceEpoch(),
                                        m_resultModel->locale());
    // The item's text margins as the style lays them out, and two pixels for its rounding.
    const int margin = 2 * (m_RLV->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_RLV) + 2);
    std::array<int, ColPath> least{};
    for (int c = 0; c < ColPath; ++c) {
        int& l = least[static_cast<std::size_t>(c)];
        l = m_RLV->header()->sectionSizeHint(c);
        if (c == ColModified)
            l = std::max(l, m_RLV->fontMetrics().horizontalAdvance(date) + margin);
    }
    // The columns share the room in the proportion of their drawn widths; one that would get
    // less than it needs keeps that, and the others share what is left (at most five rounds).
    std::array<bool, ColPath> atLeast{};
    double share = 0;
    for (bool settled = false; !settled;) {
        int spare = room;
        int shared = 0;
        for (std::size_t c = 0; c < least.size(); ++c) {
            if (atLeast[c])
                spare -= least[c];
            else
                shared += drawn[c];
        }
        share = shared > 0 ? double(std::max(spare, 0)) / double(shared) : 0.0;
        settled = true;
        for (std::size_t c = 0; c < least.size(); ++c) {
            if (!atLeast[c] && drawn[c] * share < least[c]) {
                atLeast[c] = true;
                settled = false;
            }
        }
    }
    for (int c = 0; c < ColPath; ++c) {
        const auto k = static_cast<std::size_t>(c);
        m_RLV->setColumnWidth(c, atLeast[k] ? least[k] : std::max(int(drawn[k] * share), least[k]));
    }
    m_versionWidth = m_RLV->columnWidth(ColVersion);
}

bool MainFrm::eventFilter(QObject* watched, QEvent* event)
{
    // The toolbar spans the top edge of the client area whatever its width.
    if (watched == m_client && event->type() == QEvent::Resize)
        m_Toolbar1->resize(m_client->width(), m_Toolbar1->height());
    return QMainWindow::eventFilter(watched, event);
}

void MainFrm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
    geometryChanged();
}

void MainFrm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    geometryChanged();
}

void MainFrm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Restoring a minimised window is a resize of its own on the original platform; here the
    // size may not change, so the caption is restored on the state change as well.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void MainFrm::showNameInCaption()
{
    setWindowTitle(Caption);
    m_captionShowsProgress = false;
}

void MainFrm::Form_Resize()
{
    if (isMinimized())
        return;
    showNameInCaption();
    // The list takes the outer size less fixed allowances; a dimension that would become
    // negative keeps its last value (the window has no minimum size).
    const QRect outer = frameGeometry();
    int height = outer.height() - px(RLVHeightAllowance);
    const int width = outer.width() - px(RLVWidthAllowance);
    QSize size = m_RLV->size();
    // The allowance was made for a thin caption. Under a window manager with a tall title bar
    // the list would reach behind the status bar and lose its scroll bar and last rows, so it
    // ends at the bottom of the client area at the latest.
    reflowControls();
    const int room = m_client->height() - m_RLV->y();
    if (height > room && room >= 0)
        height = room;
    if (height >= 0)
        size.setHeight(height);
    if (width >= 0)
        size.setWidth(width);
    m_RLV->resize(size);
}

// The first activation is taken as the first time the window is shown or activated, whichever
// comes first: a desktop may not give a new window the focus (focus-stealing prevention, or no
// window manager at all), and the command-line session must still be loaded.
bool MainFrm::event(QEvent* event)
{
    placementEvent(event);
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && !m_activated) {
        m_activated = true;
        watchScreen();
        // Handled once the event itself is over, as a scan may start from it.
        QTimer::singleShot(0, this, &MainFrm::Form_Activate);
    }
    return QMainWindow::event(event);
}

void MainFrm::Form_Activate()
{
    carryOut(loadSessionFromCommandLine(m_commandLineSession));
}

void MainFrm::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    event->accept();
}

void MainFrm::Form_QueryUnload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The place is written when it changes, never at exit (only the default session is).
    m_geometryTimer->stop();
    // A scan still running ends at its next yield; the window is never kept open for it.
    if (m_scanning)
        requestCancel();
    m_RLV->removeRowShading();
    m_Timer1->stop();
    m_Timer2->stop();
    saveDefaultSessionAtExit(m_dialogs, searchRequest());
    // The program closes the viewer itself: no question about switching it off.
    m_preview->closeViewer();
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w != this && w->isWindow() && w->isVisible())
            w->close();
}

void MainFrm::MClose_Click()
{
    close();
}

void MainFrm::MHelpTopics_Click()
{
    const QString path = helpFile();
    if (!QFileInfo(path).isFile())
        return;
    m_openUrl(QUrl::fromLocalFile(path));
}

void MainFrm::MAbout_Click()
{
    AboutFrm about(this, m_settings.get(SettingsStore::OptionsSection, WebAddressKey),
                   m_settings.get(SettingsStore::OptionsSection, SupportMailKey));
    about.exec();
}

Method MainFrm::selectedMethod() const
{
    for (int n = 1; n <= 4; ++n)
        if (option(n)->isChecked())
            return static_cast<Method>(n);
    return Method::ByteToByte;
}

void MainFrm::selectMethod(Method method)
{
    option(static_cast<int>(method))->setChecked(true);
}

SearchOptions MainFrm::searchOptions() const
{
    SearchOptions o;
    o.method = selectedMethod();
    o.protect = m_chkProtect->isChecked();
    o.includeHidden = m_chkIncludeHidden->isChecked();
    o.useDigestCache = m_actions.MDigestCache->isChecked();
    return o;
}

SearchRequest MainFrm::searchRequest() const
{
    return SearchRequest{m_SearchList->locations(), searchOptions()};
}

void MainFrm::OptionClick(int number)
{
    for (int n = 1; n <= 4; ++n) {
        QFont f = option(n)->font();
        f.setBold(n == number);
        option(n)->setFont(f);
    }
}

void MainFrm::chkProtect_Click()
{
    if (m_protectTag != ProtectTag::Direct || m_chkProtect->isChecked())
        return;
    MessageRequest ask;
    ask.text = tr("It is highly recommended to leave this option checked to prevent loss of data.\n"
                  "Do you want to leave this option");
    ask.title = tr("Confirm");
    ask.icon = MsgIcon::Critical;
    ask.buttons = MsgButtons::YesNo;
    ask.defaultButton = MsgResult::No;
    if (m_dialogs.message(ask) == MsgResult::Yes)
        m_chkProtect->setChecked(true);
}

void MainFrm::setViewerOn(bool on)
{
    m_viewerOn = on;
    // The controller's own setter is silent (no viewerSwitched), so this cannot loop back.
    m_preview->setOn(on);
    m_actions.toolButton[11]->setIcon(viewerSwitchIcon(on));
    m_actions.MPicViewer->setChecked(on);
    showSwitchState(11, on);
}

void MainFrm::setRecycleOn(bool on)
{
    m_recycleOn = on;
    m_actions.toolButton[12]->setIcon(recycleSwitchIcon(on));
    m_actions.MSendToRecycleBin->setChecked(on);
    showSwitchState(12, on);
}

// A switch's button shows its state by its picture alone; a screen reader is told it in words.
void MainFrm::showSwitchState(int button, bool on)
{
    if (QWidget* w = m_Toolbar1->widgetForAction(m_actions.toolButton[static_cast<std::size_t>(button)]))
        w->setAccessibleDescription(on ? tr("On") : tr("Off"));
}

QAction* MainFrm::toolbarButton(int index) const
{
    if (index < 1 || index > 12)
        return nullptr;
    return m_actions.toolButton[static_cast<std::size_t>(index)];
}

void MainFrm::Toolbar1_ButtonClick(int index)
{
    switch (toolbarCommand(index, m_resultModel->rowCount())) {
    case ToolbarCommand::Nothing:
        break;
    case ToolbarCommand::Scan:
        MScan_Click();
        break;
    case ToolbarCommand::Cancel:
        MCancel_Click();
        break;
    case ToolbarCommand::MarkMenu:
        dropDownMenu(m_actions.MMark, index);
        break;
    case ToolbarCommand::Copy:
        MCopyMarkFiles_Click();
        break;
    case ToolbarCommand::Move:
        MMoveSelected_Click();
        break;
    case ToolbarCommand::Delete:
        MDelete_Click();
        break;
    case ToolbarCommand::Rename:
        MRename_Click();
        break;
    case ToolbarCommand::ExportMenu:
        dropDownMenu(m_actions.MExport, index);
        break;
    case ToolbarCommand::ToggleViewer:
        MPicViewer_Click();
        break;
    case ToolbarCommand::ToggleRecycle:
        MSendToRecycleBin_Click();
        break;
    }
}

// The menu drops down from under its toolbar button, as a drop-down button's menu does; at the
// pointer only when the button has no widget (a toolbar that is not shown).
void MainFrm::dropDownMenu(QMenu* menu, int button)
{
    const QWidget* widget = m_Toolbar1->widgetForAction(toolbarButton(button));
    if (widget && widget->isVisible())
        menu->popup(widget->mapToGlobal(QPoint(0, widget->height())));
    else
        menu->popup(QCursor::pos());
}

void MainFrm::cmdAdd_Click()
{
    m_locations->cmdAdd_Click();
}

void MainFrm::cmdRemove_Click()
{
    m_locations->cmdRemove_Click();
}

} // namespace twh
