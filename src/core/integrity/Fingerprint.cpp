/*
 * Turns a SHA-1 digest into the text kept in an item's Fingerprint cell: forty upper-case hex
 * digits, each scrambled with the program's key pair; a collision-flagged digest gets none.
 */
#include "core/integrity/Fingerprint.h"

namespace qd {

std::string HexDigest(const TSecHashDigest& digest) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(40);
    // Shifts 28 down to 0 give each word's eight digits most significant first, and five words
    // make forty.
    for (const std::uint32_t word : digest.h)
        for (int shift = 28; shift >= 0; shift -= 4)
            text += Digits[(word >> shift) & 0xF];
    return text;
}

std::string ScrambleText(std::string_view text, std::uint8_t key1, std::uint8_t key2) {
    std::string scrambled(text);
    for (char& c : scrambled)
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^ key1 ^ key2);
    return scrambled;
}

AnsiText makeItemFingerprint(const TSecHashDigest& digest) {
    return AnsiText::fromBytes(ScrambleText(HexDigest(digest), FingerprintKey1, FingerprintKey2));
}

AnsiText makeStoredFingerprint(const TCheckedDigest& checked, const std::string& refusal) {
    if (checked.collisionAttack) throw ECollisionAttack(refusal);
    return makeItemFingerprint(checked.digest);
}

} // namespace qd
