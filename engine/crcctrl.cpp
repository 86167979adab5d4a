// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/crcctrl.h"

#include "platform/regularfile.h"

#include <libdeflate.h>

namespace twh {

std::optional<std::uint32_t> CrcCtrl::fileCrc32(const RegularFile& file, std::vector<char>& buffer,
                                                const std::function<bool()>& stop)
{
    RegularFileReader reader(file);
    return fileCrc32(reader, buffer, stop);
}

std::optional<std::uint32_t> CrcCtrl::fileCrc32(ByteReader& file, std::vector<char>& buffer,
                                                const std::function<bool()>& stop)
{
    constexpr std::size_t MinBuffer = 64 * 1024;
    if (buffer.size() < MinBuffer)
        buffer.resize(MinBuffer);
    std::uint32_t crc = 0;
    std::uint64_t offset = 0;
    for (;;) {
        if (stop && stop())
            return std::nullopt;
        const std::int64_t n = file.readAt(offset, buffer.data(), buffer.size());
        if (n < 0)
            return std::nullopt;
        crc = libdeflate_crc32(crc, buffer.data(), static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
        if (static_cast<std::size_t>(n) < buffer.size())
            return crc;
    }
}

QString CrcCtrl::crcText(std::uint32_t crc)
{
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

bool CrcCtrl::computeFile(const std::string& path)
{
    m_crc.reset();
    RegularFile file;
    if (!file.open(path))
        return false;
    m_crc = fileCrc32(file, m_buffer);
    return m_crc.has_value();
}

QString CrcCtrl::crcText() const
{
    return m_crc ? crcText(*m_crc) : QString();
}

bool CRC(const std::string& FileName1, const std::string& FileName2)
{
    CrcCtrl ctrl;
    if (!ctrl.computeFile(FileName1))
        return false;
    const QString first = ctrl.crcText();
    if (!ctrl.computeFile(FileName2))
        return false;
    return first == ctrl.crcText();
}

} // namespace twh
