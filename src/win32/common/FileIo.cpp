/*
 * Reads and writes the launcher's files through the wide file API using UTF-8 paths, and turns
 * every failure into an EQuillDeck. Each error text names the file and gives a plain-word cause
 * from FileErrorCause. FileReader keeps a file open against writers, so offset reads from any
 * thread see one content; ReadWholeFile and FileHolds build on it. Writes go to a temporary file
 * beside the target, which is then moved over it. Kept copies take the first free name from
 * NumberedName, so neither the old file nor an earlier copy is lost.
 */
#include "win32/common/FileIo.h"

#include <windows.h>

#include "win32/common/AppInfo.h"
#include "core/common/Error.h"
#include "win32/common/Handles.h"
#include "win32/common/WidePath.h"

namespace qd {

namespace {

[[noreturn]] void throwFileError(const char* what, const std::string& path,
                                 const std::string& reason) {
    // The path appears in message form, and the reason follows as a sentence of its own.
    throw EQuillDeck(std::string(what) + " \"" + MessageFromPath(path) + "\". " + reason);
}

} // namespace

std::string FileErrorCause(const std::string& path, unsigned long code) {
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "The disk is full.";
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return "The drive is not attached or not ready.";
    case ERROR_PATH_NOT_FOUND:
        // A stick pulled out takes its drive letter, and so the whole path, away.
        return path.size() > 2 && path[1] == ':' &&
                       GetFileAttributesW(WidePath(path.substr(0, 3)).c_str()) ==
                           INVALID_FILE_ATTRIBUTES
                   ? "The drive is not attached or not ready."
                   : SystemErrorText(code);
    case ERROR_WRITE_PROTECT:
        return "The disk is write-protected.";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "Another program is using the file.";
    case ERROR_ACCESS_DENIED: {
        // Opening a folder as a file is refused with access denied; the attributes tell that case
        // apart from a real refusal.
        const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return "It is a folder, not a file.";
        return SystemErrorText(code);
    }
    default:
        return SystemErrorText(code);
    }
}

namespace {

[[noreturn]] void throwFileError(const char* what, const std::string& path, DWORD code) {
    throwFileError(what, path, FileErrorCause(path, code));
}

// The stream texts name the file and, where the system says, the cause.
[[noreturn]] void throwStreamError(const char* what, const std::string& path, DWORD code) {
    std::string text = std::string(what) + " in file \"" + MessageFromPath(path) + "\".";
    // With ERROR_SUCCESS there is no cause to add, and the text ends after the file name. This is
    // how Size reports a file over its cap and how Read reports a read that returned nothing.
    if (code != ERROR_SUCCESS) text += " " + FileErrorCause(path, code);
    throw EQuillDeck(text);
}

// Attributes the replacing file takes over from the one it replaces.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

} // namespace

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CreateEmptyFile(const std::string& path) {
    // CREATE_ALWAYS empties a file already there; others may read it only while it is open.
    UniqueKernelHandle file(CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                        nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throwFileError("Cannot create file", path, GetLastError());
}

// The share mode allows reading and deleting but not writing, which is why what is read stays what
// was there.
FileReader::FileReader(const std::string& path)
    : path_(path),
      file_(CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (!file_) throwFileError("Cannot open file", path, GetLastError());
}

std::uint64_t FileReader::Size() const {
    LARGE_INTEGER size{};
    // The catalogue is a few kilobytes per item; anything near this cap is not one.
    constexpr LONGLONG Limit = 256LL * 1024 * 1024;
    if (!GetFileSizeEx(file_.get(), &size))
        throwStreamError("Stream read error", path_, GetLastError());
    // A size over the cap is reported with no cause, as nothing failed in the system.
    if (size.QuadPart > Limit) throwStreamError("Stream read error", path_, ERROR_SUCCESS);
    return static_cast<std::uint64_t>(size.QuadPart);
}

void FileReader::Read(std::uint64_t offset, char* out, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        // Each read names its offset, so reads from several threads do not
        // move one another's position.
        OVERLAPPED at{};
        // The 64-bit offset is split across the two OVERLAPPED halves.
        at.Offset = static_cast<DWORD>(offset + done);
        at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
        DWORD got = 0;
        // At most 1 MiB goes to each call, which keeps the count within a DWORD. For example, a
        // count of 3,000,000 takes calls of 1,048,576, 1,048,576 and 902,848 bytes when each is
        // filled, and a short read simply continues.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count - done, 1 << 20));
        if (!ReadFile(file_.get(), out + done, want, &got, &at))
            throwStreamError("Stream read error", path_, GetLastError());
        // Zero bytes with success means the file ended before count was reached, so the loop would
        // otherwise never finish.
        if (got == 0) throwStreamError("Stream read error", path_, ERROR_SUCCESS);
        done += got;
    }
}

std::string ReadWholeFile(const std::string& path) {
    const FileReader file(path);
    // Size has already refused anything over 256 MiB, so the string is never larger.
    std::string bytes(file.Size(), '\0');
    file.Read(0, bytes.data(), bytes.size());
    return bytes;
}

bool FileHolds(const std::string& path, const std::string& bytes) {
    try {
        const FileReader file(path);
        // The size is checked first, so a file that cannot match is not read.
        if (file.Size() != bytes.size()) return false;
        std::string held(bytes.size(), '\0');
        file.Read(0, held.data(), held.size());
        return held == bytes;
    } catch (const EQuillDeck&) {
        return false; // not there, or it cannot be read back: write it
    }
}

std::string TemporaryFileFor(const std::string& path) {
    return path + ".tmp";
}

void WriteFileReplacing(const std::string& path, const std::string& bytes) {
    const std::wstring target = WidePath(path);
    const DWORD existing = GetFileAttributesW(target.c_str());
    const bool exists = existing != INVALID_FILE_ATTRIBUTES;
    // A read-only target is refused before any temporary file exists, so nothing is left behind.
    if (exists && (existing & FILE_ATTRIBUTE_READONLY))
        throwFileError("Cannot create file", path, "The file is read-only.");
    const std::string temporary = TemporaryFileFor(path);
    const std::wstring wideTemporary = WidePath(temporary);
    {
        // With share mode 0, nobody else opens the temporary file while it is written.
        UniqueKernelHandle file(CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            // Named by the file the user knows, not by our temporary one.
            throwFileError("Cannot create file", path, GetLastError());
        size_t done = 0;
        bool ok = true;
        while (ok && done < bytes.size()) {
            DWORD written = 0;
            DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
            // A call that reports success but writes zero bytes also stops the loop, which would
            // otherwise never end.
            ok = WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) && written;
            done += written;
        }
        // The data is flushed before the move, so the new contents reach the disk before the name
        // points at them.
        ok = ok && FlushFileBuffers(file.get());
        if (!ok) {
            // A short write with no error code is a full disk too.
            DWORD code = GetLastError();
            if (code == ERROR_SUCCESS) code = ERROR_DISK_FULL;
            // The code is taken before closing and deleting, which may change the last error. The
            // handle is closed so the open file does not stand in the way of the delete.
            file.reset();
            DeleteFileW(wideTemporary.c_str());
            throwStreamError("Stream write error", path, code);
        }
    }
    // The hidden, system, archive and not-indexed bits come over from the replaced file; read-only
    // never does, since such a target was refused above.
    if (exists) SetFileAttributesW(wideTemporary.c_str(), existing & KeptAttributes);
    // Replacing the existing file swaps the name in one step, and write-through returns only once
    // the move is on disk. On failure the temporary file is removed and the target stays as it
    // was.
    if (!MoveFileExW(wideTemporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DWORD code = GetLastError();
        DeleteFileW(wideTemporary.c_str());
        throwFileError("Cannot create file", path, code);
    }
}

std::string NumberedName(const std::string& stem, int n) {
    // 1 gives the bare stem, and any other n is appended: ("a.other", 3) gives "a.other-3".
    return n == 1 ? stem : stem + "-" + std::to_string(n);
}

std::string KeepAsNewFile(const std::string& path, const std::string& stem, bool move) {
    // Names are tried in turn until one is free. Any failure other than the name being taken stops
    // with an error naming that candidate.
    for (int n = 1;; ++n) {
        const std::string kept = NumberedName(stem, n);
        const std::wstring from = WidePath(path), to = WidePath(kept);
        // Neither call replaces an existing file: an older copy is never lost.
        if (move ? MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)
                 : CopyFileW(from.c_str(), to.c_str(), TRUE))
            return kept;
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS)
            throwFileError("Cannot create file", kept, code);
    }
}

std::string WriteAsNewFile(const std::string& stem, const std::string& bytes) {
    int n = 1;
    // The count starts at the bare stem and stops at the first name with no file there: with stem
    // and stem-2 present, stem-3 is written.
    while (FileExists(NumberedName(stem, n)))
        ++n;
    const std::string name = NumberedName(stem, n);
    WriteFileReplacing(name, bytes);
    return name;
}

void DeleteFileIfPresent(const std::string& path) {
    // The result is not checked, so a missing file and a failed delete look alike to the caller.
    DeleteFileW(WidePath(path).c_str());
}

} // namespace qd
