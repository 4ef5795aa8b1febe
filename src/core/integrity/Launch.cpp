/*
 * Turns a catalogue row into a launch decision, checks a fresh digest against the row's
 * fingerprint at the moment of launch, and words the messages for launches that started nothing.
 * decideLaunch runs first; acceptLaunchDigest disables a row whose file no longer matches.
 */
#include "core/integrity/Launch.h"

#include "core/common/MessageText.h"
#include "core/integrity/Fingerprint.h"

namespace qd {

LaunchDecision decideLaunch(const ItemTable& table, int row) {
    LaunchDecision decision;
    if (table.isEmpty()) return decision;
    if (table.isDisabled(row)) {
        decision.action = LaunchDecision::Action::Refuse;
        return decision;
    }
    decision.action = LaunchDecision::Action::Start;
    decision.relativePath = table.cell(ColRelativePath, row);
    decision.parameters = table.cell(ColCommandLine, row);
    // A damaged catalogue can hold anything here; only 0, 1 and 2 start.
    int style = -1;
    // Worked: "1" gives ShowMinimized (2); "7" or "x" leave showCommand at 0, so the caller starts
    // nothing.
    if (parseDecimal(table.cell(ColWindowStyle, row), style) && style >= 0 && style <= 2)
        decision.showCommand = style == 0 ? ShowNormal : style == 1 ? ShowMinimized : ShowMaximized;
    return decision;
}

bool acceptLaunchDigest(ItemTable& table, int row, const TSecHashDigest& fresh) {
    if (makeItemFingerprint(fresh) == table.cell(ColFingerprint, row)) return true;
    // A mismatch costs the row its fingerprint, which is replaced by DisabledMark, the same mark
    // start-up writes.
    table.setCell(ColFingerprint, row, DisabledMark);
    return false;
}

std::string launchNotCheckedText(const ItemTable& table, int row) {
    return "' " + quotedInMessage(table.cell(ColTitle, row)) +
           "'  was not started:\r\nits file could not be opened for the security check "
           "(missing, locked or being written).";
}

std::string launchRedirectedText(const ItemTable& table, int row) {
    return "' " + quotedInMessage(table.cell(ColTitle, row)) +
           "'  was not started:\r\nits path led to another file than the one checked "
           "(a folder link in the path was changed).";
}

} // namespace qd
