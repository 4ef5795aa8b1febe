#include "win32/integrity/FileDigest.h"

#include <algorithm>

#include "win32/common/Handles.h"
#include "win32/integrity/FileCheck.h"
#include "core/integrity/Fingerprint.h"

namespace qd {

namespace {

UniqueKernelHandle openForDigest(const std::string& path) {
    UniqueKernelHandle file =
        OpenDiskFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (!file) throw ESecHashException();
    return file;
}

} // namespace

TSecHash::Reader FileReader(HANDLE file, const std::string& path,
                            const std::function<void()>& betweenReads) {
    return [file, &path, &betweenReads](std::uint8_t* buffer, std::size_t capacity) -> std::size_t {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(capacity, MAXDWORD));
        if (!ReadFile(file, buffer, want, &got, nullptr)) throw EFileReadError(path);
        if (betweenReads) betweenReads();
        return got;
    };
}

TSecHashDigest DigestFile(TSecHash& hash, const std::string& path,
                          const std::function<void()>& betweenReads) {
    ScopedBusyCursor busy;
    const UniqueKernelHandle file = openForDigest(path);
    return hash.digestStream(FileReader(file.get(), path, betweenReads));
}

TSecHashDigest DigestOpenFile(TSecHash& hash, HANDLE file, const std::string& path) {
    ScopedBusyCursor busy;
    return hash.digestStream(FileReader(file, path));
}

AnsiText StoredFingerprintOf(const std::string& path, const std::string& refusal) {
    ScopedBusyCursor busy;
    const UniqueKernelHandle file = openForDigest(path);
    TCollisionDetectingHash hash;
    return makeStoredFingerprint(hash.digestStream(FileReader(file.get(), path)), refusal);
}

} // namespace qd
