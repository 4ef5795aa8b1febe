#pragma once
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "core/common/AnsiText.h"

namespace qd {

// The fingerprints to store for many programs, taken on a thread of its own
// in the order they were asked for: while it reads and digests, the window's
// thread looks through folders and reads the programs' names and icons,
// which under Wine cost about as much. The thread touches nothing but the
// files and its own digest.
class TDigestAhead {
  public:
    TDigestAhead();
    // Stops within a block of the program being read.
    ~TDigestAhead();
    TDigestAhead(const TDigestAhead&) = delete;
    TDigestAhead& operator=(const TDigestAhead&) = delete;

    // A program whose fingerprint will be asked for (UTF-8 path).
    void Expect(const std::string& path);
    // Its fingerprint, as StoredFingerprintOf gives it or throws, with
    // `refusal` before a collision attack's reason. Waiting messages run
    // while it is not ready yet.
    AnsiText Take(const std::string& path, const std::string& refusal);

  private:
    struct Digest {
        bool done = false;
        AnsiText fingerprint;
        std::exception_ptr error;
        bool collisionAttack = false;
    };
    void Run(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<std::string> waiting_;
    std::unordered_map<std::string, Digest> digests_;
    std::jthread worker_; // last: it starts once the rest is made
};

} // namespace qd
