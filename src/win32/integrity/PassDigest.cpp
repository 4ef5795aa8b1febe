/*
 * Digests a file block by block through the kept buffer and hash, letting messages run after each
 * block.
 */
#include "win32/integrity/PassDigest.h"

#include "win32/integrity/FileDigest.h"

namespace qd {

TSecHashDigest TPassDigest::Digest(const std::string& fullPath) {
    const UniqueKernelHandle file = OpenForDigest(fullPath);
    // Sized once, on the first digest, and reused by every later one.
    if (buffer_.empty()) buffer_.resize(TSecHash::ReadBlockSize);
    hash_.reset();
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer_.data(), static_cast<DWORD>(buffer_.size()), &got,
                      nullptr))
            throw EFileReadError(fullPath);
        // Zero bytes read means end of file; an empty file finishes with no update.
        if (got == 0) return hash_.finish();
        hash_.update(buffer_.data(), got);
        betweenBlocks_();
    }
}

} // namespace qd
