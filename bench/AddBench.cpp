// Times, in one run under Wine, adding a folder of programs to the launcher
// as a user does (the folder dropped on the main window, "Add them all?"
// answered, until the summary opens) against the floor: digesting the same
// programs with the collision-detecting digest the add fingerprints them with.
// Rounds alternate, so both see the same disk cache and machine load.
//
//   qd_add_bench [PROGRAMS] [MEGABYTES] [ROUNDS]   (default 300, 1 and 9)
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "win32/integrity/FileDigest.h"
#include "win32/shell/QuillDeck1.h"
#include "BenchClock.h"

namespace {

using namespace qd;
using qdbench::median;
using qdbench::nowMs;

void writeFile(const std::string& path, const std::string& bytes) {
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(out);
}

// Programs of `bytes` each: this program's own image with its icon and
// version, grown with bytes that differ from file to file.
std::vector<std::string> makePrograms(const std::string& folder, int count, std::size_t bytes) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    HANDLE in =
        CreateFileA(self, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::string image(GetFileSize(in, nullptr), '\0');
    DWORD read = 0;
    ReadFile(in, image.data(), static_cast<DWORD>(image.size()), &read, nullptr);
    CloseHandle(in);
    CreateDirectoryA(folder.c_str(), nullptr);
    std::vector<std::string> programs;
    unsigned seed = 12345u;
    for (int i = 0; i < count; ++i) {
        std::string data = image;
        data.resize(std::max(bytes, image.size()));
        for (std::size_t at = image.size(); at < data.size(); ++at)
            data[at] = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
        programs.push_back(folder + "\\program" + std::to_string(i) + ".exe");
        writeFile(programs.back(), data);
    }
    return programs;
}

// The boxes the add opens, answered as the user would: "Add them all?" with
// OK, and the summary, whose opening ends the clock.
double summaryAt = 0;

void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            char caption[32] = {};
            GetWindowTextA(window, caption, sizeof(caption));
            if (!IsWindowVisible(window)) return TRUE;
            if (!std::strcmp(caption, "Information") && !summaryAt) summaryAt = nowMs();
            if (!std::strcmp(caption, "Confirm") || !std::strcmp(caption, "Information"))
                PostMessageA(window, WM_COMMAND, IDOK, 0);
            return TRUE;
        },
        0);
}

// WM_DROPFILES as the shell sends it, naming one folder.
HGLOBAL dropOf(const std::string& folder) {
    const std::wstring name(folder.begin(), folder.end());
    const std::size_t bytes = (name.size() + 2) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), name.c_str(),
                name.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return memory;
}

// An empty launcher that takes the folder as a drop, until the summary opens.
double timeAdd(const std::string& launcherFolder, const std::string& programs, int count) {
    DeleteFileA((launcherFolder + "QuillDeck.rcc").c_str());
    TStartup startup;
    startup.launcherFolder = launcherFolder;
    auto form = std::make_unique<TForm1>(startup);
    summaryAt = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 5, AnswerBoxes);
    const double start = nowMs();
    SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(dropOf(programs)), 0);
    KillTimer(nullptr, timer);
    const double took = summaryAt - start;
    SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
    // The closed window's quit would end the next round's boxes at once.
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    const std::string saved = launcherFolder + "QuillDeck.rcc";
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!summaryAt || !GetFileAttributesExA(saved.c_str(), GetFileExInfoStandard, &data) ||
        data.nFileSizeLow < static_cast<DWORD>(count) * 100)
        std::printf("warning: the add did not end in a summary and a saved list\n");
    return took;
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 300;
    const std::size_t megabytes = argc > 2 ? std::atoi(argv[2]) : 1;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 9;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string launcher =
        std::string(temp) + "qd-add-bench-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(launcher.c_str(), nullptr);
    WritePrivateProfileStringA("Preferences", "CheckSafe", "0",
                               (launcher + "QuillDeck.ini").c_str());
    const std::string folder = launcher + "Programs";
    const std::vector<std::string> programs = makePrograms(folder, count, megabytes * 1000 * 1000);

    std::vector<double> add, digest;
    for (int round = 0; round < rounds; ++round) {
        const double start = nowMs();
        for (const std::string& program : programs)
            StoredFingerprintOf(program, "");
        digest.push_back(nowMs() - start);
        add.push_back(timeAdd(launcher, folder, count));
    }
    const double a = median(add), d = median(digest);
    std::printf("%d programs of %zu MB, median of %d rounds, ms a program:\n", count, megabytes,
                rounds);
    std::printf("  added as a dropped folder      %8.2f\n", a / count);
    std::printf("  collision-detecting digest     %8.2f\n", d / count);
    std::printf("  add / digest %.2f (target <= 1.5)\n", a / d);

    for (const std::string& program : programs)
        DeleteFileA(program.c_str());
    RemoveDirectoryA(folder.c_str());
    for (const char* file : {"QuillDeck.rcc", "QuillDeck.ini"})
        DeleteFileA((launcher + file).c_str());
    RemoveDirectoryA(launcher.c_str());
    return 0;
}
