#pragma once
#include <string>

#include "win32/common/Handles.h"
#include "core/integrity/SecHash.h"

namespace qd {

// An item's program opened for its launch and shared for reading only: while
// it is held nobody can write, replace or delete the file. Its path may still
// lead elsewhere by the time it starts (a folder link re-pointed), so the
// launch starts the held file by its own path and checks the new process.
class THeldProgram {
  public:
    // Not held when the file is missing, a folder, a device or a pipe, or open
    // for writing elsewhere.
    explicit THeldProgram(const std::string& path);

    bool IsHeld() const;
    // The digest of the held file under the busy cursor; throws EFileReadError
    // when a read fails.
    TSecHashDigest Digest(TSecHash& hash) const;
    // The held file's own path with every link in it followed, as the wide
    // calls take it; empty when the system cannot tell.
    std::wstring FinalPath() const;
    // Whether the file is a Windows program image, which a process runs
    // itself (a script runs in another program's process).
    bool IsProgramImage() const;
    // Whether a process was created from the held file itself.
    bool RunsHeldFile(HANDLE process) const;

  private:
    std::string path_;
    UniqueKernelHandle file_;
};

} // namespace qd
