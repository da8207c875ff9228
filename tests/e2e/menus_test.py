"""The menu bar as a user of assistive technology reaches it: each item of a
table, activated through the accessibility tree, runs its command, and the
effect shows in the log, the picture or the window's title."""

import unittest

from view_keys_test import LINK, RED, full, start
from wirestead_driver import Wirestead, click, find, find_all, fixture, wait_until


class Menus(unittest.TestCase):
    def item(self, app, menu, label):
        bar = find(app.main_frame(), "menu bar")
        head = find(bar, "menu", menu)
        for node in find_all(head, "menu item") + find_all(head, "check menu item"):
            if node.name == label:
                return node
        raise LookupError(f"no item {label!r} under {menu!r}")

    def test_every_item_of_the_table_runs_its_command(self):
        with Wirestead(fixture("e2e-view.wsm")) as app:
            start(app)
            table = [
                # menu, item, what shows that it ran
                ("View", "Links", lambda: app.wait_for_picture(
                    "the link drawn", lambda p: full(p, LINK, RED))),
                ("Edit", "Select All", lambda: app.wait_for_output("Selected 7 objects, id => ")),
                ("Edit", "Select None", lambda: app.wait_for_output("Selected no object\n")),
                ("Edit", "New Object", lambda: app.wait_for_output("Added Object\n")),
                ("Edit", "Undo", lambda: app.wait_for_output("Undone: New Object\n")),
                ("Edit", "Redo", lambda: app.wait_for_output("Redone: New Object\n")),
                ("Edit", "Duplicate", lambda: app.wait_for_output("Duplicated Object\n")),
                ("Edit", "Delete", lambda: app.wait_for_output("Deleted Object\n")),
                ("View", "Coarser Grid", lambda: wait_until(
                    "the status bar to say grid 16", lambda: self.status_says(app, "grid 16"))),
                ("View", "Snap to Grid", lambda: wait_until(
                    "snapping off", lambda: self.status_says(app, "snap off"))),
                ("Help", "Keys and Mouse", lambda: app.alert()),
            ]
            for menu, label, seen in table:
                with self.subTest(item=f"{menu} > {label}"):
                    click(self.item(app, menu, label))
                    seen()
                    self.assertTrue(app.running())
            click(find(app.alert(), "push button", "Close"))
            wait_until("the help to close", app.no_alert)
            self.assertTrue(app.title().startswith("*"), "the changes mark the title")
            app.quit_key("q")
            self.assertEqual(app.wait_exit(), 0)

    def status_says(self, app, text):
        return any(text in (label.name or "") for label in find_all(app.main_frame(), "label"))


if __name__ == "__main__":
    unittest.main()
