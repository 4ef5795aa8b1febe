/*
 * Turns a batch of named paths into catalogue rows in two passes: the first sorts each path into a
 * program, a shortcut, a folder or something else, collecting Programs and recording an outcome
 * for each path that cannot be added; the second adds the collected programs one by one while
 * reporting progress through the hooks. Folders go through scanFolder with DiskScan, which also
 * keeps each described program's product name in a map so the add can take it as the title without
 * reading the resource again. One TDigestAhead is told of each candidate as soon as it is known
 * and gives its digest back at add time. Both passes run waiting messages and check stopAsked;
 * after a stop, each program not yet added is reported as NotReached.
 */
#include "win32/shell/AddMany.h"

#include <map>
#include <optional>

#include "core/common/AnsiText.h"
#include "core/integrity/Fingerprint.h"
#include "core/items/AddItem.h"
#include "core/shell/FolderScan.h"
#include "win32/common/FileIo.h"
#include "win32/common/MessageLoop.h"
#include "win32/common/WidePath.h"
#include "win32/integrity/DigestAhead.h"
#include "win32/integrity/FileCheck.h"
#include "win32/items/IconExtraction.h"
#include "win32/items/ShellObjects.h"
#include "win32/paths/ItemPaths.h"
#include "win32/items/VersionInfo.h"

namespace qd {

namespace {

// A path whose attributes cannot be read, such as one that does not exist, counts as no folder, so
// AddMany reports it as NotAProgram.
bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(FileSystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The file system as a look through a folder sees it; a stop asked for
// between two folders ends the look.
class DiskScan : public ScanFileSystem {
  public:
    // Keeps references only: the product name map and the digests must outlive the scan, as the
    // locals in AddMany's folder branch do.
    DiskScan(const AddManyHooks& hooks, std::map<std::string, AnsiText>& productNames,
             TDigestAhead& digests)
        : hooks_(hooks), productNames_(productNames), digests_(digests) {}

    // A folder that cannot be opened gives nothing, not an empty list. The loop tests the size
    // after each push, so it ends with at most MaxFolderEntries + 1 entries.
    std::optional<std::vector<FolderEntry>> list(const std::string& folder) override {
        WIN32_FIND_DATAW data;
        const UniqueFind find(FindFirstFileExW((FileSystemPath(folder) + L"\\*").c_str(),
                                               FindExInfoBasic, &data, FindExSearchNameMatch,
                                               nullptr, FIND_FIRST_EX_LARGE_FETCH));
        if (!find) return std::nullopt;
        std::vector<FolderEntry> entries;
        do {
            const std::wstring_view name = data.cFileName;
            // A continue in a do-while goes to the condition, so FindNextFileW still moves past
            // "." and "..".
            if (name == L"." || name == L"..") continue;
            entries.push_back(
                {PathFromWide(name), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
        } while (entries.size() <= MaxFolderEntries && FindNextFileW(find.get(), &data));
        return entries;
    }

    std::optional<std::string> readSmallFile(const std::string& path) override {
        WIN32_FILE_ATTRIBUTE_DATA data;
        // The size is checked before any read, so a file above MaxAppInfoBytes, or one of 4 GiB or
        // more (nFileSizeHigh not zero), is never opened.
        if (!GetFileAttributesExW(FileSystemPath(path).c_str(), GetFileExInfoStandard, &data) ||
            data.nFileSizeHigh != 0 || data.nFileSizeLow > MaxAppInfoBytes)
            return std::nullopt;
        try {
            return ReadWholeFile(path);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    // The product name comes with it: the add need not read the resource again.
    std::string programDescription(const std::string& path) override {
        // Digested meanwhile on the other core, in case it is added.
        digests_.Expect(path);
        // The map grows by one for each program described, so with 2 already read this reports 3.
        // The map is per named folder, so the count starts again for each one.
        hooks_.looking(static_cast<int>(productNames_.size()) + 1);
        const std::vector<AnsiText> strings =
            ReadVersionStrings(path, {"FileDescription", "ProductName"});
        // The results come in the order of the keys asked for: [0] is FileDescription and [1] is
        // ProductName.
        productNames_[path] = strings[1];
        return PathFromAnsi(strings[0]);
    }

    bool cancelled() override {
        // Messages run first, so an Escape pressed during the scan reaches the window before
        // stopAsked is read.
        ProcessMessages();
        return hooks_.stopAsked();
    }

  private:
    const AddManyHooks& hooks_;
    std::map<std::string, AnsiText>& productNames_;
    TDigestAhead& digests_;
};

// One program to add, and how the user named it.
struct Program {
    std::string path;
    // Left empty here, AddProgram reads ProductName from the file itself.
    std::optional<AnsiText> title; // nothing: the product name, read from the file
    std::string arguments;         // a shortcut's
    AddedVia via;
    // Empty except for shortcuts, whose own path is then reported in place of the target's.
    std::string named; // the shortcut, for what is told of it
};

// Every failure becomes an outcome, not an exception, so one bad program does not end the batch.
FileOutcome AddProgram(ItemTable& table, const Program& program, const AddContext& context,
                       TDigestAhead& digests) {
    FileOutcome outcome{program.named.empty() ? program.path : program.named, AddOutcome::Added,
                        program.via};
    try {
        const ItemToAdd item =
            prepareStoredItem(table, StoredRelativePath(context.launcherFolder, program.path));
        if (item.isDuplicate()) {
            outcome.outcome = AddOutcome::AlreadyListed;
            return outcome;
        }
        // Every value is read before the table changes: a failure adds nothing.
        const AnsiText fingerprint = digests.Take(program.path, CannotAddText(program.path));
        RowCells cells = newItemCells(
            item, program.title ? *program.title : ReadVersionString(program.path, "ProductName"),
            fingerprint, context.selectedGroup);
        cells[ColCommandLine] = withoutSeparator(AnsiFromWide(WidePath(program.arguments)));
        const IconImage icon = ExtractItemIcon(program.path, 0);
        // The only step that changes the table, and it comes after the digest, title and icon are
        // read, so an exception thrown before it leaves the table as it was.
        table.addItem(cells, icon);
    } catch (const ECollisionAttack&) {
        outcome.outcome = AddOutcome::CollisionAttack;
    } catch (const std::exception& e) {
        outcome.outcome = AddOutcome::CannotRead;
        outcome.detail = PathFromAnsi(AnsiText::fromBytes(std::string(e.what())));
    }
    return outcome;
}

} // namespace

// A name ending in ".exe" is taken for a program whatever it is, as a drop
// always took it: a folder so named cannot be added, and says so.
bool DropNeedsSummary(const std::vector<std::string>& paths) {
    // An ".exe" name is never checked on disk. For example, {"a.exe", "b.txt"} gives false, while
    // {"c.lnk"} gives true.
    for (const std::string& path : paths)
        if (HasExtension(path, ".lnk") || (!HasExtension(path, ".exe") && IsFolder(path)))
            return true;
    return false;
}

AddSummary AddMany(ItemTable& table, const std::vector<std::string>& paths,
                   const AddContext& context, const AddManyHooks& hooks) {
    AddSummary summary;
    std::vector<Program> programs;
    TDigestAhead digests;
    // First what each name stands for, then the programs one by one.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        ProcessMessages();
        // The current path and every path after it are reported NotReached.
        if (hooks.stopAsked()) {
            summary.stopped = true;
            for (; i < paths.size(); ++i)
                summary.outcomes.push_back({paths[i], AddOutcome::NotReached});
            break;
        }
        // The length is counted in UTF-16 units, so a path of 260 or more is refused before any
        // file is touched.
        if (WidePath(path).size() >= MAX_PATH) {
            summary.outcomes.push_back({path, AddOutcome::PathTooLong});
        } else if (HasExtension(path, ".exe")) {
            // Told now, so its digest can be worked out while the rest of the batch is sorted.
            digests.Expect(path);
            programs.push_back({path, std::nullopt, "", AddedVia::File, ""});
        } else if (IsFolder(path)) {
            std::map<std::string, AnsiText> productNames;
            DiskScan disk(hooks, productNames, digests);
            FolderScanResult scan = scanFolder(disk, path);
            for (FileOutcome& skipped : scan.skipped)
                summary.outcomes.push_back(std::move(skipped));
            // Only a folder that holds more than AddWithoutAskingUpTo programs asks. If declined,
            // none of them is added, but the folder's skipped outcomes are already recorded.
            if (scan.found.size() > AddWithoutAskingUpTo && !hooks.addAll(path, scan.found.size()))
                continue;
            for (FoundProgram& found : scan.found) {
                // An app's own name, else the product name the look read.
                std::optional<AnsiText> title;
                // The app's own title is converted from UTF-8 to ANSI. With neither that nor a
                // product name, the title stays empty and AddProgram reads it.
                if (!found.title.empty())
                    title = AnsiFromWide(WidePath(found.title));
                else if (const auto known = productNames.find(found.path);
                         known != productNames.end())
                    title = known->second;
                programs.push_back(
                    {std::move(found.path), std::move(title), "", AddedVia::Folder, ""});
            }
            if (scan.cancelled) summary.stopped = true;
        } else if (HasExtension(path, ".lnk")) {
            try {
                const ShortcutTarget target = ReadShortcut(path);
                // Only targets ending in ".exe" become programs, and the shortcut's arguments go
                // along with them.
                if (HasExtension(target.path, ".exe")) {
                    digests.Expect(target.path);
                    programs.push_back(
                        {target.path, std::nullopt, target.arguments, AddedVia::Shortcut, path});
                } else
                    summary.outcomes.push_back(
                        {path, AddOutcome::ShortcutToDocument, AddedVia::Shortcut});
            } catch (const std::exception& e) {
                summary.outcomes.push_back(
                    {path, AddOutcome::CannotRead, AddedVia::Shortcut,
                     PathFromAnsi(AnsiText::fromBytes(std::string(e.what())))});
            }
        } else {
            summary.outcomes.push_back({path, AddOutcome::NotAProgram});
        }
        if (summary.stopped) break;
    }
    const int total = static_cast<int>(programs.size());
    for (int i = 0; i < total; ++i) {
        const Program& program = programs[i];
        // Progress is shown before the stop check, so the counter still moves when the program
        // ends up NotReached.
        hooks.progress(i + 1, total);
        ProcessMessages();
        if (summary.stopped || hooks.stopAsked()) {
            summary.stopped = true;
            summary.outcomes.push_back({program.named.empty() ? program.path : program.named,
                                        AddOutcome::NotReached, program.via});
            // Continues rather than breaks, so each remaining program gets its own NotReached
            // outcome.
            continue;
        }
        summary.outcomes.push_back(AddProgram(table, program, context, digests));
        if (summary.outcomes.back().outcome == AddOutcome::Added) hooks.added();
    }
    return summary;
}

} // namespace qd
