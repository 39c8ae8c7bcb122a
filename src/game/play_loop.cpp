// Placeholder until the play loop exists.
#include "game/play_loop.hpp"

namespace game {

void run_game(console::Console&, const shell::ColourRoles&, GameState&) {}

}  // namespace game
