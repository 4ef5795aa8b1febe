/*
 * Connects the integrity commands to Windows. ValidateAllItems builds the Win32 environment,
 * resolving item paths against the launcher folder, and runs the core pass through it.
 * ResetItemSecurity asks the user, then stores a new fingerprint. Both work through the
 * IntegrityContext's owner window and launcher folder.
 */
#include "win32/integrity/ItemValidation.h"

#include "win32/paths/ItemPaths.h"
#include "win32/common/WidePath.h"
#include "win32/integrity/FileDigest.h"
#include "core/integrity/Fingerprint.h"
#include "win32/ui/MessageDialog.h"

namespace qd {

void ValidateAllItems(ItemTable& table, const ValidationOptions& options,
                      const IntegrityContext& context, PassHooks hooks, FolderListing listing) {
    // The resolver captures context by reference; the environment lives only for this call.
    Win32ValidationEnvironment environment(
        context.owner,
        [&](const AnsiText& path) { return ResolveItemPath(context.launcherFolder, path); },
        std::move(hooks), std::move(listing));
    ValidateItems(table, options, environment);
}

bool ResetItemSecurity(ItemTable& table, int row, const IntegrityContext& context) {
    // Abort leaves the row as it was; OK goes on to digest.
    if (MessageDlg(context.owner, ResetSecurityQuestion, TMsgDlgType::Error,
                   {TMsgDlgBtn::OK, TMsgDlgBtn::Abort}, TMsgDlgBtn::OK) == IDABORT)
        return false;
    const std::string path =
        ResolveItemPath(context.launcherFolder, table.cell(ColRelativePath, row));
    // StoredFingerprintOf runs before setCell, so when it throws, the stored fingerprint stays
    // unchanged.
    table.setCell(
        ColFingerprint, row,
        StoredFingerprintOf(path, "Cannot reset security of \"" + MessageFromPath(path) + "\""));
    return true;
}

} // namespace qd
