/*
 * Builds 32 random hex digits with four dashes into an identifier, and fills the text with one on
 * enable only while that text is still empty.
 */
#include "game/util/UniqueId.h"

#include "engine/random/Random.h"

void UniqueId::OnEnable() {
    if (uniqueId && uniqueId->text().empty()) uniqueId->SetText(NewGuid());
}

std::string UniqueId::NewGuid() {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        int nibble = engine::Random::Range(0, 16);
        if (i == 12) nibble = 4;                 // version 4: random
        // Keeps the low two bits and sets the top one, giving 8 to b: 13 becomes 9.
        if (i == 16) nibble = 8 | (nibble & 3);  // RFC 4122 variant
        out += Hex[nibble];
    }
    return out;
}
