// The texts of the three instruction pages, as one table of (page, row, text).
#include "help/instruction_pages.hpp"

namespace help {

namespace {

// Holds the manual as one flat table and hands out a read-only view of it. The pager scans the
// table for each page, picks the lines whose page number matches and writes them at their rows.
// The rows also shape the spoken text: a line one row below the previous one continues its
// paragraph, and any other row starts a new one. On page 1, rows 6 and 7 are joined, while row 9
// begins the next paragraph. Lines must therefore stay in row order within a page, and a further
// page is reached only if kPageCount is raised too.
constexpr PageLine kLines[] = {
    {1, 6, "SOMMEN-RASTER is, zoals de naam al zegt, een puzzel-programma met"},
    {1, 7, "cijfers."},
    {1, 9, "Omdat dit programma op 8 verschillende moeilijkheidsniveau's gespeeld"},
    {1, 10, "kan worden, kan iedereen, van beginner tot gevorderde puzzelaar, er"},
    {1, 11, "met plezier gebruik van maken."},
    {1, 13, "Op Uw scherm verschijnt een vierkant, dat zowel horizontaal als"},
    {1, 14, "vertikaal in een aantal rijen is verdeeld."},
    {1, 15, "Op die manier ontstaan in het vierkant een aantal vakken."},
    {1, 16, "De omvang van het vierkant is afhankelijk van het gekozen spelniveau."},
    {1, 18, "U moet nu in elk vak een cijfer invullen."},
    {1, 19, "Dit cijfer moet minimaal 1 zijn, en mag niet hoger zijn dan 9."},

    {2, 6, "De bedoeling is, dat U de cijfers zodanig invult, dat de cijfers van"},
    {2, 7, "elke horizontale rij opgeteld het getal vormen, dat rechts naast die"},
    {2, 8, "rij wordt genoemd, en dat de cijfers van elke vertikale kolom"},
    {2, 9, "opgeteld het getal vormen, dat onder die kolom wordt genoemd."},
    {2, 10, "Bovendien moeten de cijfers van de diagonaal, die van linksboven naar"},
    {2, 11, "rechtsonder loopt, samen opgeteld gelijk zijn aan het getal, dat"},
    {2, 12, "rechtsonder de puzzel wordt genoemd."},
    {2, 14, "Om u te helpen staan achter (cq. onder) de gevraagde totalen per rij"},
    {2, 15, "en kolom de tellingen aangegeven, zoals die door U zijn ingevuld."},
    {2, 16, "Deze tellingen staan in het begin dus op 0."},
    {2, 18, "Zodra alle gevraagde tellingen overeenkomen met de door U bereikte"},
    {2, 19, "totalen, is de puzzel korrekt ingevuld."},

    {3, 6, "U kunt met behulp van de pijltjestoetsen elk vak in de puzzel"},
    {3, 7, "bereiken."},
    {3, 8, "Zodra U een getal intoetst tussen 1 en 9, wordt dat getal op de"},
    {3, 9, "plaats van de cursor ingevuld, en worden gelijk alle"},
    {3, 10, "tussentellingen bijgewerkt."},
    {3, 12, "Zodra de puzzel korrekt is ingevuld, geeft het programma dit aan."},
    {3, 13, "Als U geen oplossing kunt vinden, kunt U met [F1] een oplossing"},
    {3, 14, "opvragen, waarna het spel eindigt."},
    {3, 15, "Overigens kunnen er meerdere oplossingen mogelijk zijn."},
    {3, 17, "Met [ESCAPE] kunt U het programma altijd afbreken."},
    {3, 19, "Wij wensen U heel veel plezier met SOMMEN-RASTER."},
};

}  // namespace

// The view owns nothing, but the table has static storage, so callers may keep it for the whole
// run.
std::span<const PageLine> instruction_lines() {
  // The span takes its length from the array type, so adding or removing a line needs no count
  // changed here.
  return kLines;
}

}  // namespace help
