"""The Object List's search field and sortable columns as the user meets them:
typing narrows the table, a row of the narrowed table selects its object, a
click on a title sorts, and clearing the field shows every row again."""

import unittest

from wirestead_driver import (Wirestead, click, find, fixture, set_text, spin_value,
                              wait_until)


def column_of(table, title):
    for c in range(table.nColumns):
        if table.getColumnHeader(c).name == title:
            return c
    raise LookupError(f"no column {title!r}")


def ids(app):
    table = app.list_table()
    c = column_of(table, "ObjId2")
    return [table.getAccessibleAt(r, c).name for r in range(table.nRows)]


def click_title(app, title):
    table = app.list_table()
    click(table.getColumnHeader(column_of(table, title)))


class ListSearch(unittest.TestCase):
    def test_search_select_sort_and_clear(self):
        # e2e-view.wsm: 0 world, 1 box, 2 pyramid at y -150, 3 and 4 teleporters
        # at y 100 and -100, 5 the link between them, 6 a zone at y 150.
        with Wirestead(fixture("e2e-view.wsm")) as app:
            loaded = app.wait_for_output("Drawing Object list\n")
            app.arrange()
            self.assertEqual(ids(app), ["0", "1", "2", "3", "4", "5", "6"])

            entry = find(app.frame("Object List"), "text")
            set_text(entry, "TELE")
            wait_until("the teleporters alone", lambda: ids(app) == ["3", "4"])

            app.select_row(1)
            y_spin = app.editor_spins("Position")[1]
            wait_until("the editor to show teleporter 4", lambda: spin_value(y_spin) == -100)

            click_title(app, "ObjPosY")
            wait_until("the teleporters by y", lambda: ids(app) == ["4", "3"])
            self.assertEqual(app.selected_rows(), [0])
            click_title(app, "ObjPosY")
            wait_until("the teleporters by y, down", lambda: ids(app) == ["3", "4"])
            self.assertEqual(app.selected_rows(), [1])

            set_text(entry, "")
            wait_until("every row, by y down",
                       lambda: ids(app) == ["6", "3", "0", "1", "5", "4", "2"])
            # n steps in the map's own order, from 4 to 5.
            app.key("n")
            app.wait_for_output("Selected id => 5\n", loaded)
            self.assertEqual(app.selected_rows(), [4])

            app.quit_key("q")
            self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
