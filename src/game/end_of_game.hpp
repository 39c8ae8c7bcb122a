// How a game that is not abandoned ends: the revealed solution or the congratulation.
#pragma once

#include "console/console.hpp"
#include "console/prompt.hpp"
#include "game/game_state.hpp"
#include "widgets/colour_roles.hpp"

namespace game {

// Wipes the player's digits and running totals and writes the generated solution cell by
// cell, with a tick and a pause for each; then waits for Esc.
void reveal_solution(console::Console& console, const widgets::ColourRoles& roles,
                     const GameState& game);

// A rising tune of ten tones and the congratulation in the message bar; then waits for Esc.
void congratulate(console::Console& console, const widgets::ColourRoles& roles,
                  const GameState& game);

// Turns the key help box into the Esc prompt, drains the keyboard and waits for Esc; every
// other key clicks.
void await_escape(console::Console& console, const widgets::ColourRoles& roles);

// What the Esc prompt reads: Esc alone, typed or clicked on the box that asks for it.
console::Prompt escape_prompt();

}  // namespace game
