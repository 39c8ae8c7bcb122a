// The PC keys the tests type by name.
#pragma once

#include "console/keys.hpp"

namespace testing_support::keys {

// Esc is taken over from the console as it is, while the others are built from the console's scan
// codes, so a test and the code it drives share one definition of what each key is.
inline const console::Key kEsc = console::kEsc;
inline const console::Key kF1 = console::extended_key(console::scan::kF1);
inline const console::Key kUp = console::extended_key(console::scan::kUp);
inline const console::Key kDown = console::extended_key(console::scan::kDown);
inline const console::Key kLeft = console::extended_key(console::scan::kLeft);
inline const console::Key kRight = console::extended_key(console::scan::kRight);
inline const console::Key kPgUp = console::extended_key(console::scan::kPgUp);
inline const console::Key kPgDn = console::extended_key(console::scan::kPgDn);

}  // namespace testing_support::keys
