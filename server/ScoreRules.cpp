#include "ScoreRules.h"

#include "GameType.h"

namespace orvi::scores {

namespace {

// The length of the UTF-8 sequence a lead byte opens; 0 for a byte that cannot lead one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// The code point of a sequence whose lead byte has been checked, or nothing when a follow-up
// byte is wrong or the sequence is an overlong form, a surrogate or past U+10FFFF.
std::optional<char32_t> DecodeSequence(std::string_view bytes, int length) {
    static constexpr unsigned char kLeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t code = static_cast<unsigned char>(bytes[0]) & kLeadMasks[length];
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        if ((byte & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return code;
}

bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

// The characters of a text, or nothing when it is not UTF-8 or holds a control character.
std::optional<int> CountPrintableCharacters(std::string_view text) {
    int count = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const int length = SequenceLength(static_cast<unsigned char>(text[at]));
        if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
            return std::nullopt;
        }
        const auto code = DecodeSequence(text.substr(at), length);
        if (!code || IsControl(*code)) {
            return std::nullopt;
        }
        at += static_cast<std::size_t>(length);
        ++count;
    }
    return count;
}

} // namespace

std::optional<std::string> GameTypeFault(int gameType) {
    if (gameType < 0 || gameType >= kGameTypeCount) {
        return "The game type must be 0 to 5";
    }
    return std::nullopt;
}

std::optional<std::string> NameFault(const std::string* name) {
    if (name == nullptr) {
        return std::nullopt;
    }
    const auto count = CountPrintableCharacters(*name);
    if (!count) {
        return "A name is text without control characters";
    }
    if (*count > kMaxNameCharacters) {
        return "A name is at most 20 characters";
    }
    return std::nullopt;
}

} // namespace orvi::scores
