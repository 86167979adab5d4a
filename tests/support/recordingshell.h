// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/shell.h"

#include <string>
#include <vector>

namespace twh {

// A Shell that records every request and answers as scripted.
class RecordingShell : public Shell {
public:
    struct Call {
        enum Kind { Open, Reveal, Properties } kind;
        std::string path;
        bool operator==(const Call&) const = default;
    };

    std::vector<Call> calls;
    OpenResult openAnswer = OpenResult::Opened;
    bool revealAnswer = true;
    bool propertiesAnswer = true;

    OpenResult openFile(const std::string& path) override
    {
        calls.push_back({Call::Open, path});
        return openAnswer;
    }
    bool revealFile(const std::string& path) override
    {
        calls.push_back({Call::Reveal, path});
        return revealAnswer;
    }
    bool showProperties(const std::string& path) override
    {
        calls.push_back({Call::Properties, path});
        return propertiesAnswer;
    }
};

} // namespace twh
