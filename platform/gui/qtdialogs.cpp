// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/gui/qtdialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>

namespace twh {

namespace {

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton qtButton(MsgResult result)
{
    switch (result) {
    case MsgResult::Ok:
        return QMessageBox::Ok;
    case MsgResult::Cancel:
        return QMessageBox::Cancel;
    case MsgResult::Yes:
        return QMessageBox::Yes;
    case MsgResult::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// The answer of a box closed without a button (Esc where no button is the escape button):
// the harmless choice of its set.
MsgResult closedAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgResult::Ok;
    case MsgButtons::OkCancel:
        return MsgResult::Cancel;
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::YesNoCancel:
        return MsgResult::Cancel;
    }
    return MsgResult::Cancel;
}

} // namespace

QtDialogs::QtDialogs(QWidget* owner) : m_owner(owner) {}

void QtDialogs::setOwner(QWidget* owner)
{
    m_owner = owner;
}

QWidget* QtDialogs::parentWidget() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (m_owner)
        return m_owner->window();
    return QApplication::activeWindow();
}

MsgResult QtDialogs::message(const MessageRequest& request)
{
    const QMessageBox::StandardButtons buttons = qtButtons(request.buttons);
    QMessageBox box(qtIcon(request.icon), request.title, request.text, buttons, parentWidget());
    // Texts carry file names, which may look like markup (a file named <b>x</b>.txt): never
    // let Qt guess rich text.
    box.setTextFormat(Qt::PlainText);
    const QMessageBox::StandardButton defaultButton = qtButton(request.defaultButton);
    if (buttons.testFlag(defaultButton))
        box.setDefaultButton(defaultButton);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    default:
        return closedAnswer(request.buttons);
    }
}

bool QtDialogs::inputText(const QString& prompt, const QString& title, QString& text)
{
    QInputDialog dialog(parentWidget());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(text);
    // The prompt may hold a file name: shown as plain text, like the message boxes.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.textValue();
    return true;
}

QString QtDialogs::startFolder(const QString& requested) const
{
    if (!requested.isEmpty())
        return requested;
    return m_lastFolder.isEmpty() ? QDir::homePath() : m_lastFolder;
}

void QtDialogs::remember(const QString& chosen, bool isFolder)
{
    if (!chosen.isEmpty())
        m_lastFolder = isFolder ? chosen : QFileInfo(chosen).absolutePath();
}

QString QtDialogs::browseForFolder(const QString& title, const QString& startFolder)
{
    QString chosen = QFileDialog::getExistingDirectory(parentWidget(), title, this->startFolder(startFolder),
                                                       QFileDialog::ShowDirsOnly);
    remember(chosen, true);
    return chosen;
}

QString QtDialogs::openFile(const FileDialogRequest& request)
{
    QFileDialog dialog(parentWidget(), request.title, startFolder(request.initialFolder),
                       qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString chosen = dialog.selectedFiles().constFirst();
    remember(chosen, false);
    return chosen;
}

QString QtDialogs::saveFile(const FileDialogRequest& request)
{
    QString start = startFolder(request.initialFolder);
    if (!request.initialName.isEmpty())
        start += QLatin1Char('/') + request.initialName;
    QFileDialog dialog(parentWidget(), request.title, start, qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile); // overwrite confirmation stays on (Qt's default)
    dialog.setDefaultSuffix(request.defaultExtension);
    // A name typed without an extension takes the one of the chosen filter, when it has one.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &request](const QString& entry) {
                         const QString ext = filterExtension(entry);
                         dialog.setDefaultSuffix(ext.isEmpty() ? request.defaultExtension : ext);
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString chosen = dialog.selectedFiles().constFirst();
    remember(chosen, false);
    return chosen;
}

QString QtDialogs::qtFilter(const QString& pipeFilter)
{
    QStringList parts = pipeFilter.split(QLatin1Char('|'));
    if (!parts.isEmpty() && parts.constLast().isEmpty())
        parts.removeLast();
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        entries << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(QLatin1Char(' ')));
    }
    return entries.join(QStringLiteral(";;"));
}

QString QtDialogs::filterExtension(const QString& qtFilterEntry)
{
    static const QRegularExpression single(QStringLiteral("\\(\\s*\\*\\.([^*?\\[\\]\\s().]+)\\s*\\)\\s*$"));
    const QRegularExpressionMatch m = single.match(qtFilterEntry);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace twh
