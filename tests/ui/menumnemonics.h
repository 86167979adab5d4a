// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/mainfrm.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QString>

namespace twh::test {

// The first menu caption of the main window that has no "&" mnemonic, more than one, or one
// that another entry of the same menu (or the menu bar) already uses; empty when every entry
// has a key of its own. Mnemonics are compared case-insensitively, as the keyboard does.
inline QString badMnemonic(const MainFrm& frm)
{
    QList<QList<QAction*>> menus{frm.menuBar()->actions()};
    for (QMenu* m : {frm.actions().MnuFile, frm.actions().MExport, frm.actions().MAction, frm.actions().MMark,
                     frm.actions().MHelp})
        menus << m->actions();
    for (const QList<QAction*>& entries : menus) {
        QSet<QChar> keys;
        for (const QAction* a : entries) {
            if (a->isSeparator())
                continue;
            const QString text = a->text();
            if (text.count(QLatin1Char('&')) != 1)
                return text;
            const QChar key = text.at(text.indexOf(QLatin1Char('&')) + 1).toLower();
            if (keys.contains(key))
                return text;
            keys.insert(key);
        }
    }
    return QString();
}

} // namespace twh::test
