#include "core/common/MessageText.h"

namespace qd {

std::string quotedInMessage(const AnsiText& text) {
    constexpr char Ellipsis[] = "...";
    if (text.byteLength() <= MaxQuotedLength) return text.bytes();
    // The cut never falls inside a two-byte character.
    return (text.cutTo(MaxQuotedLength - (sizeof(Ellipsis) - 1)) + Ellipsis).bytes();
}

} // namespace qd
