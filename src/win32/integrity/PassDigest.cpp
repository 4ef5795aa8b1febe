#include "win32/integrity/PassDigest.h"

#include <chrono>

#include "win32/integrity/FileDigest.h"

namespace qd {

namespace {

// How long this thread waits for a block before letting messages run.
constexpr auto AnswerEvery = std::chrono::milliseconds(10);

} // namespace

TPassDigest::TPassDigest(std::function<void()> betweenBlocks)
    : betweenBlocks_(std::move(betweenBlocks)) {}

TPassDigest::~TPassDigest() {
    if (!worker_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

TSecHashDigest TPassDigest::Digest(const std::string& fullPath) {
    const UniqueKernelHandle file = OpenForDigest(fullPath);
    hash_.reset();
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), first_.data(), static_cast<DWORD>(first_.size()), &got, nullptr))
            throw EFileReadError(fullPath);
        if (got == 0) break;
        hash_.update(first_.data(), got);
        if (got == first_.size()) {
            digestRest(file.get(), fullPath);
            break;
        }
        betweenBlocks_();
    }
    return hash_.finish();
}

void TPassDigest::digestRest(HANDLE file, const std::string& fullPath) {
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    {
        const std::lock_guard lock(mutex_);
        file_ = file;
        ended_ = false;
        fill_ = take_ = 0;
        for (Block& block : ring_)
            block.filled = false;
    }
    changed_.notify_all();
    // However the digest ends, the worker lets go of the file before the
    // caller closes it.
    struct Release {
        TPassDigest& digest;
        ~Release() {
            std::unique_lock lock(digest.mutex_);
            digest.file_ = nullptr;
            digest.changed_.wait(lock, [this] { return !digest.reading_; });
        }
    } release{*this};
    for (;;) {
        betweenBlocks_();
        Block& block = awaitBlock();
        if (block.failed) throw EFileReadError(fullPath);
        if (block.size == 0) return;
        hash_.update(block.data.data(), block.size);
        {
            const std::lock_guard lock(mutex_);
            block.filled = false;
            take_ = (take_ + 1) % Depth;
        }
        changed_.notify_all();
    }
}

TPassDigest::Block& TPassDigest::awaitBlock() {
    std::unique_lock lock(mutex_);
    while (!changed_.wait_for(lock, AnswerEvery, [this] { return ring_[take_].filled; })) {
        lock.unlock();
        betweenBlocks_();
        lock.lock();
    }
    return ring_[take_];
}

void TPassDigest::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || (file_ && !ended_ && !ring_[fill_].filled); });
        if (stop_) return;
        Block& block = ring_[fill_];
        const HANDLE file = file_;
        reading_ = true;
        lock.unlock();
        DWORD got = 0;
        const bool read = ReadFile(file, block.data.data(), static_cast<DWORD>(block.data.size()),
                                   &got, nullptr) != FALSE;
        lock.lock();
        reading_ = false;
        block.size = read ? got : 0;
        block.failed = !read;
        block.filled = true;
        ended_ = !read || got == 0;
        fill_ = (fill_ + 1) % Depth;
        changed_.notify_all();
    }
}

} // namespace qd
