/*
 * Tests quotedInMessage. Text of up to MaxQuotedLength bytes comes back whole. Longer text is cut
 * so that, with "..." appended, it stays within the limit, and the cut never ends inside a
 * two-byte character.
 */
#include "core/common/MessageText.h"

#include <gtest/gtest.h>

#include <string>

#include "ShiftJis.h"

namespace qd {
namespace {

TEST(MessageText, QuotesLongTextCutWithAnEllipsis) {
    const std::string atLimit(MaxQuotedLength, 'a');
    const std::pair<AnsiText, std::string> cases[] = {
        {"", ""},
        {"My Tool", "My Tool"},
        {AnsiText::fromBytes(atLimit), atLimit},
        {AnsiText::fromBytes(atLimit + "b"), std::string(MaxQuotedLength - 3, 'a') + "..."},
        {AnsiText::fromBytes(std::string(4 << 20, 'z')),
         std::string(MaxQuotedLength - 3, 'z') + "..."},
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(quotedInMessage(text), quoted) << text.byteLength();
}

TEST(MessageText, CutNeverSplitsADoubleByteCharacter) {
    const qdtest::ShiftJisCodePage shiftJis;
    AnsiText text = "ab";
    for (int i = 0; i < 150; ++i)
        text += qdtest::Po;
    // 197 bytes would end on the first byte of a character.
    const std::string quoted = quotedInMessage(text);
    // After "ab", each character ends on an even byte, so the odd cut is moved back one byte.
    EXPECT_EQ(quoted, text.bytes().substr(0, MaxQuotedLength - 4) + "...");
}

} // namespace
} // namespace qd
