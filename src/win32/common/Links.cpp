/*
 * Sends every link through one replaceable opener, by default the shell's "open" verb.
 * SetLinkOpener swaps it (null restores the default) and returns the previous one for putting
 * back.
 */
#include "win32/common/Links.h"

#include "win32/common/SystemDlls.h"

namespace qd {

namespace {
void shellOpen(HWND owner, const std::string& target) {
    Shell().ShellExecuteA(owner, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

LinkOpener currentOpener = shellOpen;
} // namespace

void OpenLink(HWND owner, const std::string& target) {
    currentOpener(owner, target);
}

LinkOpener SetLinkOpener(LinkOpener opener) {
    LinkOpener previous = currentOpener;
    currentOpener = opener ? opener : shellOpen;
    return previous;
}

} // namespace qd
