"""The real program with a script standing in for the user's text editor
(through $VISUAL): Ctrl+E over the selected box, the script changes a line
and saves, the change comes in as one undo step; then another program saves
the map's own file and the map reads it again; and when the program ends,
the private folder of the texts is gone, on a SIGTERM too."""

import os
import stat
import unittest

from wirestead_driver import Wirestead, read_file, wait_until, work_path

HARBOUR = ("box\nname pier\nposition 10 20 0\nend\n\n"
           "# the quay\nbox\nname quay\nposition 0 0 0\nend\n")

EDITOR = """#!/bin/sh
# The text editor of the test: each argument on a line of the log, then the
# file (the last argument) edited with the sed command before it, and saved.
for a in "$@"; do printf '%s\\n' "$a"; done >> "$EDITOR_LOG"
eval "file=\\${$#}"
sed "$1" "$file" > "$file.new" && mv "$file.new" "$file"
"""


class OutsideEditor(unittest.TestCase):
    def test_a_save_in_the_text_editor_is_one_undo_step_and_the_folder_goes_at_the_end(self):
        script = work_path("editor.sh")
        with open(script, "w") as f:
            f.write(EDITOR)
        os.chmod(script, 0o755)
        log = work_path("editor.log")
        os.environ["EDITOR_LOG"] = log
        os.environ["VISUAL"] = f"'{script}' 's/position 0 0 0/position 0 8 0/'"
        # A name a shell would take apart.
        path = work_path("old pier's; harbour.wsm")
        with open(path, "w") as f:
            f.write(HARBOUR)

        with Wirestead(path) as app:
            loaded = app.wait_for_output("Drawing Object list\n")
            app.arrange()
            app.select_row(1)
            wait_until("the quay selected", lambda: app.selected_rows() == [1])
            app.key("ctrl+e")
            said = "Editing 1 object in a text editor: "
            at = app.wait_for_output(said, loaded)
            text_path = app.output()[at:app.output().index("\n", at)]
            folder = os.path.dirname(text_path)
            self.assertEqual(os.path.basename(text_path), "old pier's; harbour-1.txt")
            self.assertEqual(stat.S_IMODE(os.stat(folder).st_mode), 0o700)

            took = app.wait_for_output("Took the text editor's change: 1 object\n", at)
            self.assertEqual(read_file(log).splitlines(),
                             ["s/position 0 0 0/position 0 8 0/", text_path])
            app.wait_for_title("*old pier's; harbour.wsm - Wirestead")
            # One step: undone, the map is as its file holds it.
            app.key("ctrl+z")
            app.wait_for_title("old pier's; harbour.wsm - Wirestead")

            # Another program saves the map's file: read again at once.
            with open(path + ".other", "w") as f:
                f.write(HARBOUR.replace("name pier", "name jetty"))
            os.replace(path + ".other", path)
            app.wait_for_output("old pier's; harbour.wsm changed on disk: read again (1 object "
                                "changed; undo gives back the map as it was)\n", took)
            wait_until("the jetty listed", lambda: app.list_cell(0, "ObjName") == "jetty")
            self.assertEqual(app.selected_rows(), [1])
            self.assertEqual(app.title(), "old pier's; harbour.wsm - Wirestead")

            app.quit_key()
            self.assertEqual(app.wait_exit(), 0)
            self.assertFalse(os.path.exists(folder))
        del os.environ["VISUAL"]

    def test_the_folder_goes_when_the_desktop_ends_the_program_too(self):
        os.environ["VISUAL"] = "true"
        path = work_path("harbour.wsm")
        with open(path, "w") as f:
            f.write(HARBOUR)
        with Wirestead(path) as app:
            loaded = app.wait_for_output("Drawing Object list\n")
            app.key("ctrl+e")
            said = "Editing 1 object in a text editor: "
            at = app.wait_for_output(said, loaded)
            folder = os.path.dirname(app.output()[at:app.output().index("\n", at)])
            self.assertTrue(os.path.isdir(folder))
            app.end()  # SIGTERM, as a logout sends it
            self.assertFalse(os.path.exists(folder))
        del os.environ["VISUAL"]


if __name__ == "__main__":
    unittest.main()
