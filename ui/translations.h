// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>

class QCoreApplication;

namespace twh {

// Installs the program's translation for `locale` (twinhound_LANG.qm from the resources, the
// closest of the locale's languages) and Qt's own for the standard dialogs' buttons, both
// owned by `app`. Returns how many were installed; with none the texts stay English.
int installTranslations(QCoreApplication& app, const QLocale& locale = QLocale());

} // namespace twh
