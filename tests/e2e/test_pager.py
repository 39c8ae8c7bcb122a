"""The instructions pager in a real terminal: all three pages, PgUp/PgDn, Esc back to the menu."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, expect, run_test  # noqa: E402

HEADER = " INSTRUKTIES SOMMEN-RASTER" + " " * 45
FOOTER = " [Esc] Hoofdmenu     [PgUp] Vorige pagina     [PgDn] Volgende pagina   "
RULE = "═" * 71

# What a player reads on each page, row by row; every line starts in column 6.
PAGES = {
    1: {
        6: "SOMMEN-RASTER is, zoals de naam al zegt, een puzzel-programma met",
        7: "cijfers.",
        9: "Omdat dit programma op 8 verschillende moeilijkheidsniveau's gespeeld",
        10: "kan worden, kan iedereen, van beginner tot gevorderde puzzelaar, er",
        11: "met plezier gebruik van maken.",
        13: "Op Uw scherm verschijnt een vierkant, dat zowel horizontaal als",
        14: "vertikaal in een aantal rijen is verdeeld.",
        15: "Op die manier ontstaan in het vierkant een aantal vakken.",
        16: "De omvang van het vierkant is afhankelijk van het gekozen spelniveau.",
        18: "U moet nu in elk vak een cijfer invullen.",
        19: "Dit cijfer moet minimaal 1 zijn, en mag niet hoger zijn dan 9.",
    },
    2: {
        6: "De bedoeling is, dat U de cijfers zodanig invult, dat de cijfers van",
        7: "elke horizontale rij opgeteld het getal vormen, dat rechts naast die",
        8: "rij wordt genoemd, en dat de cijfers van elke vertikale kolom",
        9: "opgeteld het getal vormen, dat onder die kolom wordt genoemd.",
        10: "Bovendien moeten de cijfers van de diagonaal, die van linksboven naar",
        11: "rechtsonder loopt, samen opgeteld gelijk zijn aan het getal, dat",
        12: "rechtsonder de puzzel wordt genoemd.",
        14: "Om u te helpen staan achter (cq. onder) de gevraagde totalen per rij",
        15: "en kolom de tellingen aangegeven, zoals die door U zijn ingevuld.",
        16: "Deze tellingen staan in het begin dus op 0.",
        18: "Zodra alle gevraagde tellingen overeenkomen met de door U bereikte",
        19: "totalen, is de puzzel korrekt ingevuld.",
    },
    3: {
        6: "U kunt met behulp van de pijltjestoetsen elk vak in de puzzel",
        7: "bereiken.",
        8: "Zodra U een getal intoetst tussen 1 en 9, wordt dat getal op de",
        9: "plaats van de cursor ingevuld, en worden gelijk alle",
        10: "tussentellingen bijgewerkt.",
        12: "Zodra de puzzel korrekt is ingevuld, geeft het programma dit aan.",
        13: "Als U geen oplossing kunt vinden, kunt U met [F1] een oplossing",
        14: "opvragen, waarna het spel eindigt.",
        15: "Overigens kunnen er meerdere oplossingen mogelijk zijn.",
        17: "Met [ESCAPE] kunt U het programma altijd afbreken.",
        19: "Wij wensen U heel veel plezier met SOMMEN-RASTER.",
    },
}


def expected_rows(page):
    """The whole screen of one page, rows 1 to 25, as the player sees it."""
    rows = {1: "░" * 79 + " ", 2: "░░░╔" + RULE + "╗░░░ ", 3: "░░░║" + HEADER + "║░░░ ",
            22: "░░░║" + FOOTER + "║░░░ ", 23: "░░░╚" + RULE + "╝░░░ ", 24: "░" * 79 + " ",
            25: " " * 80}
    for r in range(4, 22):
        rows[r] = "░░░║" + (" " + PAGES[page].get(r, "")).ljust(71) + "║░░░ "
    return rows


def shows_page(page):
    rows = expected_rows(page)
    return lambda scr: all(scr.row(r) == text for r, text in rows.items())


def wait_page(s, page):
    def diff(scr):
        return "\n".join(f"row {r}: {scr.row(r)!r}\n  want {t!r}"
                         for r, t in expected_rows(page).items() if scr.row(r) != t)

    try:
        return s.wait(shows_page(page), what=f"page {page}")
    except AssertionError:
        raise AssertionError(f"page {page} not shown:\n{diff(s.screen())}") from None


def check_colours(scr):
    # A blank shows no ink, so only the background of blanks is compared.
    def expect_colour(r, c, fg, bg, what):
        cell = scr.cell(r, c)
        ok = cell.bg == bg and (cell.ch == " " or cell.fg == fg)
        expect(ok, f"{what} at {r},{c}: {cell}, want {fg} on {bg}")

    for c in (5, 6, 17, 40, 75):
        expect_colour(3, c, 15, 7, "header")
        expect_colour(22, c, 15, 7, "footer")
    for r, c in [(4, 5), (6, 6), (6, 20), (12, 40), (19, 10), (21, 75)]:
        expect_colour(r, c, 15, 4, "page area")
    for r, c in [(1, 1), (2, 4), (3, 4), (12, 76), (22, 79), (24, 40)]:
        expect_colour(r, c, 15, 1, "border")
    expect(not scr.cursor[2], "the cursor is visible on the instructions screen")


def check_monochrome(scr):
    # Without colours, the heading bars (black on light grey) show in reverse video and the
    # page area (bright white on black) in bold, as on a monochrome display.
    coloured = {(c.fg, c.bg) for row in scr.cells for c in row} - {(None, None)}
    expect(not coloured, f"colours on a monochrome display: {coloured}")
    for c in (5, 6, 40, 75):
        for r in (3, 22):
            cell = scr.cell(r, c)
            expect(cell.reverse and not cell.bold, f"heading bar at {r},{c}: {cell}")
    for r, c in [(6, 6), (6, 20), (19, 10)]:
        cell = scr.cell(r, c)
        expect(cell.bold and not cell.reverse, f"page area at {r},{c}: {cell}")


def wait_main_menu(s):
    return s.wait(lambda scr: "Kies een mogelijkheid" in scr.row(20) and
                  "2. Instrukties" in scr.row(16) and "INSTRUKTIES" not in scr.row(3),
                  what="the title screen with the main menu")


def main(binary):
    with Session(binary) as s:
        wait_main_menu(s)
        s.type("2")
        check_colours(wait_page(s, 1))

        s.key("NPage")
        check_colours(wait_page(s, 2))
        s.key("NPage")
        check_colours(wait_page(s, 3))

        # PgDn on the last page is refused; the PgUp after it must land on page 2, which it
        # would not if the refused key had wrapped round to page 1.
        s.key("NPage", "PPage")
        wait_page(s, 2)
        s.key("PPage")
        wait_page(s, 1)
        s.key("PPage", "NPage")
        wait_page(s, 2)
        # Other keys are refused on every page, then PgDn still pages on.
        s.type("x5 ")
        s.key("Up", "F5", "Enter", "NPage")
        wait_page(s, 3)

        s.key("Escape")
        wait_main_menu(s)

        # The pager always opens on page 1, although it was left on page 3.
        s.type("2")
        wait_page(s, 1)
        s.key("NPage")
        wait_page(s, 2)
        s.key("Escape")
        wait_main_menu(s)
        s.type("9")
        status = s.wait_exit()
        expect(status == 0, f"exit status {status}")

    with Session(binary, env={"NO_COLOR": "1"}) as s:
        wait_main_menu(s)
        s.type("2")
        check_monochrome(wait_page(s, 1))
        s.key("NPage")
        check_monochrome(wait_page(s, 2))
        s.key("Escape")
        wait_main_menu(s)


if __name__ == "__main__":
    run_test(main)
