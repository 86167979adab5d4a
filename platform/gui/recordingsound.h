#pragma once

#include "platform/gui/sound.h"

#include <QStringList>

namespace twh {

// A Sound that only records what it was asked to play.
class RecordingSound : public Sound {
public:
    QStringList played;

    void play(const QString& path) override { played << path; }
};

} // namespace twh
