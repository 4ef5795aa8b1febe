/*
 * Finds out whether an item's path names a file, a folder or nothing, and how far a failed lookup
 * can be trusted. Paths are widened to the extended-length form first, and OpenDiskFile opens only
 * files whose handle is a disk file.
 */
#include "win32/integrity/FileCheck.h"

#include <windows.h>

#include "win32/common/WidePath.h"

namespace qd {

namespace {

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(FileSystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

std::wstring FileSystemPath(const std::string& fullPath) {
    return WidePath(extendedLengthPath(fullPath));
}

FileState CheckItemFile(const std::string& fullPath) {
    const DWORD attributes = GetFileAttributesW(FileSystemPath(fullPath).c_str());
    // Any attributes at all mean the path exists; the directory bit tells a folder from a file.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return judgeLookup(attributes & FILE_ATTRIBUTE_DIRECTORY ? LookupOutcome::Folder
                                                                 : LookupOutcome::File,
                           true);
    const DWORD error = GetLastError();
    // Denied access, network failures and other errors are not taken as proof that the file is
    // missing.
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        return judgeLookup(LookupOutcome::OtherError, false);
    // The second argument of judgeLookup says whether the path's root is there as a folder, so a
    // missing drive or share can be told apart from a missing file.
    const std::string root = pathRoot(fullPath);
    return judgeLookup(error == ERROR_FILE_NOT_FOUND ? LookupOutcome::FileNotFound
                                                     : LookupOutcome::PathNotFound,
                       !root.empty() && isFolder(root));
}

UniqueKernelHandle OpenDiskFile(const std::string& fullPath, DWORD share) {
    // Device names give an invalid handle without ever being opened.
    if (namesDevice(fullPath)) return UniqueKernelHandle(INVALID_HANDLE_VALUE);
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened, so it
    // fails here like a missing file.
    UniqueKernelHandle file(CreateFileW(FileSystemPath(fullPath).c_str(), GENERIC_READ, share,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                                        nullptr));
    // A link may still lead to a device under a file's name.
    if (file && GetFileType(file.get()) != FILE_TYPE_DISK) file.reset(INVALID_HANDLE_VALUE);
    return file;
}

} // namespace qd
