#pragma once

#include <array>

namespace orvi {

// The game's sounds, by their resource numbers.
enum class Sound : int {
    BoardIn = 31000,      // the board slides in
    LinesVanish = 31001,  // completed lines start to fade
    GemsDrop = 31002,     // new gems land on their cells
    NewGame = 31003,      // the gems fly off for a new game
    Select = 31004,       // a gem is picked up
    FlyIn = 31006,        // a restored game's gems fly in
    GameOverLost = 31007, // game over without a place in the table (music, loops)
    GameOverWon = 31008,  // game over with a place in the table (music, loops)
    Joker = 31009,        // a joker completed a line
    Move = 31010,         // a gem starts to travel
    Refuse = 31011,       // a request is refused
    BoardOut = 205,       // the old board slides out before a size change
    Undo = 209,           // an undo lifts the latest gems
};

inline constexpr std::array<Sound, 13> kAllSounds = {
    Sound::BoardIn, Sound::LinesVanish,  Sound::GemsDrop,    Sound::NewGame, Sound::Select,
    Sound::FlyIn,   Sound::GameOverLost, Sound::GameOverWon, Sound::Joker,   Sound::Move,
    Sound::Refuse,  Sound::BoardOut,     Sound::Undo};

} // namespace orvi
