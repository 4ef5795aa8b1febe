#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/integrity/SecHash.h"

namespace qd {

// The start-up pass's digests: each program opened, read in blocks into one
// buffer kept for the whole pass and digested as it is read, on this thread.
// Reading each block just before digesting it keeps the bytes in the core's
// cache; a reader thread handing blocks over to this one cost more than it
// saved (see the README's Performance).
class TPassDigest {
  public:
    // `betweenBlocks` runs after each block: a big file on a slow stick takes
    // seconds, and the window keeps answering.
    explicit TPassDigest(std::function<void()> betweenBlocks)
        : betweenBlocks_(std::move(betweenBlocks)) {}

    // Throws ESecHashException when the file cannot be opened (or is a
    // folder or a device), EFileReadError naming it when a read fails.
    TSecHashDigest Digest(const std::string& fullPath);

  private:
    std::function<void()> betweenBlocks_;
    // Its own state: nobody else's digest can touch it while messages run
    // between two blocks.
    TSecHash hash_;
    std::vector<std::uint8_t> buffer_; // made at the first digest
};

} // namespace qd
