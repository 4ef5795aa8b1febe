#pragma once
#include <windows.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/integrity/SecHash.h"

namespace qd {

// The start-up pass's digests. A program of one block is read and digested
// here; of a bigger one, a worker thread reads the next blocks while this
// thread digests the one before, so a pass over big programs costs about the
// larger of reading and digesting rather than their sum. The worker only
// reads the open file into the buffers it is given: it touches no window,
// cursor, folder or other state of the process.
class TPassDigest {
  public:
    // `betweenBlocks` runs after each block and while a block is awaited: a
    // big file on a slow stick takes seconds, and the window keeps answering.
    explicit TPassDigest(std::function<void()> betweenBlocks);
    ~TPassDigest();
    TPassDigest(const TPassDigest&) = delete;
    TPassDigest& operator=(const TPassDigest&) = delete;

    // Throws ESecHashException when the file cannot be opened (or is a
    // folder or a device), EFileReadError naming it when a read fails.
    TSecHashDigest Digest(const std::string& fullPath);

  private:
    struct Block {
        std::vector<std::uint8_t> data = std::vector<std::uint8_t>(TSecHash::ReadBlockSize);
        DWORD size = 0;
        bool filled = false;
        bool failed = false;
    };
    // Blocks read ahead: enough that a read never waits for the digest.
    static constexpr std::size_t Depth = 4;

    // The rest of a file whose first block was full, read by the worker.
    void digestRest(HANDLE file, const std::string& fullPath);
    // Waits, letting messages run, until the block to take is read.
    Block& awaitBlock();
    void workerLoop();

    std::function<void()> betweenBlocks_;
    TSecHash hash_;
    std::vector<std::uint8_t> first_ = std::vector<std::uint8_t>(TSecHash::ReadBlockSize);

    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_: the file being read ahead (null for none), whether
    // the worker reads from it now, and the ring of blocks.
    HANDLE file_ = nullptr;
    bool reading_ = false;
    bool ended_ = false; // the worker met the file's end or a failed read
    bool stop_ = false;
    std::array<Block, Depth> ring_;
    std::size_t fill_ = 0;
    std::size_t take_ = 0;
    std::thread worker_; // started at the first big file
};

} // namespace qd
