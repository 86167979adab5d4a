// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Rows handed to the export writers as they stand, for the tests of the writers.
#include "results/exporttypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace twh::test {

class Rows : public ExportSource {
public:
    std::vector<ExportRow> rows;
    std::int64_t rowCount() const override { return static_cast<std::int64_t>(rows.size()); }
    void readRow(std::int64_t position, ExportRow& row) const override
    {
        row = rows[static_cast<std::size_t>(position)];
    }
};

} // namespace twh::test
