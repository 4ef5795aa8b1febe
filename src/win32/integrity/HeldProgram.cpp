/*
 * Keeps an item's executable open, shared for reading only, from its check to its launch. Digest
 * reads that very handle. FinalPath recovers the file's real path with links followed,
 * IsProgramImage checks its MZ header, and RunsHeldFile compares a new process's image with the
 * held file by volume serial and file index.
 */
#include "win32/integrity/HeldProgram.h"

#include "win32/common/WidePath.h"
#include "win32/integrity/FileCheck.h"
#include "win32/integrity/FileDigest.h"

namespace qd {

namespace {

constexpr std::wstring_view ExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view ExtendedUncPrefix = L"\\\\?\\UNC\\";

// The usual form of an extended-length path when it fits in MAX_PATH: what
// the program sees as its own name, and what older programs expect.
std::wstring UsualFormWhenItFits(const std::wstring& path) {
    std::wstring usual = path;
    // The UNC prefix is tested first because the plain prefix is also its start. For example,
    // \\?\UNC\srv\share\a.exe becomes \\srv\share\a.exe, and \\?\C:\a.exe becomes C:\a.exe.
    if (path.starts_with(ExtendedUncPrefix))
        usual = L"\\\\" + path.substr(ExtendedUncPrefix.size());
    else if (path.starts_with(ExtendedPrefix))
        usual = path.substr(ExtendedPrefix.size());
    // A usual form of MAX_PATH characters or more keeps the extended form.
    return usual.size() < MAX_PATH ? usual : path;
}

bool SameFile(HANDLE one, HANDLE other) {
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    // A matching volume serial and file index means the same file, whatever path reached it.
    return GetFileInformationByHandle(one, &a) && GetFileInformationByHandle(other, &b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

} // namespace

THeldProgram::THeldProgram(const std::string& path)
    : path_(path), file_(OpenDiskFile(path, FILE_SHARE_READ)) {}

bool THeldProgram::IsHeld() const {
    return static_cast<bool>(file_);
}

TSecHashDigest THeldProgram::Digest(TSecHash& hash) const {
    return DigestOpenFile(hash, file_.get(), path_);
}

std::wstring THeldProgram::FinalPath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file_.get(), path.data(), static_cast<DWORD>(path.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        // GetFinalPathNameByHandleW returns 0 on failure, the size needed with its null when the
        // buffer is short, or the length without the null when it fits. For a 300-character path,
        // the first call returns 301; after the resize, the second call returns 300 < 301.
        if (length == 0) return {};
        const bool fitted = length < path.size();
        path.resize(length);
        if (fitted) return UsualFormWhenItFits(path);
    }
}

bool THeldProgram::IsProgramImage() const {
    char head[2] = {};
    DWORD read = 0;
    // The zero offset in OVERLAPPED reads the first two bytes wherever the handle's file pointer
    // stands.
    OVERLAPPED fromTheStart{};
    return ReadFile(file_.get(), head, sizeof(head), &read, &fromTheStart) &&
           read == sizeof(head) && head[0] == 'M' && head[1] == 'Z';
}

bool THeldProgram::RunsHeldFile(HANDLE process) const {
    // 32768 wide characters hold the longest extended-length path.
    std::wstring image(32768, L'\0');
    DWORD length = static_cast<DWORD>(image.size());
    if (!QueryFullProcessImageNameW(process, 0, image.data(), &length)) return false;
    image.resize(length);
    // Attributes only: the image is mapped, and the held handle denies writers.
    const UniqueKernelHandle file(
        CreateFileW(FileSystemPath(PathFromWide(image)).c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    0, nullptr));
    // A process whose image cannot be opened or compared counts as not running the held file.
    return file && SameFile(file.get(), file_.get());
}

} // namespace qd
