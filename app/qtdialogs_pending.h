// Stand-in for the desktop's dialogs until platform/gui has its own; deleted when it lands.
#pragma once

#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace twh {

class PendingQtDialogs : public Dialogs {
public:
    MsgResult message(const MessageRequest& r) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setText(r.text);
        box.setWindowTitle(r.title);
        switch (r.icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        }
        switch (r.buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        box.setDefaultButton(standard(r.defaultButton));
        switch (box.exec()) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Ok: return MsgResult::Ok;
        default: return r.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
        }
    }

    bool inputText(const QString& prompt, const QString& title, QString& text) override
    {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, text, &ok);
        if (ok)
            text = answer;
        return ok;
    }

    QString browseForFolder(const QString& title, const QString& startFolder) override
    {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
    }

    QString openFile(const FileDialogRequest& r) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title, r.initialFolder, qtFilter(r.filter));
    }

    QString saveFile(const FileDialogRequest& r) override
    {
        QFileDialog dialog(QApplication::activeWindow(), r.title, r.initialFolder, qtFilter(r.filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(r.defaultExtension);
        if (!r.initialName.isEmpty())
            dialog.selectFile(r.initialName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst().trimmed();
    }

private:
    static QMessageBox::StandardButton standard(MsgResult r)
    {
        switch (r) {
        case MsgResult::Ok: return QMessageBox::Ok;
        case MsgResult::Cancel: return QMessageBox::Cancel;
        case MsgResult::Yes: return QMessageBox::Yes;
        case MsgResult::No: return QMessageBox::No;
        }
        return QMessageBox::NoButton;
    }

    // "Twinhound Files|*.twh|All Files|*.*" -> "Twinhound Files (*.twh);;All Files (*.*)"
    static QString qtFilter(const QString& filter)
    {
        const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        QStringList out;
        for (int i = 0; i + 1 < parts.size(); i += 2)
            out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
        return out.join(QStringLiteral(";;"));
    }
};

} // namespace twh
