#pragma once
#include <string>

#include "win32/common/Handles.h"
#include "core/integrity/FileState.h"

namespace qd {

// A full path (UTF-8) as the wide file-system calls take it at any length:
// the extended-length form from MAX_PATH on.
std::wstring FileSystemPath(const std::string& fullPath);

// Whether the executable at a full path is there. Missing only when the file
// system says so: an unattached drive or share, a denied or failed lookup
// gives Unknown.
FileState CheckItemFile(const std::string& fullPath);

// Opens a program's file for reading, never a device or a pipe (reading one
// can block the window for good): those, like a file that cannot be opened,
// give an invalid handle.
UniqueKernelHandle OpenDiskFile(const std::string& fullPath, DWORD share);

} // namespace qd
