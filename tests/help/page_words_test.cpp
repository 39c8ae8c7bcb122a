// The instruction pages in words: each page's heading, paragraphs and keys, said as it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/pager_support.hpp"
#include "support/words.hpp"

namespace {

using pager_support::kDisplays;
using pager_support::kPgDn;
using pager_support::kPgUp;
using pager_support::Pager;
using words_support::text;

// Checks what the front end is given to say for the instruction pages, where the other tests look
// at the screen. The expected speeches are typed out for each page: a heading with the page
// number, the paragraphs with their screen lines joined by spaces, and this line of keys, with
// commas where the footer bar has wide gaps. The test then walks through the pages and compares
// the whole list of speeches in order, so a missing, extra or repeated one fails it.
const char* const kKeys = "[Esc] Hoofdmenu, [PgUp] Vorige pagina, [PgDn] Volgende pagina";

// Typed here on their own, as a reader hears them: a screen line's break is no pause, a blank
// row is.
const std::vector<console::Speech> kPages = {
    text({"INSTRUKTIES SOMMEN-RASTER, pagina 1 van 3",
          "SOMMEN-RASTER is, zoals de naam al zegt, een puzzel-programma met cijfers.",
          "Omdat dit programma op 8 verschillende moeilijkheidsniveau's gespeeld kan worden, "
          "kan iedereen, van beginner tot gevorderde puzzelaar, er met plezier gebruik van "
          "maken.",
          "Op Uw scherm verschijnt een vierkant, dat zowel horizontaal als vertikaal in een "
          "aantal rijen is verdeeld. Op die manier ontstaan in het vierkant een aantal vakken. "
          "De omvang van het vierkant is afhankelijk van het gekozen spelniveau.",
          "U moet nu in elk vak een cijfer invullen. Dit cijfer moet minimaal 1 zijn, en mag "
          "niet hoger zijn dan 9.",
          kKeys},
         words_support::Role::kPages),
    text({"INSTRUKTIES SOMMEN-RASTER, pagina 2 van 3",
          "De bedoeling is, dat U de cijfers zodanig invult, dat de cijfers van elke "
          "horizontale rij opgeteld het getal vormen, dat rechts naast die rij wordt genoemd, "
          "en dat de cijfers van elke vertikale kolom opgeteld het getal vormen, dat onder die "
          "kolom wordt genoemd. Bovendien moeten de cijfers van de diagonaal, die van "
          "linksboven naar rechtsonder loopt, samen opgeteld gelijk zijn aan het getal, dat "
          "rechtsonder de puzzel wordt genoemd.",
          "Om u te helpen staan achter (cq. onder) de gevraagde totalen per rij en kolom de "
          "tellingen aangegeven, zoals die door U zijn ingevuld. Deze tellingen staan in het "
          "begin dus op 0.",
          "Zodra alle gevraagde tellingen overeenkomen met de door U bereikte totalen, is de "
          "puzzel korrekt ingevuld.",
          kKeys},
         words_support::Role::kPages),
    text({"INSTRUKTIES SOMMEN-RASTER, pagina 3 van 3",
          "U kunt met behulp van de pijltjestoetsen elk vak in de puzzel bereiken. Zodra U een "
          "getal intoetst tussen 1 en 9, wordt dat getal op de plaats van de cursor ingevuld, "
          "en worden gelijk alle tussentellingen bijgewerkt.",
          "Zodra de puzzel korrekt is ingevuld, geeft het programma dit aan. Als U geen "
          "oplossing kunt vinden, kunt U met [F1] een oplossing opvragen, waarna het spel "
          "eindigt. Overigens kunnen er meerdere oplossingen mogelijk zijn.",
          "Met [ESCAPE] kunt U het programma altijd afbreken.",
          "Wij wensen U heel veel plezier met SOMMEN-RASTER.", kKeys},
         words_support::Role::kPages),
};

// Five keys give four speeches. Opening says page 1, the first PgUp is refused, two PgDn say pages
// 2 and 3, the third is refused, and the last PgUp says page 2 again.
TEST(PageWords, EveryPageIsSaidAsItShowsAndARefusedKeySaysNothing) {
  // The keys have to come one by one: in a single batch, the turn to page 2 would drain those
  // behind it.
  Pager p(kDisplays[0]);
  // PgUp on page 1 and PgDn on page 3 are refused.
  p.type_one_by_one({kPgUp, kPgDn, kPgDn, kPgDn, kPgUp});
  EXPECT_TRUE(p.run_until_idle());
  // kPages counts from 0, so kPages[0] is page 1. Page 2 must be said in full again on the way
  // back.
  EXPECT_EQ(p.t.front_end.said, (std::vector{kPages[0], kPages[1], kPages[2], kPages[1]}));
}

}  // namespace
