#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qd {

// Where a program's version resource lies in its file, found from the
// file's own headers, as the loader would map them: a few small reads in
// place of mapping the whole file (which, under Wine, costs more than
// digesting a megabyte).
struct FileSpan {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
};

// Up to `size` bytes of the file at `offset`; fewer at its end, none past it.
using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t size)>;

struct VersionResourcePlace {
    // The file is a 32- or 64-bit Windows program whose headers hold together.
    bool isProgram = false;
    // Its version resource (type 16, name 1), when it has one.
    std::optional<FileSpan> resource;
};

// Larger version resources are taken for damage.
constexpr std::uint32_t MaxVersionResourceBytes = 64 * 1024;

// Of several languages the resource comes in: neutral, then `language`, then
// one of the same primary language, then U.S. English, then the first; the
// order the loader looks for a resource in.
VersionResourcePlace findVersionResource(const ReadAt& read, std::uint16_t language);

} // namespace qd
