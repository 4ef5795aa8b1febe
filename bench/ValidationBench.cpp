// Times, in one run under Wine, the start-up pass over many items with
// CheckSafe off against a bare loop of the same existence checks over the
// same paths, a selection move in a long list against a short one, and the
// check a launch makes (hold, digest, compare) for a 1 MB and a 100 MB
// program, with the digest it uses and with the collision-detecting one.
//
//   qd_validation_bench [ITEMS] [RUNS]
//   qd_validation_bench --check [ROUNDS]   the pass with the check on, against
//                                          reading and digesting the same files
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/CatalogueFile.h"
#include "win32/paths/ItemPaths.h"
#include "win32/common/Dpi.h"
#include "core/integrity/CollisionDetectingHash.h"
#include "win32/integrity/FileCheck.h"
#include "win32/integrity/FileDigest.h"
#include "core/integrity/Fingerprint.h"
#include "win32/integrity/HeldProgram.h"
#include "core/integrity/Launch.h"
#include "win32/integrity/ItemValidation.h"
#include "win32/integrity/PassDigest.h"
#include "win32/common/MessageLoop.h"
#include "win32/shell/QuillDeck1.h"
#include "BenchClock.h"
#include "win32/ui/ItemList.h"

namespace {

using namespace qd;
using qdbench::median;
using qdbench::nowMs;

// Wall time of one call of run, in milliseconds, as the difference of two nowMs readings.
double timeMs(const std::function<void()>& run) {
    const double start = nowMs();
    run();
    return nowMs() - start;
}

// Dispatches every message already queued for this thread and returns as soon as the queue is
// empty, without waiting for more. Used after building and after closing the main window, so the
// work those queue runs outside the timings.
void drainMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// A launcher folder with `count` existing executables listed in its catalogue,
// CheckSafe off; removed with everything in it.
class BenchFolder {
  public:
    // The folder name carries the process id and the item count, so the 10-item folder and the
    // large folder of one run never share a path.
    explicit BenchFolder(int count) {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "qd-bench-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(count) + "\\";
        CreateDirectoryA(path_.c_str(), nullptr);
        CreateDirectoryA((path_ + "tools").c_str(), nullptr);
        for (int i = 0; i < count; ++i) {
            const std::string file = "tool" + std::to_string(i) + ".exe";
            files_.push_back(path_ + "tools\\" + file);
            // CREATE_ALWAYS leaves a zero-byte file and the handle is closed at once: only the
            // file's existence matters here. The catalogue lists it by its path relative to the
            // folder, with the literal text fingerprint in the fingerprint column.
            CloseHandle(CreateFileA(files_.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
            const AnsiText name = AnsiText::fromBytes(file);
            table.addItem({"Tool " + AnsiText::number(i), "tools\\" + name, name, "0", "", "0",
                           "fingerprint", "0"},
                          IconImage{});
        }
        // Saved as QuillDeck.rcc in the folder, so a main window started on this folder in
        // benchSelection loads these items.
        const std::string catalogue = encodeCatalogue(table);
        HANDLE out = CreateFileA((path_ + "QuillDeck.rcc").c_str(), GENERIC_WRITE, 0, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(out, catalogue.data(), static_cast<DWORD>(catalogue.size()), &written, nullptr);
        CloseHandle(out);
        // CheckSafe 0 keeps the fingerprint check off, so the placeholder fingerprints are never
        // compared.
        WritePrivateProfileStringA("Preferences", "CheckSafe", "0",
                                   (path_ + "QuillDeck.ini").c_str());
    }
    // The catalogue and ini are appended to files_ so one loop deletes them with the tools; tools
    // goes before the folder itself, since RemoveDirectoryA only removes an empty directory.
    ~BenchFolder() {
        files_.push_back(path_ + "QuillDeck.rcc");
        files_.push_back(path_ + "QuillDeck.ini");
        for (const std::string& file : files_)
            DeleteFileA(file.c_str());
        RemoveDirectoryA((path_ + "tools").c_str());
        RemoveDirectoryA(path_.c_str());
    }
    const std::string& path() const { return path_; }

    // The items as written to the catalogue; benchPass copies it as its untouched starting table.
    ItemTable table;

  private:
    std::string path_;
    std::vector<std::string> files_;
};

// A plain visible top-level window with the default window procedure, to host a TItemList. In a
// later instance RegisterClassA fails because the class already exists, and CreateWindowA uses the
// class registered first.
struct Window {
    HWND handle;
    explicit Window() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QdBenchHost";
        RegisterClassA(&wc);
        handle = CreateWindowA("QdBenchHost", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 260,
                               500, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~Window() { DestroyWindow(handle); }
};

// The pass as start-up runs it, against the same existence checks in a bare loop.
void benchPass(int count, int runs) {
    BenchFolder folder(count);
    // pristine holds all the items as listed, so each run starts again from every one of them
    // whatever the previous pass did to table.
    const ItemTable pristine = folder.table;
    ItemTable table = pristine;
    Window host;
    TItemList list(host.handle, table, 0, 0, 240, 460, DesignDpi);
    list.SetColumnWidth(230);
    list.TableChanged();
    UpdateWindow(host.handle);

    // Paths are resolved once, before any timing, so the bare loop measures only the existence
    // checks.
    std::vector<std::string> fullPaths;
    for (int row = 0; row < pristine.rowCount(); ++row)
        fullPaths.push_back(ResolveItemPath(folder.path(), pristine.cell(ColRelativePath, row)));

    std::vector<double> pass, bare;
    for (int run = 0; run < runs; ++run) {
        int found = 0;
        // found is counted inside the timed loop; every file was created, so a total below count
        // means the checks did not see files that exist.
        bare.push_back(timeMs([&] {
            for (const std::string& path : fullPaths)
                found += CheckItemFile(path) == FileState::Exists ? 1 : 0;
        }));
        if (found != count) std::printf("warning: %d of %d files found\n", found, count);
        // Reset before each pass, so a pass that removed or changed items does not leave the next
        // run less to do.
        table = pristine;
        pass.push_back(timeMs([&] {
            // The first option false is CheckSafe off; each row change is drawn in the list as at
            // start-up, and keepGoing never asks the pass to stop.
            ValidateAllItems(
                table, {false, false}, {host.handle, folder.path()},
                {.rowChanged = [&](int row, bool removed) { list.DrawRowChange(row, removed); },
                 .keepGoing = [] { return true; }});
            // Rebuilding and painting the list belong to the timed pass, so the figure includes
            // showing its result.
            list.TableChanged();
            UpdateWindow(list.Handle());
        }));
        // Every file exists, so the pass is expected to keep all count rows.
        if (table.rowCount() != count) std::printf("warning: the pass removed items\n");
    }
    // The parts around the checks: resolving each path, and what looking for
    // messages at every row would cost (the pass looks every few milliseconds).
    const double resolving = timeMs([&] {
        // Timed apart from the pass, with results thrown away, to show what path resolution alone
        // costs.
        for (int row = 0; row < pristine.rowCount(); ++row)
            ResolveItemPath(folder.path(), pristine.cell(ColRelativePath, row));
    });
    const double pumping = timeMs([&] {
        for (int row = 0; row < pristine.rowCount(); ++row)
            ProcessMessages();
    });
    std::printf(
        "resolving the paths alone: %.1f ms; letting messages run at every row would add %.1f ms\n",
        resolving, pumping);
    // Medians of the runs; the per-item figure is 1000 * ms / count, so 50 ms over 10000 items
    // prints 5.0 us/item.
    const double p = median(pass), b = median(bare);
    std::printf("start-up pass, %d items, CheckSafe off: %.1f ms (%.1f us/item)\n", count, p,
                1000 * p / count);
    std::printf("bare existence checks, same paths:   %.1f ms (%.1f us/item)\n", b,
                1000 * b / count);
    // A ratio above 1.5 means the pass costs more than half again the existence checks it cannot
    // avoid.
    std::printf("ratio pass / bare loop: %.2f (target <= 1.5)\n", p / b);
}

// The whole start-up of the main window, then Down and Up in its list.
double benchSelection(int count, int moves) {
    // The window reads the catalogue and ini this folder wrote, so it starts with count items and
    // CheckSafe off.
    BenchFolder folder(count);
    TStartup startup;
    startup.launcherFolder = folder.path();
    std::unique_ptr<TForm1> form;
    // Only the constructor is timed; messages it leaves queued run afterwards in drainMessages,
    // untimed.
    const double started = timeMs([&] { form = std::make_unique<TForm1>(startup); });
    drainMessages();
    // The item list is the form's child window of class TStringGrid.
    HWND list = FindWindowExA(form->Handle(), nullptr, "TStringGrid", nullptr);
    std::vector<double> times;
    for (int i = 0; i < moves; ++i) {
        // Down then up keeps the selection near the end of the list, where
        // anything that walks the rows costs most.
        if (i == 0) SendMessageA(list, WM_KEYDOWN, VK_END, 0);
        UpdateWindow(list);
        times.push_back(timeMs([&] {
            // i = 0 moves up from the last row, i = 1 back down, and so on, so the selection stays
            // on the last two rows; each move is timed together with its repaint.
            SendMessageA(list, WM_KEYDOWN, i % 2 ? VK_DOWN : VK_UP, 0);
            UpdateWindow(list);
        }));
    }
    // Both figures printed: the constructor time, and the median of the moves.
    std::printf("main window with %d items: usable after %.1f ms, selection move %.3f ms\n", count,
                started, median(times));
    // Closing and draining lets the window finish its close before form is destroyed on return.
    SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
    drainMessages();
    return median(times);
}

// Bytes that no compressing or deduplicating store can shortcut.
void fillPseudoRandom(std::string& data, unsigned seed) {
    // One linear congruential step per byte on a 32-bit state that wraps; >> 24 keeps the top 8
    // bits. The same seed always yields the same bytes.
    for (char& c : data)
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
}

// A program-sized file of pseudo-random bytes in the temporary folder.
std::string makeProgram(std::size_t bytes) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The name carries the process id and the byte size, so the 1 MB and 100 MB files are
    // distinct.
    const std::string path = std::string(temp) + "qd-launch-bench-" +
                             std::to_string(GetCurrentProcessId()) + "-" + std::to_string(bytes) +
                             ".exe";
    // The whole content is built in memory before writing, so the 100 MB program takes 100 MB of
    // memory here.
    std::string data(bytes, '\0');
    fillPseudoRandom(data, 12345u);
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(out, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    CloseHandle(out);
    return path;
}

// What a checked launch adds before the shell starts the program.
void benchLaunchCheck(int runs) {
    // Both hash objects serve every run and both sizes; hash.engine() names the engine behind the
    // first figure.
    TSecHash hash;
    TCollisionDetectingHash detecting;
    for (const std::size_t megabytes : {1, 100}) {
        const std::string path = makeProgram(megabytes * 1000 * 1000);
        ItemTable table;
        // The stored fingerprint is made from the digest of the file as written, so every timed
        // check is expected to accept it.
        table.addItem({"Bench", AnsiText::fromBytes(path), "bench.exe", "0", "", "0",
                       makeItemFingerprint(THeldProgram(path).Digest(hash)), "0"},
                      IconImage{});
        std::vector<double> check, detected;
        for (int run = 0; run < runs; ++run) {
            check.push_back(timeMs([&] {
                // The timed check: hold the program, digest it through the hold, and compare with
                // row 0's fingerprint. A failure prints a warning, and its time is still recorded.
                const THeldProgram held(path);
                if (!held.IsHeld() || !acceptLaunchDigest(table, 0, held.Digest(hash)))
                    std::printf("warning: the launch check failed\n");
            }));
            detected.push_back(timeMs([&] {
                // The program is held here too, so both figures include the hold; the bytes are
                // then read through a second handle while the hold lasts.
                const THeldProgram held(path);
                HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
                const TCheckedDigest checked = detecting.digestStream(FileReader(file, path));
                CloseHandle(file);
                // The comparison uses text made by the same makeItemFingerprint, so both checks
                // compare the same form.
                if (checked.collisionAttack ||
                    makeItemFingerprint(checked.digest) != table.cell(ColFingerprint, 0))
                    std::printf("warning: the collision-detecting check failed\n");
            }));
        }
        std::printf("launch check, %3zu MB program: %.2f ms (%s digest), %.2f ms with collision "
                    "detection\n",
                    megabytes, median(check),
                    hash.engine() == Sha1Engine::ShaNi ? "SHA-NI" : "scalar", median(detected));
        // Each program is deleted after all runs for its size, before the next size is written.
        DeleteFileA(path.c_str());
    }
}

// `count` programs of `bytes` pseudo-random bytes each (no two alike), listed
// with their real fingerprints; removed with everything in it.
class CheckedFolder {
  public:
    // One buffer is refilled for each program with seed 12345 + i, so no two files hold the same
    // bytes. Each fingerprint is the digest of that buffer in memory, not of the file read back.
    CheckedFolder(int count, std::size_t bytes) {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "qd-check-bench-" + std::to_string(GetCurrentProcessId()) +
                "-" + std::to_string(count) + "\\";
        CreateDirectoryA(path_.c_str(), nullptr);
        std::string data(bytes, '\0');
        TSecHash hash;
        for (int i = 0; i < count; ++i) {
            fillPseudoRandom(data, 12345u + static_cast<unsigned>(i));
            const std::string name = "p" + std::to_string(i) + ".exe";
            files_.push_back(path_ + name);
            HANDLE out = CreateFileA(files_.back().c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD written = 0;
            WriteFile(out, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
            CloseHandle(out);
            // Reset for every program, since one hash object digests them all.
            hash.reset();
            hash.update(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
            // The name is relative to the folder and also fills the second path column.
            table.addItem({"P" + AnsiText::number(i), AnsiText::fromBytes(name),
                           AnsiText::fromBytes(name), "0", "", "0",
                           makeItemFingerprint(hash.finish()), "0"},
                          IconImage{});
        }
    }
    ~CheckedFolder() {
        for (const std::string& file : files_)
            DeleteFileA(file.c_str());
        RemoveDirectoryA(path_.c_str());
    }
    const std::string& path() const { return path_; }
    const std::vector<std::string>& files() const { return files_; }

    ItemTable table;

  private:
    std::string path_;
    std::vector<std::string> files_;
};

// Opens, reads whole and closes each file, handing every block to `use`.
void readEach(const std::vector<std::string>& files, std::vector<std::uint8_t>& buffer,
              const std::function<void(const std::uint8_t*, DWORD)>& use) {
    // Each file is read in buffer-sized blocks until ReadFile fails or returns zero bytes at end
    // of file; the handle is closed in either case.
    for (const std::string& path : files) {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        DWORD got = 0;
        while (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) &&
               got)
            use(buffer.data(), got);
        CloseHandle(file);
    }
}

// The start-up pass with the check on, against what it cannot avoid: the
// bare open-read-close loop, the same loop digesting, and the digest of the
// same bytes from memory. Rounds alternate, so a slower moment weighs on all.
void benchCheck(int count, std::size_t bytes, int rounds) {
    CheckedFolder folder(count, bytes);
    Window host;
    TItemList list(host.handle, folder.table, 0, 0, 240, 460, DesignDpi);
    list.SetColumnWidth(230);
    list.TableChanged();
    UpdateWindow(host.handle);
    TSecHash hash;
    // Blocks of TSecHash::ReadBlockSize bytes for both read loops.
    std::vector<std::uint8_t> buffer(TSecHash::ReadBlockSize);
    // The in-memory digest runs over a constant-filled buffer of the same size; only its length
    // decides the work.
    std::vector<std::uint8_t> inMemory(bytes, 0x5a);

    std::vector<std::string> fullPaths;
    for (int row = 0; row < folder.table.rowCount(); ++row)
        fullPaths.push_back(
            ResolveItemPath(folder.path(), folder.table.cell(ColRelativePath, row)));

    // The pass's parts alone, to see where its time goes: its digest of each
    // file, and finding the files (resolving each path, looking it up).
    std::vector<double> pass, bare, readDigest, digestOnly, passDigest, finding;
    for (int round = 0; round < rounds; ++round) {
        // TPassDigest with an empty callback digests each full path by itself, outside the pass.
        passDigest.push_back(timeMs([&] {
            TPassDigest digest([] {});
            for (const std::string& path : fullPaths)
                digest.Digest(path);
        }));
        // The paths are resolved again inside this timing, so the figure covers both resolving and
        // the FolderListing lookup.
        finding.push_back(timeMs([&] {
            FolderListing listing;
            for (int row = 0; row < folder.table.rowCount(); ++row)
                listing.check(
                    ResolveItemPath(folder.path(), folder.table.cell(ColRelativePath, row)));
        }));
        // The bare loop does nothing with the blocks it reads.
        bare.push_back(timeMs([&] { readEach(folder.files(), buffer, [](auto, DWORD) {}); }));
        // All files feed one running digest with no reset or finish between them: only the update
        // work is added to the reads.
        readDigest.push_back(timeMs([&] {
            readEach(folder.files(), buffer,
                     [&](const std::uint8_t* data, DWORD size) { hash.update(data, size); });
        }));
        digestOnly.push_back(timeMs([&] {
            for (int i = 0; i < count; ++i) {
                hash.reset();
                hash.update(inMemory.data(), inMemory.size());
                hash.finish();
            }
        }));
        // A fresh copy each round, so a pass that changed the table would not shape the next
        // round.
        ItemTable table = folder.table;
        // Every fingerprint should match, so any row change at all, disabled or removed, marks the
        // round.
        bool spoiled = false;
        pass.push_back(timeMs([&] {
            ValidateAllItems(table, {true, false}, {host.handle, folder.path()},
                             {.rowChanged =
                                  [&](int row, bool removed) {
                                      spoiled = true;
                                      list.DrawRowChange(row, removed);
                                  },
                              .keepGoing = [] { return true; }});
        }));
        if (spoiled) std::printf("warning: the pass disabled or removed items\n");
    }
    // Microseconds a program: 1000 * median ms / count, so 114 ms over 1000 programs gives 114.0.
    const auto perProgram = [count](const std::vector<double>& times) {
        return 1000 * median(times) / count;
    };
    // Only the four main timings are named; the two part timings are converted when printed.
    const double p = perProgram(pass), r = perProgram(bare), rd = perProgram(readDigest),
                 d = perProgram(digestOnly);
    std::printf("%d programs of %zu KiB, median of %d rounds, us a program:\n", count, bytes / 1024,
                rounds);
    std::printf("  start-up pass, check on      %10.1f\n", p);
    std::printf("  open, read whole, close      %10.1f\n", r);
    std::printf("  the same, digesting          %10.1f\n", rd);
    std::printf("  digest alone, from memory    %10.1f\n", d);
    std::printf("  the pass's parts: its digest %.1f, finding the file %.1f\n",
                perProgram(passDigest), perProgram(finding));
    // Two bounds: the pass against reading and digesting in one loop, and against the slower of
    // reading alone and digesting alone.
    std::printf("  pass / (read + digest) %.2f; pass / larger of read and digest %.2f\n", p / rd,
                p / std::max(r, d));
}

} // namespace

int main(int argc, char** argv) {
    // --check runs two shapes, 1000 programs of 114 KiB and 20 programs of 50 MB, each with the
    // given rounds, 15 by default.
    if (argc > 1 && std::string(argv[1]) == "--check") {
        const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
        benchCheck(1000, 114 * 1024, rounds);
        benchCheck(20, 50 * 1000 * 1000, rounds);
        return 0;
    }
    // Defaults: 10000 items and 5 runs.
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    benchPass(count, runs);
    // The same 201 moves with 10 items and with count items; a ratio near 1 means a move's cost
    // does not grow with the list.
    const double few = benchSelection(10, 201);
    const double many = benchSelection(count, 201);
    std::printf("ratio selection move %d items / 10 items: %.2f (target about 1)\n", count,
                many / few);
    // runs also sets how many checked launches are timed for each program size.
    benchLaunchCheck(runs);
    return 0;
}
