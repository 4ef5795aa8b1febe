/*
 * Turns the outcomes of one add into two things: whether a box is shown, and the box's text.
 * summaryNeeded and summaryText share the stop test, which trusts either the flag or any
 * NotReached entry. summaryText names each file not added by its shown name, cut to length by
 * quoted, with a reason from why. Files past the name limit are only counted.
 */
#include "core/shell/AddSummary.h"

#include <algorithm>
#include <string_view>

#include "core/common/MessageText.h"

namespace qd {

namespace {

// The name as a message quotes it, by the rule of quotedInMessage, for UTF-8:
// the cut never falls inside a character.
std::string quoted(std::string_view name) {
    constexpr std::string_view Ellipsis = "...";
    if (name.size() <= MaxQuotedLength) return std::string(name);
    // The ellipsis counts toward the limit. If the cut falls on a UTF-8 continuation byte
    // (10xxxxxx), it moves back to that character's first byte, so the whole character is dropped
    // rather than split.
    std::size_t cut = MaxQuotedLength - Ellipsis.size();
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(name.substr(0, cut)) + std::string(Ellipsis);
}

// The last part of a path, a folder's with its trailing backslash gone; a
// drive's root is shown whole ("E:\\", not "E:").
std::string shownName(std::string_view path) {
    std::string_view trimmed = path;
    // At least one character stays, so a lone backslash is not trimmed away. "C:\Apps\Tool\" gives
    // "Tool", and "E:\" trims to "E:", which gets its backslash back below.
    while (trimmed.size() > 1 && (trimmed.back() == '\\' || trimmed.back() == '/'))
        trimmed.remove_suffix(1);
    const std::size_t slash = trimmed.find_last_of("\\/");
    const std::string_view name =
        slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
    // An empty path, or one that trims to a lone separator, is shown as given.
    if (name.empty()) return std::string(path);
    return name.back() == ':' ? std::string(name) + '\\' : std::string(name);
}

// The system's error text ends with a line break and may hold more: the
// reason stays on its line.
std::string oneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        const bool control = static_cast<unsigned char>(c) < 0x20;
        // Each control character becomes a space, but none is added at the start or after a space.
        // So "Access is denied.\r\n" gives "Access is denied. ", and the trailing space goes
        // below.
        if (control && (line.empty() || line.back() == ' ')) continue;
        line += control ? ' ' : c;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return quoted(line);
}

std::string appInfoWords(AppInfoProblem problem) {
    switch (problem) {
    case AppInfoProblem::CannotRead:
        return ": its appinfo.ini could not be read";
    case AppInfoProblem::NotText:
        return ": its appinfo.ini is not text";
    case AppInfoProblem::NoStart:
        return ": its appinfo.ini names no program";
    case AppInfoProblem::StartNotAFileName:
        return ": its appinfo.ini names a program outside its folder";
    case AppInfoProblem::StartNotAProgram:
        return ": its appinfo.ini names something that is not a program";
    // None gives no words, leaving a plain "not a portable app".
    case AppInfoProblem::None:
        break;
    }
    return "";
}

std::string why(const FileOutcome& file) {
    switch (file.outcome) {
    case AddOutcome::AlreadyListed:
        return "already in the list";
    case AddOutcome::NotAProgram:
        return "not a program";
    case AddOutcome::ShortcutToDocument:
        return "a shortcut to a document";
    case AddOutcome::CollisionAttack:
        return "carries a SHA-1 collision attack";
    case AddOutcome::CannotRead:
        return file.detail.empty() ? "could not be read"
                                   : "could not be read: " + oneLine(file.detail);
    case AddOutcome::PathTooLong:
        return "the path is too long";
    case AddOutcome::HelperProgram:
        return "an uninstaller, updater or other helper";
    case AddOutcome::NotAnApp:
        return "not a portable app" + appInfoWords(file.appInfo);
    case AddOutcome::StartMissing:
        return "its program \"" + quoted(file.detail) + "\" is missing";
    case AddOutcome::CannotList:
        return "the folder could not be opened";
    case AddOutcome::FolderTooLarge:
        return "the folder holds too many files to look through";
    case AddOutcome::NoProgramFound:
        return "no program found in it";
    case AddOutcome::Added:
    // Files that were added or never reached are not listed, so they need no reason.
    case AddOutcome::NotReached:
        break;
    }
    return "";
}

bool listed(const FileOutcome& file) {
    return file.outcome != AddOutcome::Added && file.outcome != AddOutcome::NotReached;
}

std::size_t countOf(const AddSummary& summary, AddOutcome outcome) {
    return static_cast<std::size_t>(
        std::count_if(summary.outcomes.begin(), summary.outcomes.end(),
                      [&](const FileOutcome& file) { return file.outcome == outcome; }));
}

// Files left over say the add was stopped, whether or not the flag says so.
bool stopped(const AddSummary& summary) {
    return summary.stopped || countOf(summary, AddOutcome::NotReached) > 0;
}

} // namespace

bool summaryNeeded(const AddSummary& summary) {
    if (stopped(summary)) return true;
    const bool plainAndAdded =
        std::all_of(summary.outcomes.begin(), summary.outcomes.end(), [](const FileOutcome& file) {
            return file.outcome == AddOutcome::Added && file.via == AddedVia::File;
        });
    // A box is needed unless every file came as a plain file and was added. Even then, one is
    // needed when more than one file was chosen rather than dropped: three dropped and added give
    // no box, three chosen in the dialog give one. An empty list counts as all added and, with
    // size 0, gets no box.
    return !plainAndAdded || (!summary.dropped && summary.outcomes.size() > 1);
}

std::string summaryText(const AddSummary& summary) {
    const std::size_t added = countOf(summary, AddOutcome::Added);
    std::string text = added == 0   ? "No program was added."
                       : added == 1 ? "Added 1 program."
                                    : "Added " + std::to_string(added) + " programs.";
    text += "\r\n";
    std::size_t names = 0;
    std::size_t unnamed = 0;
    for (const FileOutcome& file : summary.outcomes) {
        if (!listed(file)) continue;
        // Past MaxSummaryNames, files are only counted: with 20 not added, 15 are named and "...
        // and 5 more." follows.
        if (names == MaxSummaryNames) {
            ++unnamed;
            continue;
        }
        // The heading goes in only before the first name, so a summary where every file was added
        // has no heading.
        if (names++ == 0) text += "\r\nNot added:\r\n";
        // Appended piece by piece: a literal before a temporary string trips a
        // false overlapping-copy warning in GCC 12's optimised builds.
        text += '"';
        text += quoted(shownName(file.path));
        text += "\": ";
        text += why(file);
        text += "\r\n";
    }
    if (unnamed > 0) text += "... and " + std::to_string(unnamed) + " more.\r\n";
    if (stopped(summary)) {
        const std::size_t left = countOf(summary, AddOutcome::NotReached);
        // The flag alone, with no file left over, gives the general stop line.
        text += left == 0 ? "\r\nStopped with Escape before the end.\r\n"
                          : "\r\nStopped with Escape: " + std::to_string(left) +
                                (left == 1 ? " more was" : " more were") + " not added.\r\n";
    }
    return text;
}

} // namespace qd
