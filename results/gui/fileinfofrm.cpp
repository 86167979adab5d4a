// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/fileinfofrm.h"

#include "platform/dialogs.h"
#include "platform/gui/twips.h"
#include "platform/regularfile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace twh {

FileInfoFrm::FileInfoFrm(Dialogs& dialogs, QWidget* owner) : QWidget(owner, Qt::Tool), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("FileInfoFrm"));
    setWindowTitle(tr(Caption.toUtf8().constData()));
    setAttribute(Qt::WA_DeleteOnClose);
    // Showing the viewer must not take the focus from the result list (the arrow keys).
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_pic = new QLabel(this);
    m_pic->setObjectName(QStringLiteral("pic"));
    m_pic->setAlignment(Qt::AlignCenter);
    m_pic->move(0, 0);

    resize(px(ClientWidthTwips), px(ClientHeightTwips));
    Form_Resize();
}

int FileInfoFrm::px(int twips) const
{
    return twipsToPixels(twips, this);
}

QImage FileInfoFrm::readPicture(const std::string& path)
{
    // Read by the byte path ourselves: QImageReader would want a QString file name, which
    // cannot name a file whose name is not valid UTF-8. RegularFile never blocks on a FIFO.
    RegularFile file;
    if (!file.open(path) || file.size() == 0 || file.size() > static_cast<std::uint64_t>(MaxPictureBytes))
        return QImage();
    QByteArray bytes(static_cast<qsizetype>(file.size()), Qt::Uninitialized);
    const std::int64_t got = file.readAt(0, bytes.data(), static_cast<std::size_t>(bytes.size()));
    if (got <= 0)
        return QImage();
    bytes.resize(static_cast<qsizetype>(got));

    // The readers recognise the kinds by their contents; the extension is only a second guess
    // for kinds whose header says too little.
    QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        const std::size_t dot = path.rfind('.');
        const std::size_t slash = path.rfind('/');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
            const QByteArray suffix = QByteArray::fromStdString(path.substr(dot + 1)).toLower();
            image = QImage::fromData(bytes, suffix.constData());
        }
    }
    return image;
}

void FileInfoFrm::LoadPic(const std::string& FileName)
{
    m_reference = QImage();
    m_picture = readPicture(FileName);
    showPicture();
}

void FileInfoFrm::LoadPair(const std::string& referenceName, const std::string& FileName)
{
    m_reference = readPicture(referenceName);
    m_picture = readPicture(FileName);
    if (!m_widened) {
        m_widened = true;
        resize(2 * width(), height());
    }
    showPicture();
}

// The picture scaled to fit `pic`, its aspect ratio kept, drawn at the screen's pixel density.
void FileInfoFrm::showPicture()
{
    if (m_picture.isNull() || m_pic->width() <= 0 || m_pic->height() <= 0) {
        m_pic->setPixmap(QPixmap());
        return;
    }
    const qreal dpr = devicePixelRatioF();
    if (!m_reference.isNull()) {
        showPair(dpr);
        return;
    }
    QPixmap shown = QPixmap::fromImage(
        m_picture.scaled(m_pic->size() * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    shown.setDevicePixelRatio(dpr);
    m_pic->setPixmap(shown);
}

// The reference and the row's picture side by side, each in its half, at one scale: the largest
// that fits the larger of the two sides into a half.
void FileInfoFrm::showPair(qreal dpr)
{
    const QSize area = m_pic->size() * dpr;
    const int gap = static_cast<int>(4 * dpr);
    const int half = (area.width() - gap) / 2;
    const int wide = std::max(m_reference.width(), m_picture.width());
    const int tall = std::max(m_reference.height(), m_picture.height());
    if (half <= 0 || area.height() <= 0 || wide <= 0 || tall <= 0) {
        m_pic->setPixmap(QPixmap());
        return;
    }
    const qreal scale = std::min(qreal(half) / wide, qreal(area.height()) / tall);
    QPixmap shown(area);
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto draw = [&](const QImage& image, int left) {
        const QSize size(std::max(1, qRound(image.width() * scale)),
                         std::max(1, qRound(image.height() * scale)));
        const QPoint at(left + (half - size.width()) / 2, (area.height() - size.height()) / 2);
        painter.drawImage(QRect(at, size),
                          image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };
    draw(m_reference, 0);
    draw(m_picture, half + gap);
    painter.end();
    shown.setDevicePixelRatio(dpr);
    m_pic->setPixmap(shown);
}

bool FileInfoFrm::isListKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

bool FileInfoFrm::forwardKey(QKeyEvent* event)
{
    if (!m_keyTarget || !isListKey(event->key()))
        return false;
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   static_cast<ushort>(event->count()));
    QCoreApplication::sendEvent(m_keyTarget, &copy);
    event->accept();
    return true;
}

void FileInfoFrm::keyPressEvent(QKeyEvent* event)
{
    if (!forwardKey(event))
        QWidget::keyPressEvent(event);
}

void FileInfoFrm::keyReleaseEvent(QKeyEvent* event)
{
    if (!forwardKey(event))
        QWidget::keyReleaseEvent(event);
}

void FileInfoFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void FileInfoFrm::Form_Resize()
{
    const QRect outer = frameGeometry();
    const int height = outer.height() - px(PicHeightLessTwips);
    m_pic->resize(outer.width(), height >= 0 ? height : m_pic->height());
    showPicture();
}

void FileInfoFrm::closeByProgram()
{
    m_programClose = true;
    hide();
    deleteLater();
}

void FileInfoFrm::closeEvent(QCloseEvent* event)
{
    if (m_programClose) {
        event->accept();
        return;
    }
    MessageRequest question;
    question.text = tr(DisableQuestion.toUtf8().constData());
    question.title = tr("Confirm");
    question.icon = MsgIcon::Question;
    question.buttons = MsgButtons::YesNo;
    question.defaultButton = MsgResult::No;
    const bool disable = m_dialogs.message(question) == MsgResult::Yes;
    // Set before the signal: whatever the receiver does, the window is closing now.
    m_programClose = true;
    event->accept();
    emit closedByUser(disable);
}

} // namespace twh
