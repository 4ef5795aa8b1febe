/*
 * Tests findVersionResource, which reads a program's DOS and PE headers, its section table and its
 * resource directory through a ReadAt callback. It returns the file offset and size of the type-16
 * resource for the language chosen. Program writes a minimal one-section image whose fields a case
 * can change, and readerOf serves reads from that string, cut short past its end. The tests cover
 * both optional-header widths, the order in which languages are chosen, and damaged files, each of
 * which yields no resource.
 */
#include "core/items/VersionResource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qd;

// Writes value little-endian in width bytes at at, growing the string with zeros: put(b, 0x3C,
// 0x80, 4) writes 80 00 00 00.
void put(std::string& bytes, std::size_t at, std::uint32_t value, std::size_t width) {
    if (bytes.size() < at + width) bytes.resize(at + width, '\0');
    for (std::size_t i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A program's headers and one resource section, as a linker lays them out:
// the section at file offset 0x400 is loaded at 0x2000; its directory holds
// type 16, name 1, and one data entry for each language.
struct Program {
    // wide sets the optional-header magic 0x20b and size 240, and moves the count of data
    // directories from 92 to 108 bytes into that header.
    bool wide = false; // PE32+
    // Each pair is a language id and its data's offset from the section's start; the default data
    // sits at file offset 0x400 + 0x80 = 0x480.
    std::vector<std::pair<std::uint16_t, std::uint32_t>> languages{{0x409, 0x80}};
    std::uint32_t dataSize = 0x40;
    // 0x1000 puts the data at 0x3080, beyond the section's span of 0x2000 to 0x2200.
    std::uint32_t dataRvaShift = 0; // moves every data entry's address

    std::string bytes() const {
        std::string b(0x400, '\0');
        b[0] = 'M';
        b[1] = 'Z';
        // The field at 0x3C points to the PE signature at 0x80; section count and optional-header
        // size follow at 0x86 and 0x94.
        put(b, 0x3C, 0x80, 4);
        b.replace(0x80, 4, std::string("PE\0\0", 4));
        put(b, 0x86, 1, 2); // one section
        const std::uint32_t optionalSize = wide ? 240 : 224;
        put(b, 0x94, optionalSize, 2);
        const std::size_t optional = 0x98;
        put(b, optional, wide ? 0x20b : 0x10b, 2);
        const std::size_t count = optional + (wide ? 108 : 92);
        put(b, count, 16, 4);
        // Each data directory entry is 8 bytes, so +16 skips the first two, and entry 2 is the
        // resource directory.
        put(b, count + 4 + 16, 0x2000, 4); // resource directory address
        put(b, count + 4 + 20, 0x200, 4);
        const std::size_t section = optional + optionalSize;
        put(b, section + 8, 0x200, 4);   // virtual size
        put(b, section + 12, 0x2000, 4); // virtual address
        put(b, section + 16, 0x200, 4);  // raw size
        put(b, section + 20, 0x400, 4);  // raw offset
        // The directories, at offsets from the section's start.
        std::string r(0x200, '\0');
        // Each directory starts with a 16-byte header whose id-entry count is at +14. Its entries
        // follow at +16, each an id and an offset, where the high bit marks a subdirectory.
        put(r, 14, 1, 2); // root: one id entry
        put(r, 16, 16, 4);
        put(r, 20, 0x80000000u | 0x18, 4);
        put(r, 0x18 + 14, 1, 2); // type: name 1
        put(r, 0x18 + 16, 1, 4);
        put(r, 0x18 + 20, 0x80000000u | 0x30, 4);
        put(r, 0x30 + 14, static_cast<std::uint32_t>(languages.size()), 2);
        for (std::size_t i = 0; i < languages.size(); ++i) {
            put(r, 0x30 + 16 + 8 * i, languages[i].first, 4);
            // A language entry without the high bit points at a 16-byte data entry at 0x100 + 16i,
            // which holds the data's address and size.
            put(r, 0x30 + 20 + 8 * i, 0x100 + 16 * static_cast<std::uint32_t>(i), 4);
            put(r, 0x100 + 16 * i, 0x2000 + languages[i].second + dataRvaShift, 4);
            put(r, 0x104 + 16 * i, dataSize, 4);
        }
        // The headers fill 0x400 bytes and the section holds 0x200, so the file is 0x600 bytes
        // long.
        return b + r;
    }
};

// The lambda owns a copy of the file; a read at or past the end returns an empty string, and a
// read that runs over is cut short.
ReadAt readerOf(const std::string& file) {
    return [file](std::uint64_t offset, std::size_t size) {
        return offset >= file.size() ? std::string() : file.substr(offset, size);
    };
}

TEST(VersionResource, FoundWhereTheHeadersPlaceIt) {
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "PE32+" : "PE32");
        Program program;
        program.wide = wide;
        const VersionResourcePlace place = findVersionResource(readerOf(program.bytes()), 0x409);
        EXPECT_TRUE(place.isProgram);
        ASSERT_TRUE(place.resource);
        // 0x480 is the raw offset 0x400 plus the data's address 0x2080 less the section's 0x2000.
        EXPECT_EQ(place.resource->offset, 0x480u);
        EXPECT_EQ(place.resource->size, 0x40u);
    }
}

TEST(VersionResource, LanguagesAreTakenInTheLoadersOrder) {
    const struct {
        const char* name;
        std::vector<std::pair<std::uint16_t, std::uint32_t>> languages;
        std::uint64_t expected;
    } cases[] = {
        {"neutral first", {{0x407, 0x80}, {0x000, 0xC0}, {0x40C, 0x100}}, 0x4C0},
        {"the user's own", {{0x409, 0x80}, {0x40C, 0xC0}}, 0x4C0},
        {"the same primary language", {{0x409, 0x80}, {0x80C, 0xC0}}, 0x4C0},
        {"else U.S. English", {{0x407, 0x80}, {0x409, 0xC0}}, 0x4C0},
        {"else the first", {{0x407, 0x80}, {0x410, 0xC0}}, 0x480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program program;
        program.languages = c.languages;
        // The language asked for is 0x40C. 0x80C shares its low ten bits, the primary language, so
        // it is picked before 0x409, and the expected 0x4C0 is 0x400 + 0xC0.
        const auto place = findVersionResource(readerOf(program.bytes()), 0x40C);
        ASSERT_TRUE(place.resource);
        EXPECT_EQ(place.resource->offset, c.expected);
    }
}

// A damaged or foreign file is never read past what it holds; it is no
// program, or a program without a version resource.
TEST(VersionResource, DamageGivesNoResource) {
    // Each damaged case patches a copy of this good image.
    const std::string good = Program().bytes();
    const auto changed = [&](std::size_t at, std::uint32_t value, std::size_t width) {
        std::string bytes = good;
        put(bytes, at, value, width);
        return bytes;
    };
    Program outside;
    outside.dataRvaShift = 0x1000;
    Program huge;
    huge.dataSize = MaxVersionResourceBytes + 1;
    Program runsOver;
    // Data at 0x2080 that is 0x190 bytes long ends at 0x2210, past the section's end at 0x2200.
    runsOver.dataSize = 0x190;
    // isProgram stays true once the PE headers parse. Truncating to 0x200 bytes keeps the headers
    // but drops the section. Magic 0x107 is neither width. A count of 2 stops before entry 2.
    // 0xFFFF root entries run past the 0x200-byte section.
    const struct {
        const char* name;
        std::string file;
        bool isProgram;
    } cases[] = {
        {"empty", "", false},
        {"not MZ", changed(0, 'X', 1), false},
        {"no PE signature", changed(0x80, 'X', 1), false},
        {"headers past the end", changed(0x3C, 0xFFFFFFF0u, 4), false},
        {"cut after the headers", good.substr(0, 0x200), true},
        {"a 16-bit optional header", changed(0x98, 0x107, 2), false},
        {"more sections than the file holds", changed(0x86, 0xFFFF, 2), false},
        {"no resource directory", changed(0x98 + 92 + 4 + 16, 0, 4), true},
        {"too few directories", changed(0x98 + 92, 2, 4), true},
        {"a directory with entries past the section", changed(0x400 + 14, 0xFFFF, 2), true},
        {"data outside every section", outside.bytes(), true},
        {"data running past its section", runsOver.bytes(), true},
        {"data too large", huge.bytes(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VersionResourcePlace place = findVersionResource(readerOf(c.file), 0x409);
        EXPECT_EQ(place.isProgram, c.isProgram);
        EXPECT_FALSE(place.resource);
    }
}

} // namespace
