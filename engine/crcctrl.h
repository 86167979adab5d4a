// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace twh {

class ByteReader;
class RegularFile;

// Twinhound's CRC component: computes the CRC-32 (the polynomial of zlib, PNG and Ethernet,
// through libdeflate) of a file and gives it as eight upper-case hexadecimal digits, so that
// the texts of two files are equal exactly when their CRCs are.
class CrcCtrl {
public:
    // Reads the whole file at `path` and keeps its CRC. False (and an empty text) when the path
    // is not a regular file or reading fails.
    bool computeFile(const std::string& path);

    // The CRC of the last computeFile as "CBF43926"; empty after a failure.
    QString crcText() const;

    // The CRC-32 of an open file from its start to its end, reading through `buffer` (grown to
    // at least 64 KiB). nullopt on a read error, or when `stop` (asked between reads) says so.
    static std::optional<std::uint32_t> fileCrc32(ByteReader& file, std::vector<char>& buffer,
                                                  const std::function<bool()>& stop = {});
    static std::optional<std::uint32_t> fileCrc32(const RegularFile& file, std::vector<char>& buffer,
                                                  const std::function<bool()>& stop = {});

    static QString crcText(std::uint32_t crc);

private:
    std::vector<char> m_buffer;
    std::optional<std::uint32_t> m_crc;
};

// Whether the CRC texts of the two files are equal. A file whose CRC cannot be computed is the
// same as no other file (two unreadable files are not "equal"). Computes both CRCs afresh.
bool CRC(const std::string& FileName1, const std::string& FileName2);

} // namespace twh
