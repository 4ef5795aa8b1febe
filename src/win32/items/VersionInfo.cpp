#include "win32/items/VersionInfo.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/items/VersionResource.h"
#include "win32/common/Handles.h"
#include "win32/common/SystemDlls.h"
#include "win32/integrity/FileCheck.h"
#include "win32/common/WidePath.h"
#include "core/integrity/FileState.h"

namespace qd {

namespace {

// version.dll is not a known DLL: a static import would let a planted copy
// beside the launcher (on a shared stick) be loaded instead of the system's.
struct VersionApi {
    SystemLibrary dll{"version.dll"};
    decltype(&GetFileVersionInfoSizeW) infoSize = nullptr;
    decltype(&GetFileVersionInfoW) info = nullptr;
    decltype(&VerQueryValueW) query = nullptr;

    VersionApi() {
        dll.resolve(infoSize, "GetFileVersionInfoSizeW");
        dll.resolve(info, "GetFileVersionInfoW");
        dll.resolve(query, "VerQueryValueW");
    }
    bool usable() const { return infoSize && info && query; }
};

const VersionApi& versionApi() {
    static const VersionApi api;
    return api;
}

// The version resource, read from where the program's headers place it: the
// version functions map the whole file, twice, which under Wine costs more
// than digesting a megabyte. A file that is no 32- or 64-bit program (a
// 16-bit one) is left to them.
std::vector<char> VersionBlock(const VersionApi& api, const std::string& path) {
    if (const UniqueKernelHandle file =
            OpenDiskFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)) {
        const ReadAt read = [&](std::uint64_t offset, std::size_t size) {
            std::string bytes(size, '\0');
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(offset);
            at.OffsetHigh = static_cast<DWORD>(offset >> 32);
            DWORD got = 0;
            if (size > MAXDWORD ||
                !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(size), &got, &at))
                got = 0;
            bytes.resize(got);
            return bytes;
        };
        const VersionResourcePlace place = findVersionResource(read, GetUserDefaultUILanguage());
        if (place.isProgram) {
            if (!place.resource) return {};
            const std::string bytes = read(place.resource->offset, place.resource->size);
            if (bytes.size() != place.resource->size) return {};
            // Room behind the resource, as the version functions leave, for
            // the copies the query may make.
            std::vector<char> block(2 * bytes.size() + 16, '\0');
            std::copy(bytes.begin(), bytes.end(), block.begin());
            return block;
        }
    }
    const std::wstring file = WidePath(path);
    DWORD ignored = 0;
    const DWORD size = api.infoSize(file.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<char> block(size);
    if (!api.info(file.c_str(), 0, size, block.data())) return {};
    return block;
}

} // namespace

std::string VersionStringPath(std::uint32_t translation, const std::string& key) {
    char hex[9];
    std::snprintf(hex, sizeof(hex), "%04X%04X", static_cast<unsigned>(translation & 0xFFFF),
                  static_cast<unsigned>(translation >> 16));
    return std::string("StringFileInfo\\") + hex + "\\" + key;
}

AnsiText ReadVersionString(const std::string& path, const std::string& key) {
    return ReadVersionStrings(path, {key}).front();
}

std::vector<AnsiText> ReadVersionStrings(const std::string& path,
                                         std::initializer_list<std::string> keys) {
    std::vector<AnsiText> strings(keys.size());
    const VersionApi& api = versionApi();
    if (!api.usable() || namesDevice(path)) return strings;
    // The resource is read once for all the keys.
    const std::vector<char> block = VersionBlock(api, path);
    if (block.empty()) return strings;

    void* found = nullptr;
    UINT length = 0;
    if (!api.query(block.data(), L"\\VarFileInfo\\Translation", &found, &length) || !found ||
        length < sizeof(std::uint32_t))
        return strings;
    std::uint32_t translation = 0;
    std::memcpy(&translation, found, sizeof(translation));

    auto string = strings.begin();
    for (const std::string& key : keys) {
        found = nullptr;
        AnsiText& value = *string++;
        if (!api.query(block.data(), WidePath(VersionStringPath(translation, key)).c_str(), &found,
                       &length) ||
            !found)
            continue;
        // Up to the terminator, but never past the block: a damaged resource may lack one.
        const wchar_t* text = static_cast<const wchar_t*>(found);
        const wchar_t* end = reinterpret_cast<const wchar_t*>(block.data() + block.size());
        if (reinterpret_cast<const char*>(text) < block.data() || text >= end) continue;
        // The catalogue holds ANSI text.
        value =
            AnsiFromWide(std::wstring(text, wcsnlen(text, static_cast<std::size_t>(end - text))));
    }
    return strings;
}

} // namespace qd
