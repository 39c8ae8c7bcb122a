// What a complete escape sequence from the terminal means as a PC key: the tables of xterm,
// tmux/screen, the Linux console and rxvt, mapped onto the PC keyboard's scan codes.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/keys.hpp"

namespace terminal {

// Each returns the key, or "" where the sequence is no key the PC had (a terminal's answer, a
// mouse report, a key without a PC scan code): such a sequence is dropped whole.

// ESC [ parameters final, the parameters being the bytes between "[" and the final byte.
console::Key decode_csi(std::string_view parameters, char final);
// ESC O parameters final.
console::Key decode_ss3(std::string_view parameters, char final);
// ESC [ [ final: the Linux console's F1 to F5.
console::Key decode_linux_function_key(char final);
// ESC and one more byte in the same burst: the key typed with Alt.
console::Key decode_alt(std::uint8_t byte);

}  // namespace terminal
