// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <string>

class QWidget;

namespace twh {

class Dialogs;
class FileInfoFrm;
class ResultModel;
class SettingsStore;

// The picture viewer as the main window sees it: the viewer switch and the viewer window that
// follows the result list's current row.
//
// The switch is on or off (toolbar button 11 and the menu check show it). toggle() flips it,
// closes and discards the viewer when it goes off, and writes the new state to
// "Options"/"Display"; a write that fails is reported. viewerSwitched() tells the window to
// show the new state on its button and menu check, also when the user switches the viewer off
// from its own close box.
//
// The preview step (Up, Down, a button release in the list): when the switch is on, a current
// row whose lower-cased name ends in four characters that occur in PictureExtensions is loaded
// into the viewer (made on first use) and the viewer shown, if it was hidden, without taking
// the focus from the list (the keys that move through the list go on to it from the viewer,
// should the window system give the viewer the keyboard all the same). Where the platform lets
// a window place itself (not Wayland), a viewer that becomes visible is put beside the main
// window, right of its frame and level with the result list's top, when the screen has room
// there; otherwise at the main window's right edge inside it, at the window's width less the
// viewer's width and 500 twips; in screen coordinates, inside the screen's available area. A
// visible viewer moves with the main window. Any other row hides the viewer, which keeps its
// picture. The test is a plain substring test: "x.jpeg" ends in "jpeg", which is not in the
// text by that test; a file named "bmp" is. Beyond that list, the kinds of picture Linux
// desktops keep (MoreExtensions: png, jpeg, webp, tif, tiff, svg) are previewed too, decided by
// the whole extension after the name's last dot, in any case.
class PreviewController : public QObject {
    Q_OBJECT
public:
    static inline const QString PictureExtensions = QStringLiteral(".bmp .dib .gif .jpg .wmf .emf .ico .cur");
    static inline const QStringList MoreExtensions{QStringLiteral("png"),  QStringLiteral("jpeg"),
                                                   QStringLiteral("webp"), QStringLiteral("tif"),
                                                   QStringLiteral("tiff"), QStringLiteral("svg")};
    static constexpr int ViewerMarginTwips = 500;

    // `mainWindow` owns the viewer; `resultList` is the list whose top the viewer is level with.
    PreviewController(QWidget* mainWindow, QWidget* resultList, Dialogs& dialogs, SettingsStore& settings,
                      QObject* parent = nullptr);
    ~PreviewController() override;

    bool isOn() const { return m_on; }
    // Sets the switch as read from the settings at start, without writing it.
    void setOn(bool on) { m_on = on; }
    // The viewer switch (toolbar button 11, menu MPicViewer). Returns the new state.
    bool toggle();

    // Whether a file name passes the picture test.
    static bool isPictureName(const std::string& name);
    // The preview step for a row with file name `name` (bytes) and full path `fullPath`.
    void preview(const std::string& name, const std::string& fullPath);
    // The same for the row at a display position; nothing on an empty list or no current row.
    // A row of the picture search that is not its group's reference is shown beside the
    // reference (FileInfoFrm::LoadPair).
    void preview(const ResultModel& model, int position);

    // Closes and discards the viewer without a question (program close).
    void closeViewer();
    // The viewer window, null while there is none.
    FileInfoFrm* viewer() const;
    // Where a viewer that becomes visible is put: its frame's top-left corner on the screen.
    QPoint viewerPlace() const;

signals:
    void viewerSwitched(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAndSave(bool on);
    void previewPair(const std::string& referencePath, const std::string& name, const std::string& fullPath);
    void viewerClosedByUser(bool disableViewer);

    QWidget* m_mainWindow;
    QWidget* m_resultList;
    Dialogs& m_dialogs;
    SettingsStore& m_settings;
    QPointer<FileInfoFrm> m_viewer;
    bool m_on = true;
    QPoint m_mainWindowPlace; // where the main window was at its last move
};

} // namespace twh
