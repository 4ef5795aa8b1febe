#pragma once
#include <windows.h>

#include <string>

#include "core/common/AnsiText.h"
#include "win32/common/Handles.h"

#include "core/integrity/CollisionDetectingHash.h"
#include "core/integrity/SecHash.h"

namespace qd {

// Opens a file to digest it: for reading only and shared in every way, so
// read-only media and files that other programs hold open still digest.
// Throws ESecHashException when it cannot be opened (or is a folder or a
// device).
UniqueKernelHandle OpenForDigest(const std::string& path);

// Reads an open file front to back for a digest's stream; a failed read
// throws EFileReadError naming `path`, which must outlive the reader.
TSecHash::Reader FileReader(HANDLE file, const std::string& path);

// The SHA-1 digest of a file the caller opened, from its current position,
// under the busy cursor.
TSecHashDigest DigestOpenFile(TSecHash& hash, HANDLE file, const std::string& path);

// The fingerprint to store for a file (adding, Reset Security), taken with
// collision detection: opened and read as the start-up check does, and for a file that
// carries a SHA-1 collision attack EQuillDeck with `refusal` followed by
// CollisionAttackReason.
AnsiText StoredFingerprintOf(const std::string& path, const std::string& refusal);

} // namespace qd
