// Feeds arbitrary bytes as a program's file to the version resource finder.
// Beyond not crashing or reading out of bounds, what it finds is in a
// program and within the size it allows (a section may claim bytes the file
// lacks: the caller's read of them comes back short and is refused).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/items/VersionResource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    const qd::ReadAt read = [&](std::uint64_t offset, std::size_t length) {
        return offset >= file.size() ? std::string() : file.substr(offset, length);
    };
    const qd::VersionResourcePlace place = qd::findVersionResource(read, 0x409);
    if (place.resource && (!place.isProgram || place.resource->size == 0 ||
                           place.resource->size > qd::MaxVersionResourceBytes))
        std::abort();
    return 0;
}
