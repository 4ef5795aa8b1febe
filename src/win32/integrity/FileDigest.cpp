/*
 * Opens and reads executables for SHA-1 digests. OpenForDigest throws when a file cannot be
 * opened, and FileReader turns a handle into the read callback that digestStream pulls blocks
 * through. The two digest functions show the busy cursor while they read. StoredFingerprintOf also
 * checks for collisions and builds the fingerprint to store.
 */
#include "win32/integrity/FileDigest.h"

#include <algorithm>

#include "win32/common/Handles.h"
#include "win32/integrity/FileCheck.h"
#include "core/integrity/Fingerprint.h"

namespace qd {

UniqueKernelHandle OpenForDigest(const std::string& path) {
    UniqueKernelHandle file =
        OpenDiskFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (!file) throw ESecHashException();
    return file;
}

TSecHash::Reader FileReader(HANDLE file, const std::string& path) {
    // The path is captured by reference and is read only when a read fails.
    return [file, &path](std::uint8_t* buffer, std::size_t capacity) -> std::size_t {
        DWORD got = 0;
        // ReadFile takes a DWORD count, so a larger capacity is cut to MAXDWORD per call.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(capacity, MAXDWORD));
        if (!ReadFile(file, buffer, want, &got, nullptr)) throw EFileReadError(path);
        return got;
    };
}

TSecHashDigest DigestOpenFile(TSecHash& hash, HANDLE file, const std::string& path) {
    ScopedBusyCursor busy;
    return hash.digestStream(FileReader(file, path));
}

AnsiText StoredFingerprintOf(const std::string& path, const std::string& refusal) {
    ScopedBusyCursor busy;
    const UniqueKernelHandle file = OpenForDigest(path);
    TCollisionDetectingHash hash;
    // Any exception, from the open, a read or a refused collision, leaves before a fingerprint is
    // made.
    return makeStoredFingerprint(hash.digestStream(FileReader(file.get(), path)), refusal);
}

} // namespace qd
