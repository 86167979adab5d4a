#include "platform/gui/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace twh {

void QtClipboard::setText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace twh
