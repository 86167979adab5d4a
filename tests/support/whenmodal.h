// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace twh::testing {

// Runs `act` on the first modal dialog of type T for which `ready` holds (polling every 10 ms,
// giving up after 5 s), from inside that dialog's own event loop. `*seen` tells whether it ran.
// For the tests of windows and dialogs, which link QtWidgets; the header needs no library.
template <typename T>
void whenModal(std::function<void(T*)> act, bool* seen, std::function<bool(T*)> ready = nullptr)
{
    *seen = false;
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        const bool ok = dialog && (!ready || ready(dialog));
        if (!ok && clock->elapsed() < 5000)
            return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (!ok)
            return;
        *seen = true;
        act(dialog);
    });
    timer->start(10);
}

} // namespace twh::testing
