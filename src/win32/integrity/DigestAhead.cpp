#include "win32/integrity/DigestAhead.h"

#include <chrono>

#include "core/integrity/CollisionDetectingHash.h"
#include "core/integrity/Fingerprint.h"
#include "win32/common/MessageLoop.h"
#include "win32/integrity/FileDigest.h"

namespace qd {

namespace {
// How long the window's thread waits for a digest before letting messages run.
constexpr auto AnswerEvery = std::chrono::milliseconds(20);
} // namespace

TDigestAhead::TDigestAhead() : worker_([this](std::stop_token stop) { Run(stop); }) {}

// A digest cut short by the stop is never taken: the object is going.
TDigestAhead::~TDigestAhead() {
    worker_.request_stop();
    changed_.notify_all();
}

void TDigestAhead::Expect(const std::string& path) {
    {
        const std::lock_guard lock(mutex_);
        if (!digests_.try_emplace(path).second) return;
        waiting_.push_back(path);
    }
    changed_.notify_all();
}

AnsiText TDigestAhead::Take(const std::string& path, const std::string& refusal) {
    Expect(path);
    std::unique_lock lock(mutex_);
    while (!digests_[path].done) {
        if (changed_.wait_for(lock, AnswerEvery, [&] { return digests_[path].done; })) break;
        lock.unlock();
        ProcessMessages();
        lock.lock();
    }
    const Digest digest = digests_.extract(path).mapped();
    lock.unlock();
    if (digest.collisionAttack) throw ECollisionAttack(refusal);
    if (digest.error) std::rethrow_exception(digest.error);
    return digest.fingerprint;
}

void TDigestAhead::Run(std::stop_token stop) {
    TCollisionDetectingHash hash;
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, stop, [this] { return !waiting_.empty(); });
            // A stop leaves the programs still waiting undigested.
            if (stop.stop_requested()) return;
            path = std::move(waiting_.front());
            waiting_.pop_front();
        }
        Digest digest;
        try {
            const UniqueKernelHandle file = OpenForDigest(path);
            // A stop ends a long read at its next block: the digest is not used.
            const TSecHash::Reader read = FileReader(file.get(), path);
            const TCheckedDigest checked =
                hash.digestStream([&](std::uint8_t* buffer, std::size_t capacity) {
                    return stop.stop_requested() ? 0 : read(buffer, capacity);
                });
            digest.collisionAttack = checked.collisionAttack;
            if (!checked.collisionAttack) digest.fingerprint = makeItemFingerprint(checked.digest);
        } catch (...) {
            digest.error = std::current_exception();
        }
        digest.done = true;
        {
            const std::lock_guard lock(mutex_);
            // A path taken before its turn came is digested again by nobody.
            if (const auto expected = digests_.find(path); expected != digests_.end())
                expected->second = std::move(digest);
        }
        changed_.notify_all();
    }
}

} // namespace qd
