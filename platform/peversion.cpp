// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/peversion.h"

#include "platform/regularfile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace twh {

std::string PeFileVersion::text() const
{
    return std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(build) + '.' +
           std::to_string(revision);
}

namespace {

// Random access to the bytes of an image; every read is checked against its length.
class ImageSource {
public:
    virtual ~ImageSource() = default;
    virtual std::uint64_t size() const = 0;
    virtual bool read(std::uint64_t offset, void* buffer, std::size_t length) const = 0;

    bool u16(std::uint64_t offset, std::uint16_t& value) const
    {
        unsigned char b[2];
        if (!read(offset, b, 2))
            return false;
        value = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool u32(std::uint64_t offset, std::uint32_t& value) const
    {
        unsigned char b[4];
        if (!read(offset, b, 4))
            return false;
        value = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        return true;
    }
};

class MemorySource : public ImageSource {
public:
    explicit MemorySource(std::string_view bytes) : m_bytes(bytes) {}
    std::uint64_t size() const override { return m_bytes.size(); }
    bool read(std::uint64_t offset, void* buffer, std::size_t length) const override
    {
        if (offset > m_bytes.size() || length > m_bytes.size() - offset)
            return false;
        std::memcpy(buffer, m_bytes.data() + offset, length);
        return true;
    }

private:
    std::string_view m_bytes;
};

// Reads through a cache of one 4 KiB block: the headers, the section table and a small
// resource tree each take one system call instead of one per field.
class FileSource : public ImageSource {
public:
    explicit FileSource(const RegularFile& file) : m_file(file) {}
    std::uint64_t size() const override { return m_file.size(); }
    bool read(std::uint64_t offset, void* buffer, std::size_t length) const override
    {
        if (offset > m_file.size() || length > m_file.size() - offset)
            return false;
        const std::uint64_t block = offset & ~std::uint64_t(BlockSize - 1);
        if (offset + length <= block + BlockSize) {
            if (!m_cached || m_block != block) {
                m_cached = false;
                const std::int64_t n = m_file.readAt(block, m_data, BlockSize);
                if (n < 0)
                    return false;
                m_block = block;
                m_valid = static_cast<std::size_t>(n);
                m_cached = true;
            }
            if (offset + length > m_block + m_valid)
                return false;
            std::memcpy(buffer, m_data + (offset - m_block), length);
            return true;
        }
        return m_file.readAt(offset, buffer, length) == static_cast<std::int64_t>(length);
    }

private:
    static constexpr std::size_t BlockSize = 4096;
    const RegularFile& m_file;
    mutable char m_data[BlockSize];
    mutable std::uint64_t m_block = 0;
    mutable std::size_t m_valid = 0;
    mutable bool m_cached = false;
};

constexpr std::uint32_t RtVersion = 16;
constexpr std::uint32_t VsVersionInfoId = 1;
constexpr std::uint32_t FixedFileInfoSignature = 0xFEEF04BD;
constexpr std::size_t FixedFileInfoSize = 52;
constexpr std::uint16_t MaxSections = 96;         // the loader's own limit
constexpr std::uint32_t MaxEntriesScanned = 4096; // per resource directory
constexpr std::uint32_t MaxVersionBlock = 64 * 1024;

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

class PeParser {
public:
    explicit PeParser(const ImageSource& src) : m_src(src) {}

    std::optional<PeFileVersion> run()
    {
        std::uint32_t resourceRva = 0;
        if (!readHeaders(resourceRva) || resourceRva == 0)
            return std::nullopt;
        std::uint64_t root = 0;
        if (!rvaToOffset(resourceRva, root))
            return std::nullopt;
        m_resourceRoot = root;

        std::uint32_t typeDir = 0;
        if (!findEntry(0, RtVersion, true, false, typeDir))
            return std::nullopt;
        std::uint32_t nameDir = 0;
        if (!findEntry(typeDir, VsVersionInfoId, true, true, nameDir))
            return std::nullopt;
        std::uint32_t dataEntry = 0;
        if (!findEntry(nameDir, std::nullopt, false, false, dataEntry))
            return std::nullopt;

        std::uint32_t dataRva = 0, dataSize = 0;
        if (!m_src.u32(m_resourceRoot + dataEntry, dataRva) ||
            !m_src.u32(m_resourceRoot + dataEntry + 4, dataSize))
            return std::nullopt;
        std::uint64_t dataOffset = 0;
        if (!rvaToOffset(dataRva, dataOffset))
            return std::nullopt;
        return readVersionBlock(dataOffset, dataSize);
    }

private:
    bool readHeaders(std::uint32_t& resourceRva)
    {
        char mz[2];
        if (!m_src.read(0, mz, 2) || mz[0] != 'M' || mz[1] != 'Z')
            return false;
        std::uint32_t peOffset = 0;
        if (!m_src.u32(0x3C, peOffset))
            return false;
        char sig[4];
        if (!m_src.read(peOffset, sig, 4) || std::memcmp(sig, "PE\0\0", 4) != 0)
            return false;
        const std::uint64_t coff = std::uint64_t(peOffset) + 4;
        std::uint16_t sectionCount = 0, optionalSize = 0;
        if (!m_src.u16(coff + 2, sectionCount) || !m_src.u16(coff + 16, optionalSize))
            return false;
        if (sectionCount == 0 || sectionCount > MaxSections)
            return false;
        const std::uint64_t optional = coff + 20;
        std::uint16_t magic = 0;
        if (!m_src.u16(optional, magic))
            return false;
        std::uint64_t countField = 0, directories = 0;
        if (magic == 0x10b) {
            countField = 92;
            directories = 96;
        } else if (magic == 0x20b) {
            countField = 108;
            directories = 112;
        } else {
            return false;
        }
        std::uint32_t directoryCount = 0;
        if (!m_src.u32(optional + countField, directoryCount) || directoryCount <= 2)
            return false;
        // The resource directory is entry 2; it must lie inside the optional header.
        const std::uint64_t resourceDir = directories + 2 * 8;
        if (resourceDir + 8 > optionalSize)
            return false;
        if (!m_src.u32(optional + resourceDir, resourceRva))
            return false;

        const std::uint64_t table = optional + optionalSize;
        m_sections.reserve(sectionCount);
        for (std::uint16_t i = 0; i < sectionCount; ++i) {
            const std::uint64_t at = table + std::uint64_t(i) * 40;
            Section s;
            if (!m_src.u32(at + 8, s.virtualSize) || !m_src.u32(at + 12, s.virtualAddress) ||
                !m_src.u32(at + 16, s.rawSize) || !m_src.u32(at + 20, s.rawOffset))
                return false;
            m_sections.push_back(s);
        }
        return true;
    }

    // The file offset of a relative virtual address, when the address lies in the raw data of a
    // section (bytes beyond the raw data are zero-filled in memory, not stored in the file).
    bool rvaToOffset(std::uint32_t rva, std::uint64_t& offset) const
    {
        for (const Section& s : m_sections) {
            const std::uint32_t extent = s.virtualSize != 0 ? s.virtualSize : s.rawSize;
            if (rva >= s.virtualAddress && rva - s.virtualAddress < extent &&
                rva - s.virtualAddress < s.rawSize) {
                offset = std::uint64_t(s.rawOffset) + (rva - s.virtualAddress);
                return offset < m_src.size();
            }
        }
        return false;
    }

    // Looks in the resource directory at `dir` (relative to the resource root) for the entry
    // with numeric id `id`, or takes the first entry when no id is given or, with
    // `fallbackFirst`, when the id is missing. `wantDirectory` says whether the entry must lead to
    // a further directory or to a data entry. `result` is relative to the resource root.
    bool findEntry(std::uint32_t dir, std::optional<std::uint32_t> id, bool wantDirectory, bool fallbackFirst,
                   std::uint32_t& result) const
    {
        const std::uint64_t at = m_resourceRoot + dir;
        std::uint16_t named = 0, ids = 0;
        if (!m_src.u16(at + 12, named) || !m_src.u16(at + 14, ids))
            return false;
        const std::uint32_t count = std::min<std::uint32_t>(std::uint32_t(named) + ids, MaxEntriesScanned);
        bool haveFirst = false;
        std::uint32_t first = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t entry = at + 16 + std::uint64_t(i) * 8;
            std::uint32_t name = 0, target = 0;
            if (!m_src.u32(entry, name) || !m_src.u32(entry + 4, target))
                return false;
            const bool isDirectory = (target & 0x80000000u) != 0;
            if (isDirectory != wantDirectory)
                continue;
            const std::uint32_t offset = target & 0x7FFFFFFFu;
            if (!haveFirst) {
                haveFirst = true;
                first = offset;
            }
            if (!id || ((name & 0x80000000u) == 0 && name == *id)) {
                result = offset;
                return true;
            }
        }
        if (fallbackFirst && haveFirst) {
            result = first;
            return true;
        }
        return false;
    }

    std::optional<PeFileVersion> readVersionBlock(std::uint64_t offset, std::uint32_t size) const
    {
        // Only the fixed part is needed: the header, the key "VS_VERSION_INFO" and the value.
        const std::uint32_t wanted = std::min<std::uint32_t>(size, MaxVersionBlock);
        const std::uint64_t available = m_src.size() - offset;
        const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, available));
        if (length < 6 + 2 + FixedFileInfoSize)
            return std::nullopt;
        std::vector<unsigned char> block(std::min<std::size_t>(length, 512));
        if (!m_src.read(offset, block.data(), block.size()))
            return std::nullopt;
        const auto u16At = [&](std::size_t at) {
            return static_cast<std::uint16_t>(block[at] | (block[at + 1] << 8));
        };
        const std::uint16_t totalLength = u16At(0);
        const std::uint16_t valueLength = u16At(2);
        if (totalLength > length || valueLength < FixedFileInfoSize)
            return std::nullopt;
        // The key is a NUL-terminated UTF-16 text from byte 6; the value follows on a 32-bit
        // boundary of the block.
        std::size_t at = 6;
        while (at + 1 < block.size() && u16At(at) != 0)
            at += 2;
        if (at + 1 >= block.size())
            return std::nullopt;
        at = (at + 2 + 3) & ~std::size_t(3);
        if (at + FixedFileInfoSize > block.size() || at + FixedFileInfoSize > totalLength)
            return std::nullopt;
        const auto u32At = [&](std::size_t p) {
            return static_cast<std::uint32_t>(u16At(p)) | (static_cast<std::uint32_t>(u16At(p + 2)) << 16);
        };
        if (u32At(at) != FixedFileInfoSignature)
            return std::nullopt;
        const std::uint32_t ms = u32At(at + 8);
        const std::uint32_t ls = u32At(at + 12);
        PeFileVersion v;
        v.major = static_cast<std::uint16_t>(ms >> 16);
        v.minor = static_cast<std::uint16_t>(ms & 0xFFFF);
        v.build = static_cast<std::uint16_t>(ls >> 16);
        v.revision = static_cast<std::uint16_t>(ls & 0xFFFF);
        return v;
    }

    const ImageSource& m_src;
    std::vector<Section> m_sections;
    std::uint64_t m_resourceRoot = 0;
};

} // namespace

std::optional<PeFileVersion> parsePeFileVersion(std::string_view image)
{
    MemorySource src(image);
    return PeParser(src).run();
}

std::optional<PeFileVersion> readPeFileVersion(const std::string& path)
{
    RegularFile file;
    if (!file.open(path))
        return std::nullopt;
    FileSource src(file);
    return PeParser(src).run();
}

} // namespace twh
