"""A map whose name starts with "-" opens after "--", and the toolkit's own
--display option names the display: the command line is read before the
toolkit starts, and still hands the toolkit its options."""

import os
import shutil
import unittest

from wirestead_driver import WORK, Wirestead, fixture


class DashMap(unittest.TestCase):
    def test_a_map_named_like_an_option_opens_after_the_double_dash(self):
        shutil.copy(fixture("e2e-road.wsm"), os.path.join(WORK, "-x.wsm"))
        with Wirestead("--display", os.environ["DISPLAY"], "--", "-x.wsm") as app:
            app.wait_for_output("Drawing Object list\n")
            out = app.output()
            self.assertTrue(out.startswith("args: 2\ng->fname = -x.wsm\n"), out)
            self.assertIn("Done Reading file -x.wsm\nRead: \n2 objects\n", out)
            self.assertEqual(app.list_table().nRows, 2)
            app.quit_key()
            self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
