// Screen lines read aloud: frames, shades and padding go, columns become a list.
#include "shell/plain_words.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PlainWords, KeepsTheWordsOfAScreenLineOnly) {
  struct Case {
    const char* line;
    const char* words;
  };
  // Nine dots after a sentence shrink to one, while the single dot in (cq. onder) stays. Five
  // spaces between two key hints become a comma and a space, but a frame line between two words
  // becomes one space. Lines of only shades or frames give an empty string.
  const Case cases[] = {
      {"║  Probeer een mogelijke oplossing te vinden.........                       ║",
       "Probeer een mogelijke oplossing te vinden."},
      {"║  GEFELICITEERD! U heeft een goede oplossing gevonden.........             ║",
       "GEFELICITEERD! U heeft een goede oplossing gevonden."},
      {"║  Spel afbreken? (J/N)  ║", "Spel afbreken? (J/N)"},
      {" [Esc] Hoofdmenu     [PgUp] Vorige pagina     [PgDn] Volgende pagina   ",
       "[Esc] Hoofdmenu, [PgUp] Vorige pagina, [PgDn] Volgende pagina"},
      {"░░░╔═══╗░░░", ""},
      {"▓▓▓▓ ▓▓▓▓▓", ""},
      {"rij│kolom", "rij kolom"},
      {"(cq. onder)", "(cq. onder)"},
      {"Â é ü", "Â é ü"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::plain_words(c.line), c.words) << c.line;
}

}  // namespace
