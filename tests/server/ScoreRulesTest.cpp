#include "ScoreRules.h"

#include <gtest/gtest.h>

using namespace orvi::scores;

// A name the game lets a player type must be stored; anything longer, or not text, must not.
TEST(ScoreRules, NamesAreAtMostTwentyCharactersOfPrintableUtf8) {
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"", true},
        {std::string(20, 'x'), true},
        {std::string(21, 'x'), false},
        {"Ёжик в тумане 東京 ✓😀", true}, // 19 characters, 40 bytes
        {[] {
             std::string s;
             for (int i = 0; i < 20; ++i)
                 s += "ж";
             return s;
         }(),
         true},
        {[] {
             std::string s;
             for (int i = 0; i < 21; ++i)
                 s += "ж";
             return s;
         }(),
         false},
        {"tab\there", false},
        {"line\nbreak", false},
        {"\xC3", false},             // a sequence cut short
        {"\xC0\xAF", false},         // an overlong "/"
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"'; DROP TABLE x;--", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!NameFault(&c.name).has_value(), c.accepted) << c.name;
    }
    EXPECT_FALSE(NameFault(nullptr).has_value()) << "an absent name is kept as absent";
}

// Only the six game types have tables.
TEST(ScoreRules, OnlyGameTypesZeroToFiveAreAccepted) {
    for (int gameType : {0, 1, 2, 3, 4, 5}) {
        EXPECT_FALSE(GameTypeFault(gameType).has_value()) << gameType;
    }
    for (int gameType : {-1, 6, INT32_MIN, INT32_MAX}) {
        EXPECT_TRUE(GameTypeFault(gameType).has_value()) << gameType;
    }
}
