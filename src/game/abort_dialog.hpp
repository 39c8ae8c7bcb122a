// The abort dialog: "Spel afbreken? (J/N)" over the game, with the screen saved and put back.
#pragma once

#include <cstdint>

#include "console/console.hpp"
#include "console/prompt.hpp"
#include "game/game_state.hpp"
#include "widgets/colour_roles.hpp"

namespace game {

// The cursor position and colour pair in force when the screen was saved.
struct SavedScreenState {
  std::int16_t row = 1;
  std::int16_t column = 1;
  std::int16_t background = 0;
  std::int16_t foreground = 0;
};

// Shows the box and waits for J or N (either case). True on J: the game is abandoned and
// nothing is restored. False on N: screen, cursor position and colour pair are back as they
// were, the cursor hidden.
bool confirm_abort(console::Console& console, const widgets::ColourRoles& roles, GameState& game);

// What the abort dialog reads: J and N in either case, typed or clicked in the box, and the
// question in words.
console::Prompt abort_prompt();

// Records the cursor and the colour pair in force and copies the text page into
// game.screen_buffer. Leaves row 25, column 79 a blank in light grey on black.
void save_screen(console::Console& console, const widgets::ColourRoles& roles, GameState& game,
                 SavedScreenState& saved);
// Copies game.screen_buffer back to the text page and puts the cursor and colour pair back.
void restore_screen(console::Console& console, const widgets::ColourRoles& roles,
                    const GameState& game, const SavedScreenState& saved);

}  // namespace game
