/*
 * Finds where a Windows program's version resource lies in its file by reading only its headers
 * through a ReadAt callback. findVersionResource checks the DOS and PE headers, reads the section
 * table and the resource directory's address, then hands these to ResourceReader. ResourceReader
 * turns relative virtual addresses into file offsets and reads directories and data entries at
 * them. The walk goes from type 16 to name 1, then to one language leaf that languageEntry picks.
 * A failed or short read ends the walk, and the caller gets whatever had been found by then.
 */
#include "core/items/VersionResource.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qd {

namespace {

constexpr std::uint32_t VersionType = 16;
constexpr std::uint32_t VersionName = 1;
constexpr std::uint32_t SubdirectoryBit = 0x80000000u;

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// Exactly `size` bytes at `offset`, or nothing.
std::optional<std::string> readExactly(const ReadAt& read, std::uint64_t offset, std::size_t size) {
    std::string bytes = read(offset, size);
    if (bytes.size() != size) return std::nullopt;
    return bytes;
}

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

struct Entry {
    std::uint32_t id = 0;
    std::uint32_t offset = 0; // from the resource directory's start; subdirectory bit kept
};

class ResourceReader {
  public:
    ResourceReader(const ReadAt& read, std::vector<Section> sections, std::uint32_t rootRva)
        : read_(read), sections_(std::move(sections)), rootRva_(rootRva) {}

    // The file offset of `length` bytes at an address, inside one section's raw data.
    std::optional<std::uint64_t> fileOffset(std::uint64_t rva, std::uint64_t length) const {
        // The first section whose address range holds `rva` decides: if the span runs past that
        // section's raw data the answer is nothing, and later sections are not tried. For a
        // section at 0x1000 with raw data at 0x400 of size 0x200, rva 0x1050 with length 16 gives
        // file offset 0x450.
        for (const Section& s : sections_) {
            const std::uint64_t extent = std::max(s.virtualSize, s.rawSize);
            if (rva < s.virtualAddress || rva - s.virtualAddress >= extent) continue;
            const std::uint64_t into = rva - s.virtualAddress;
            if (into + length > s.rawSize) return std::nullopt;
            return s.rawOffset + into;
        }
        return std::nullopt;
    }

    // The id entries of the directory at `offset` (subdirectory bit cleared).
    std::optional<std::vector<Entry>> idEntries(std::uint32_t offset) const {
        const auto at = fileOffset(std::uint64_t{rootRva_} + offset, 16);
        if (!at) return std::nullopt;
        const auto header = readExactly(read_, *at, 16);
        if (!header) return std::nullopt;
        // A directory's 16-byte header ends with the count of named entries and then the count of
        // id entries. The named entries come first among the 8-byte entries after it, so the loop
        // starts past them. With 2 named and 3 ids it reads 40 bytes and keeps entries 2 to 4.
        const std::uint32_t named = littleEndian(*header, 12, 2),
                            ids = littleEndian(*header, 14, 2);
        const std::size_t bytes = 8 * (std::size_t{named} + ids);
        const auto entriesAt = fileOffset(std::uint64_t{rootRva_} + offset + 16, bytes);
        if (!entriesAt) return std::nullopt;
        const auto raw = readExactly(read_, *entriesAt, bytes);
        if (!raw) return std::nullopt;
        std::vector<Entry> entries;
        for (std::size_t i = named; i < std::size_t{named} + ids; ++i)
            entries.push_back({littleEndian(*raw, 8 * i, 4), littleEndian(*raw, 8 * i + 4, 4)});
        return entries;
    }

    // The resource's place, from the data entry at `offset`.
    std::optional<FileSpan> data(std::uint32_t offset) const {
        const auto at = fileOffset(std::uint64_t{rootRva_} + offset, 16);
        if (!at) return std::nullopt;
        const auto entry = readExactly(read_, *at, 16);
        if (!entry) return std::nullopt;
        // Unlike directory offsets, the data entry's address is counted from the image, not from
        // the resource root, so it goes to fileOffset as it stands.
        const std::uint32_t rva = littleEndian(*entry, 0, 4), size = littleEndian(*entry, 4, 4);
        if (size == 0 || size > MaxVersionResourceBytes) return std::nullopt;
        const auto place = fileOffset(rva, size);
        if (!place) return std::nullopt;
        return FileSpan{*place, size};
    }

  private:
    const ReadAt& read_;
    std::vector<Section> sections_;
    std::uint32_t rootRva_;
};

// A leaf with the wanted id does not count: only an entry with the subdirectory bit leads on to
// the next level.
const Entry* subdirectory(const std::vector<Entry>& entries, std::uint32_t id) {
    for (const Entry& e : entries)
        if (e.id == id && (e.offset & SubdirectoryBit)) return &e;
    return nullptr;
}

const Entry* languageEntry(const std::vector<Entry>& entries, std::uint16_t language) {
    const auto find = [&](auto&& matches) -> const Entry* {
        for (const Entry& e : entries)
            if (!(e.offset & SubdirectoryBit) && matches(e.id)) return &e;
        return nullptr;
    };
    // All five searches run before the loop, each over leaves only, and the first that found
    // something wins. For language 0x0C0A and leaves 0x040A and 0x0409, neither 0 nor 0x0C0A is
    // there. 0x040A matches on its low ten bits (0x0A), so it is chosen before 0x0409.
    for (const Entry* e :
         {find([](std::uint32_t id) { return id == 0; }),
          find([&](std::uint32_t id) { return id == language; }),
          find([&](std::uint32_t id) { return (id & 0x3FF) == (language & 0x3FFu); }),
          find([](std::uint32_t id) { return id == 0x409; }),
          find([](std::uint32_t) { return true; })})
        if (e) return e;
    return nullptr;
}

} // namespace

VersionResourcePlace findVersionResource(const ReadAt& read, std::uint16_t language) {
    VersionResourcePlace found;
    const auto dos = readExactly(read, 0, 64);
    if (!dos || (*dos)[0] != 'M' || (*dos)[1] != 'Z') return found;
    const std::uint32_t peAt = littleEndian(*dos, 0x3C, 4);
    const auto pe = readExactly(read, peAt, 24);
    if (!pe || pe->compare(0, 4, std::string("PE\0\0", 4)) != 0) return found;
    // The 24 bytes are the PE signature and the file header: the section count sits at 6, and the
    // optional header's size at 20. The section table follows the optional header.
    const std::uint32_t sectionCount = littleEndian(*pe, 6, 2);
    const std::uint32_t optionalSize = littleEndian(*pe, 20, 2);
    const auto optional = readExactly(read, std::uint64_t{peAt} + 24, optionalSize);
    if (!optional || optionalSize < 2) return found;
    const std::uint32_t magic = littleEndian(*optional, 0, 2);
    // The data directories: where their count stands differs in the two formats.
    const std::size_t countAt = magic == 0x10b ? 92 : magic == 0x20b ? 108 : 0;
    if (countAt == 0 || optionalSize < countAt + 4) return found;
    const std::uint32_t directories = littleEndian(*optional, countAt, 4);
    const std::vector<Section> sections = [&] {
        std::vector<Section> list;
        const auto table = readExactly(read, std::uint64_t{peAt} + 24 + optionalSize,
                                       40 * std::size_t{sectionCount});
        if (!table) return list;
        for (std::size_t i = 0; i < sectionCount; ++i)
            list.push_back(
                {littleEndian(*table, 40 * i + 12, 4), littleEndian(*table, 40 * i + 8, 4),
                 littleEndian(*table, 40 * i + 16, 4), littleEndian(*table, 40 * i + 20, 4)});
        return list;
    }();
    if (sections.size() != sectionCount) return found;
    found.isProgram = true;
    // The resource directory is the third; a program may list fewer.
    const std::size_t resourceAt = countAt + 4 + 8 * 2;
    if (directories < 3 || optionalSize < resourceAt + 8) return found;
    const std::uint32_t rootRva = littleEndian(*optional, resourceAt, 4);
    if (rootRva == 0) return found;

    const ResourceReader resources(read, sections, rootRva);
    const auto types = resources.idEntries(0);
    const Entry* type = types ? subdirectory(*types, VersionType) : nullptr;
    if (!type) return found;
    // Subdirectory offsets carry the high bit, which must be cleared before the value is used as
    // an offset from the root.
    const auto names = resources.idEntries(type->offset & ~SubdirectoryBit);
    const Entry* name = names ? subdirectory(*names, VersionName) : nullptr;
    if (!name) return found;
    const auto languages = resources.idEntries(name->offset & ~SubdirectoryBit);
    const Entry* chosen = languages ? languageEntry(*languages, language) : nullptr;
    // The chosen entry is a leaf, so its offset has no bit to clear. data may still find the size
    // or the place unusable and leave resource empty.
    if (chosen) found.resource = resources.data(chosen->offset);
    return found;
}

} // namespace qd
