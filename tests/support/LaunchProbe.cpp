// Started by the launching tests: writes its own name, arguments, current
// directory and show command to probe-out.txt beside itself, then ends.
// Names go through the wide calls and are written as UTF-8: a folder whose
// name holds a double-byte character with a backslash for its second byte is
// still found whole.
#include <windows.h>

#include <string>

namespace {

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    const std::wstring folder = self.substr(0, self.find_last_of(L'\\') + 1);
    std::wstring cwd(32768, L'\0');
    cwd.resize(GetCurrentDirectoryW(static_cast<DWORD>(cwd.size()), cwd.data()));
    std::string args;
    for (int i = 1; i < __argc; ++i)
        args += std::string("[") + __argv[i] + "]";
    const std::string report = "self:" + utf8(self.substr(folder.size())) + "\nargs:" + args +
                               "\ncwd:" + utf8(cwd) + "\nshow:" + std::to_string(show) + "\n";
    // Written under another name and renamed, so a reader never sees half a file.
    const std::wstring out = folder + L"probe-out.txt", part = out + L".part";
    HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
    CloseHandle(file);
    MoveFileExW(part.c_str(), out.c_str(), MOVEFILE_REPLACE_EXISTING);
    return 0;
}
