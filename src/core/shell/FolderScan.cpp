/*
 * Works out which programs a chosen folder adds, asking a ScanFileSystem for listings, small file
 * reads, version descriptions and cancellation. Scan::run first tries the folder as a
 * PortableApps.com app, then as a PortableApps folder, and otherwise takes its top programs and
 * then looks one level down, subfolder by subfolder. Every listing passes through Scan::list,
 * which checks for cancellation, drops unsafe names, passes over huge folders and sorts. Found
 * programs and skipped entries with their reasons build up in one FolderScanResult, which is
 * handed back even when the scan is cancelled. isHelperProgram matches file names and descriptions
 * against the helper phrases.
 */
#include "core/shell/FolderScan.h"

#include <algorithm>

#include "core/common/AnsiText.h"
#include "core/shell/PortableAppInfo.h"

namespace qd {

namespace {

// The one list of helper words, lower case; a phrase is words in a row.
// Whole words only, after trailing digits are dropped ("unins000" is
// "unins", "setup64" is "setup"), so "UpdateChecker" or "Reinstall" stays a
// program: a helper that slips through is one wrong entry the user removes,
// a program skipped is one the user misses.
constexpr std::string_view HelperPhrases[] = {
    "uninstall",        "uninstaller",  "uninst",        "unins",    "update",    "updater",
    "autoupdate",       "autoupdater",  "setup",         "install",  "installer", "crashreporter",
    "crash reporter",   "crashhandler", "crash handler", "crashpad", "vcredist",  "maintenancetool",
    "maintenance tool",
};

// Bytes of 0x80 and above count as word bytes, so the bytes of a UTF-8 letter stay inside its
// word; anything else that is not an ASCII letter or digit splits words.
bool isWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z');
}

// Gives lower-case runs of word bytes with trailing digits stripped, so "Setup64-x86" gives
// "setup" and "x"; a run of digits only, such as "123", leaves nothing and is dropped.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < text.size();) {
        if (!isWordByte(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isWordByte(text[end]))
            ++end;
        std::string word = asciiLower(text.substr(i, end - i));
        while (!word.empty() && word.back() >= '0' && word.back() <= '9')
            word.pop_back();
        if (!word.empty()) words.push_back(std::move(word));
        i = end;
    }
    return words;
}

// The bounds test runs first, so std::equal never reads past the last word.
bool phraseAt(const std::vector<std::string>& words, std::size_t at,
              const std::vector<std::string>& phrase) {
    return at + phrase.size() <= words.size() &&
           std::equal(phrase.begin(), phrase.end(),
                      words.begin() + static_cast<std::ptrdiff_t>(at));
}

bool sameName(std::string_view a, std::string_view b) {
    return asciiLower(a) == asciiLower(b);
}

bool isProgramName(std::string_view name) {
    return asciiLower(name).ends_with(".exe");
}

std::string join(const std::string& folder, std::string_view name) {
    // A root such as "C:\" already ends in a backslash, so no second one is added.
    return folder.ends_with('\\') ? folder + std::string(name) : folder + '\\' + std::string(name);
}

// Without trailing separators, but a drive's root keeps its backslash.
std::string normalised(std::string folder) {
    // Both separators are stripped: "D:\Apps\\" becomes "D:\Apps", "C:" or "C:/" becomes "C:\",
    // and a path of only separators becomes "\".
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    if (folder.empty() || folder.back() == ':') folder += '\\';
    return folder;
}

std::string_view lastName(std::string_view folder) {
    // A colon also ends the folder part, so "E:PortableApps" gives "PortableApps", while a root
    // such as "C:\" gives an empty name and is never taken for a PortableApps folder.
    const std::size_t slash = folder.find_last_of("\\/:");
    return slash == std::string_view::npos ? folder : folder.substr(slash + 1);
}

bool isPortableAppsName(std::string_view name) {
    return sameName(name, "PortableApps");
}

// Used for one scan only: run moves result_ out. The file system is held by reference and must
// outlive the scan.
class Scan {
  public:
    explicit Scan(ScanFileSystem& files) : files_(files) {}

    FolderScanResult run(const std::string& folder) {
        const std::string root = normalised(folder);
        if (const auto entries = list(root)) {
            // True means the folder is an app, whether taken or skipped; nothing else inside it is
            // looked at.
            if (!addIfApp(root, *entries)) {
                if (isPortableAppsName(lastName(root))) {
                    appsIn(root, *entries);
                } else {
                    programsIn(root, *entries);
                    for (const FolderEntry& sub : *entries) {
                        if (result_.cancelled) break;
                        if (sub.folder) subfolder(join(root, sub.name), sub.name);
                    }
                }
            }
        }
        // The fallback entry is added only when nothing at all was recorded, so a root that failed
        // to list keeps its single CannotList entry, and a cancelled scan never gets it.
        if (!result_.cancelled && result_.found.empty() && result_.skipped.empty())
            skip(root, AddOutcome::NoProgramFound);
        return std::move(result_);
    }

  private:
    bool stop() {
        // Cancellation latches: once it is seen, files_.cancelled() is not asked again and every
        // later stop() is true.
        if (!result_.cancelled && files_.cancelled()) result_.cancelled = true;
        return result_.cancelled;
    }

    void skip(const std::string& path, AddOutcome why, std::string detail = {},
              AppInfoProblem appInfo = AppInfoProblem::None) {
        result_.skipped.push_back({path, why, AddedVia::Folder, std::move(detail), appInfo});
    }

    // Sorted, with what a listing should never give ("..", a name holding a
    // separator) left out, so no path can lead outside the folder.
    std::optional<std::vector<FolderEntry>> list(const std::string& folder) {
        // A cancelled listing records no skip, unlike one that fails.
        if (stop()) return std::nullopt;
        std::optional<std::vector<FolderEntry>> entries = files_.list(folder);
        if (!entries) {
            skip(folder, AddOutcome::CannotList);
            return std::nullopt;
        }
        std::erase_if(*entries, [](const FolderEntry& entry) {
            return entry.name.empty() || entry.name == "." || entry.name == ".." ||
                   entry.name.find_first_of("\\/") != std::string::npos;
        });
        // The limit is checked after the filtering, so dropped names do not count toward it.
        if (entries->size() > MaxFolderEntries) {
            skip(folder, AddOutcome::FolderTooLarge);
            return std::nullopt;
        }
        // Names equal but for case are put in byte order, so "A.exe" comes before "a.exe" and the
        // order never depends on what the listing gave.
        std::stable_sort(entries->begin(), entries->end(),
                         [](const FolderEntry& a, const FolderEntry& b) {
                             const std::string lowerA = asciiLower(a.name);
                             const std::string lowerB = asciiLower(b.name);
                             return lowerA != lowerB ? lowerA < lowerB : a.name < b.name;
                         });
        return entries;
    }

    // Gives the first match in sorted order, and only of the asked kind, so a file named "App" is
    // not taken for the App folder. The pointer is good while entries stays unchanged.
    static const FolderEntry* child(const std::vector<FolderEntry>& entries, std::string_view name,
                                    bool folder) {
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const FolderEntry& e) {
            return e.folder == folder && sameName(e.name, name);
        });
        return found == entries.end() ? nullptr : &*found;
    }

    // The path of App\AppInfo\appinfo.ini inside the folder, if it has one.
    std::optional<std::string> appInfoPath(const std::string& folder,
                                           const std::vector<FolderEntry>& entries) {
        std::string path = folder;
        const std::vector<FolderEntry>* inside = &entries;
        std::optional<std::vector<FolderEntry>> listed;
        // Each step uses the name as listed, so the path keeps the spelling on disk. A step that
        // cannot be listed records its own skip through list() and makes the folder no app.
        for (const std::string_view step : {"App", "AppInfo"}) {
            const FolderEntry* next = child(*inside, step, true);
            if (!next) return std::nullopt;
            path = join(path, next->name);
            listed = list(path);
            if (!listed) return std::nullopt;
            // listed was just replaced, so inside is pointed at the new listing again.
            inside = &*listed;
        }
        const FolderEntry* ini = child(*inside, "appinfo.ini", false);
        if (!ini) return std::nullopt;
        return join(path, ini->name);
    }

    // Gives whether the folder is an app, taken or skipped.
    bool addIfApp(const std::string& folder, const std::vector<FolderEntry>& entries) {
        const std::optional<std::string> ini = appInfoPath(folder, entries);
        // No appinfo.ini gives false (not an app); a cancel after it is found gives true, so the
        // folder counts as handled with nothing added.
        if (!ini || stop()) return ini.has_value();
        const std::optional<std::string> bytes = files_.readSmallFile(*ini);
        const AppInfoReading reading = bytes ? readPortableAppInfo(*bytes, lastName(folder))
                                             : AppInfoReading{{}, AppInfoProblem::CannotRead};
        if (!reading.isApp()) {
            skip(folder, AddOutcome::NotAnApp, {}, reading.problem);
        } else if (const FolderEntry* program = child(entries, reading.app.start, false)) {
            result_.found.push_back(
                {join(folder, program->name), reading.app.name, reading.app.category});
        } else {
            skip(folder, AddOutcome::StartMissing, reading.app.start);
        }
        return true;
    }

    void programsIn(const std::string& folder, const std::vector<FolderEntry>& entries) {
        for (const FolderEntry& entry : entries) {
            if (entry.folder || !isProgramName(entry.name)) continue;
            // Cancellation is checked before each program only, so a cancel costs at most one more
            // description read.
            if (stop()) return;
            const std::string path = join(folder, entry.name);
            if (isHelperProgram(entry.name, files_.programDescription(path)))
                skip(path, AddOutcome::HelperProgram);
            else
                result_.found.push_back({path, {}, {}});
        }
    }

    // Subfolders are looked at only as apps: one that is not an app adds nothing, and only one
    // that cannot be listed leaves a skip entry.
    void appsIn(const std::string& folder, const std::vector<FolderEntry>& entries) {
        for (const FolderEntry& sub : entries) {
            if (!sub.folder) continue;
            const std::string path = join(folder, sub.name);
            if (const auto inside = list(path)) addIfApp(path, *inside);
            if (result_.cancelled) return;
        }
    }

    // One level down from the chosen folder: an app, a PortableApps folder,
    // or a folder whose top programs count.
    void subfolder(const std::string& path, std::string_view name) {
        const auto entries = list(path);
        // A subfolder that is an app, or that could not be listed, is not looked through for
        // programs.
        if (!entries || addIfApp(path, *entries) || result_.cancelled) return;
        // Only here does the scan go two levels deep: the apps of a PortableApps folder just under
        // the chosen one.
        if (isPortableAppsName(name))
            appsIn(path, *entries);
        else
            programsIn(path, *entries);
    }

    ScanFileSystem& files_;
    FolderScanResult result_;
};

} // namespace

// Phrases can match anywhere in the name but only at the end of the description: "Notepad++
// Installer" gives the words "notepad", "installer" and is a helper, while "Inno Setup Compiler"
// ends in "compiler" and is not; "UpdateChecker" stays the one word "updatechecker" and matches
// nothing.
bool isHelperProgram(std::string_view fileName, std::string_view description) {
    if (asciiLower(fileName).ends_with(".exe")) fileName.remove_suffix(4);
    // Built once on first use; "crash reporter" becomes the two-word phrase "crash", "reporter".
    static const std::vector<std::vector<std::string>> phrases = [] {
        std::vector<std::vector<std::string>> words;
        for (const std::string_view helper : HelperPhrases)
            words.push_back(wordsOf(helper));
        return words;
    }();
    const std::vector<std::string> nameWords = wordsOf(fileName);
    const std::vector<std::string> descriptionWords = wordsOf(description);
    for (const std::vector<std::string>& phrase : phrases) {
        for (std::size_t at = 0; at < nameWords.size(); ++at)
            if (phraseAt(nameWords, at, phrase)) return true;
        // The size test keeps the subtraction from wrapping round when the description has fewer
        // words than the phrase.
        if (descriptionWords.size() >= phrase.size() &&
            phraseAt(descriptionWords, descriptionWords.size() - phrase.size(), phrase))
            return true;
    }
    return false;
}

FolderScanResult scanFolder(ScanFileSystem& files, const std::string& folder) {
    return Scan(files).run(folder);
}

} // namespace qd
