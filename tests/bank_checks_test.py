#!/usr/bin/env python3
"""The question-file checks find what they are for: give-aways through pictures and word stems,
and answer cues counted per class."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOLS = pathlib.Path(__file__).resolve().parent.parent / "tools"

# Lines 1-2 and 3-4 tell each other's answer; line 5 has its right answer in the middle of four
# numbers, line 6 as the single longest answer; line 7 has a longest answer that is not right.
QUESTIONS = """\
B|Which die shows how many strings a standard violin has?|@die-5|@die-4|@die-6|@die-3|2
C|How many strings does a violin have?|Five|Six|Four|Three|3
B|How many sides does a decagon have?|8|9|10|12|3
C|How many events are in a decathlon?|10|7|5|12|1
D|How many metres long is one international nautical mile?|1,609|1,760|1,852|2,000|3
D|Which planet is the largest?|Mars|Venus|Jupiter|Earth|3
D|Which is the largest ocean?|Pacific|Atlantic|Indian|Arctic|1
"""


def run(script, text, *args):
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        f.write(text)
        f.flush()
        done = subprocess.run([sys.executable, str(TOOLS / script), f.name, *args],
                              capture_output=True, text=True, check=True)
    return done.stdout


class BankChecksTest(unittest.TestCase):
    def test_giveaways_find_the_picture_pair_and_the_stem_pair(self):
        out = run("check_giveaways.py", QUESTIONS)
        self.assertIn("twin: lines 1 and 2", out)
        self.assertIn("twin: lines 3 and 4", out)
        self.assertNotIn("line 7", out)

    def test_cues_are_counted_per_class(self):
        out = run("check_cues.py", QUESTIONS)
        rows = {line.split()[0]: line.split() for line in out.splitlines()[1:]}
        # Class B: a text and a picture question, each with the right amount in the middle.
        self.assertEqual(rows["B"][1], "0/2")
        # Class C: the decathlon's 10 is the largest but one of 10, 7, 5, 12.
        self.assertEqual(rows["C"][1], "0/1")
        # Class D: line 5 in the middle; of lines 6 and 7, which have a single longest answer,
        # line 6's is the right one.
        self.assertEqual(rows["D"][1], "0/1")
        self.assertEqual(rows["D"][4], "1/2")

    def test_listing_names_the_lines(self):
        out = run("check_cues.py", QUESTIONS, "--list")
        self.assertIn("numeric-middle: line 5 (D)", out)
        self.assertIn("longest: line 6 (D)", out)
        self.assertNotIn("line 7", out)


if __name__ == "__main__":
    unittest.main()
