// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <string>

class QLabel;

namespace twh {

class Dialogs;

// The picture viewer "Picture Viewer": a tool window of the main window (it stays in front of it
// and has no task-bar entry of its own) holding one image area `pic` at its top-left corner,
// which shows the loaded picture as large as it fits, keeping its aspect ratio, centred.
//
// Its client area starts at 1950 x 2085 twips. Whenever it changes size, `pic` becomes the
// window's outer width by its outer height less 300 twips (a negative height is skipped, the
// width still applies); outer means with the window manager's frame, as far as it is known.
//
// Closing it by its close box or the window manager's menu asks "Do you want to disable picture
// viewer."; the window closes either way and is deleted, and closedByUser() tells whether the
// user chose to switch the viewer off. closeByProgram() closes it without a question.
class FileInfoFrm : public QWidget {
    Q_OBJECT
public:
    static inline const QString Caption =
        QStringLiteral(QT_TRANSLATE_NOOP("twh::FileInfoFrm", "Picture Viewer"));
    static inline const QString DisableQuestion =
        QStringLiteral(QT_TRANSLATE_NOOP("twh::FileInfoFrm", "Do you want to disable picture viewer."));
    static constexpr int ClientWidthTwips = 1950;
    static constexpr int ClientHeightTwips = 2085;
    static constexpr int PicHeightLessTwips = 300;
    // A file larger than this is not read: no picture of the listed kinds needs it, and reading
    // it would stall the window.
    static constexpr qint64 MaxPictureBytes = 256LL * 1024 * 1024;

    FileInfoFrm(Dialogs& dialogs, QWidget* owner);

    // Loads the picture at the byte path `FileName` into `pic`. A file that is missing, not a
    // regular file, too large or not a picture the image readers know gives an empty picture,
    // so the viewer shows nothing; no message is shown.
    void LoadPic(const std::string& FileName);

    // The picture search's view of a row: the group's reference picture on the left and the row's
    // on the right, both drawn at one scale (the largest that fits both), so a copy at half the
    // size looks half as large. The window is made twice as wide the first time.
    void LoadPair(const std::string& referenceName, const std::string& FileName);
    // The reference picture of the pair shown; null when one picture is shown.
    const QImage& referencePicture() const { return m_reference; }

    QLabel* pic() const { return m_pic; }
    // The picture last loaded; null after a load that failed.
    const QImage& picture() const { return m_picture; }

    // Where the keys that move through a list go when the viewer has the keyboard (Up, Down,
    // Page Up, Page Down, Home, End, Space): a compositor may give a window that was shown the
    // focus whatever the program asks, and the arrow keys must keep moving through the results.
    void setKeyTarget(QWidget* target) { m_keyTarget = target; }
    static bool isListKey(int key);

    // Hides and deletes the window without asking (the switch going off, the program closing).
    void closeByProgram();

    // The picture in a file's bytes, whatever its name says; null when it is none.
    static QImage readPicture(const std::string& path);

signals:
    // The user closed the window; `disableViewer` when the answer was Yes.
    void closedByUser(bool disableViewer);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Form_Resize();
    void showPicture();
    void showPair(qreal dpr);
    bool forwardKey(QKeyEvent* event);
    int px(int twips) const;

    Dialogs& m_dialogs;
    QLabel* m_pic = nullptr;
    QImage m_picture;
    QImage m_reference; // with m_picture beside it, for LoadPair
    bool m_widened = false;
    bool m_programClose = false;
    QPointer<QWidget> m_keyTarget;
};

} // namespace twh
