"""The instructions: all three pages, PgDn and PgUp, the keys each page refuses, Esc back to the
main menu, and the pager opening on its first page again."""

from scenario import Player


def test_pager(driver):
    player = Player(driver)
    player.see("the title screen")
    for keys, what in (
            (["2"], "page 1"), (["PgDn"], "page 2"), (["PgDn"], "page 3"),
            # PgDn on the last page is refused; the PgUp after it must land on page 2, which it
            # would not if the refused key had wrapped round to page 1.
            (["PgDn", "PgUp"], "page 2 after a refused PgDn"), (["PgUp"], "page 1 again"),
            (["PgUp", "PgDn"], "page 2 after a refused PgUp"),
            # Other keys are refused on every page, then PgDn still pages on.
            (["x", "5", " ", "Up", "F5", "Enter", "PgDn"], "page 3 after refused keys"),
            (["Esc"], "the main menu after the pages"),
            # The pager always opens on page 1, although it was left on page 3.
            (["2"], "page 1 once more"), (["PgDn"], "page 2 once more"),
            (["Esc"], "the main menu once more")):
        player.press(*keys)
        player.see(what)
    player.quit()
