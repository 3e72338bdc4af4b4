#!/usr/bin/env python3
"""The question-file checks find what they are for: give-aways through pictures and word stems,
answer cues counted per class, number lists out of counting order, and questions in pairs; and
the translation checks: the words' template is the one the word table makes, and a language's PO
file fails on a missing, empty or fuzzy translation and on a changed number of "{}"."""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = pathlib.Path(__file__).resolve().parent.parent / "tools"
PO = TOOLS.parent / "po"

# Lines 1-2 and 3-4 tell each other's answer; line 5 has its right answer in the middle of four
# numbers, line 6 as the single longest answer; line 7 has a longest answer that is not right.
QUESTIONS = """\
B|Which die shows how many strings a standard violin has?|@die-3|@die-4|@die-5|@die-6|2
C|How many strings does a violin have?|Three|Four|Five|Six|2
B|How many sides does a decagon have?|8|9|10|12|3
C|How many events are in a decathlon?|5|7|10|12|3
D|How many metres long is one international nautical mile?|1,609|1,760|1,852|2,000|3
D|Which planet is the largest?|Mars|Venus|Jupiter|Earth|3
D|Which is the largest ocean?|Pacific|Atlantic|Indian|Arctic|1
"""


def run(script, text, *args):
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        f.write(text)
        f.flush()
        return subprocess.run([sys.executable, str(TOOLS / script), f.name, *args], capture_output=True, text=True)


def cue_rows(out):
    """Each class's figures as written, in columns: out of order, numeric edge, in words edge,
    longest right."""
    return {line.split()[0]: re.findall(r"\d+/\d+", line) for line in out.splitlines()[1:] if re.match(r"  [A-D] ", line)}


class BankChecksTest(unittest.TestCase):
    def test_giveaways_find_the_picture_pair_and_the_stem_pair(self):
        out = run("check_giveaways.py", QUESTIONS).stdout
        self.assertIn("twin: lines 1 and 2", out)
        self.assertIn("twin: lines 3 and 4", out)
        self.assertNotIn("line 7", out)

    def test_cues_are_counted_per_class(self):
        done = run("check_cues.py", QUESTIONS)
        self.assertEqual(done.returncode, 0, done.stdout)
        rows = cue_rows(done.stdout)
        # Class B: a text and a picture question, in order, each with the right amount in the middle.
        self.assertEqual(rows["B"][:2], ["0/2", "0/2"])
        # Class C: the violin's Four in words, second of four; the decathlon's 10, third of four.
        self.assertEqual(rows["C"][:3], ["0/2", "0/2", "0/1"])
        # Class D: line 5 in the middle; of lines 6 and 7, which have a single longest answer,
        # line 6's is the right one.
        self.assertEqual(rows["D"][1], "0/1")
        self.assertEqual(rows["D"][3], "1/2")

    def test_listing_names_the_lines(self):
        out = run("check_cues.py", QUESTIONS, "--list").stdout
        self.assertIn("numeric-middle: line 5 (D)", out)
        self.assertIn("longest: line 6 (D)", out)
        self.assertNotIn("line 7", out)

    def test_a_number_list_out_of_counting_order_fails(self):
        cases = [  # (answers, right, in counting order)
            ("8|6|7|9", 2, False),
            ("Six|Ten|Four|Eight", 4, False),
            ("Eleven|Nine|Ten|Twelve", 1, False),
            ("Twenty-one|Nineteen|Thirty|Forty", 1, False),
            ("26 km|40 km|42 km|38 km", 3, False),
            ("1,609|1,760|2,000|1,852", 4, False),
            ("5 in 36|1 in 6|1 in 9|1 in 12", 1, False),
            ("@die-5|@die-4|@die-6|@die-3", 2, False),
            ("@clock-0715|@clock-0645|@clock-0745|@clock-0820", 1, False),
            ("Four|Six|Eight|Ten", 3, True),
            ("Two hundred|Three hundred|Four hundred|One thousand", 1, True),
            ("1 in 12|1 in 9|5 in 36|1 in 6", 3, True),
            ("0.35|0.5|0.6|0.65", 3, True),
            ("Paris|Lyon|Nice|Lille", 1, True),  # no number list
            ("Four|Six|Many|Ten", 1, True),  # no number list
        ]
        for answers, right, in_order in cases:
            with self.subTest(answers=answers):
                done = run("check_cues.py", f"A|How many?|{answers}|{right}\n")
                self.assertEqual(done.returncode, 0 if in_order else 1, done.stdout)
                self.assertEqual("out of order: line 1 (A)" in done.stdout, not in_order)

    def test_number_words_count_where_the_right_number_stands(self):
        text = ("A|Q1?|Two|Three|Four|Five|1\n"
                "A|Q2?|Two|Three|Four|Five|2\n"
                "A|Q3?|Ten|Eleven|Twelve|Twenty|4\n"
                "A|Q4?|3|4|5|6|3\n")
        rows = cue_rows(run("check_cues.py", text).stdout)
        self.assertEqual(rows["A"][:3], ["0/4", "2/4", "2/3"])

    def test_pairs_of_questions_are_named(self):
        text = ("B|Which clock shows a quarter past seven?|@clock-0335|@clock-0645|@clock-0715|@clock-0745|3\n"
                "C|Which clock shows 2 hours 50 minutes after 4:25?|@clock-0335|@clock-0645|@clock-0715|@clock-0745|3\n"
                "C|What is 2 to the power of 10?|512|1000|1024|2048|3\n"
                "C|How many bytes are in a kibibyte?|128|512|1000|1024|4\n"
                "A|How many legs does an insect have?|Four|Six|Eight|Ten|2\n"
                "A|How many sides does a hexagon have?|5|6|7|8|2\n"
                "A|Which ocean lies off Portugal?|Atlantic Ocean|Pacific Ocean|Indian Ocean|Arctic Ocean|1\n"
                "A|Which is the largest ocean?|Atlantic Ocean|Pacific Ocean|Indian Ocean|Arctic Ocean|2\n")
        out = run("check_cues.py", text, "--list").stdout
        self.assertIn("pairs: 1 with the same four answers and right answer, 1 with the same four answers,"
                      " 1 with the same right answer", out)
        self.assertIn("pair: lines 1 and 2 share the same four answers and right answer", out)
        self.assertIn("pair: lines 3 and 4 share the right answer '1024'", out)
        self.assertIn("pair: lines 7 and 8 share the same four answers:", out)
        # Six legs and six sides: a small count shared by two questions tells nothing.
        self.assertNotIn("lines 5 and 6", out)


class PoChecksTest(unittest.TestCase):
    def check_po(self, *files):
        return subprocess.run([sys.executable, str(TOOLS / "check_po.py"), *map(str, files)],
                              capture_output=True, text=True)

    def test_the_template_is_the_one_the_word_table_makes(self):
        made = subprocess.run([sys.executable, str(TOOLS / "words_pot.py")], capture_output=True, text=True,
                              check=True).stdout
        self.assertEqual(made, (PO / "quizladder.pot").read_text(encoding="utf-8"),
                         "run tools/words_pot.py po/quizladder.pot, then msgmerge the PO files")

    def test_every_word_has_its_portuguese_translation(self):
        with tempfile.TemporaryDirectory() as d:
            pot = pathlib.Path(d) / "words.pot"
            subprocess.run([sys.executable, str(TOOLS / "words_pot.py"), str(pot)], check=True)
            done = self.check_po(pot, PO / "pt_BR.po")
        self.assertEqual(done.returncode, 0, done.stdout)
        self.assertEqual(done.stdout, "OK\n")

    def test_a_broken_translation_fails_naming_its_key(self):
        text = (PO / "pt_BR.po").read_text(encoding="utf-8")
        broken = (text.replace('msgstr "Página {} de {}"', 'msgstr "Página {}"')
                  .replace('msgstr "Tem certeza?"', 'msgstr ""')
                  .replace('msgctxt "line_good_luck"', '#, fuzzy\nmsgctxt "line_good_luck"'))
        self.assertNotEqual(broken, text)
        entry = re.search(r'msgctxt "art_rules6_title"\n.*?\n\n', broken, re.S).group(0)
        broken = broken.replace(entry, "")
        with tempfile.NamedTemporaryFile("w", suffix=".po", encoding="utf-8") as f:
            f.write(broken)
            f.flush()
            done = self.check_po(f.name)
        self.assertEqual(done.returncode, 1)
        self.assertIn("art_page: 1 \"{}\" where the English has 2", done.stdout)
        self.assertIn("line_are_you_sure: empty translation", done.stdout)
        self.assertIn("line_good_luck: fuzzy translation", done.stdout)
        self.assertIn("art_rules6_title: no translation", done.stdout)
        self.assertNotIn("OK", done.stdout)

    def test_the_template_reads_cpp_literals_and_writes_po_strings(self):
        sys.path.insert(0, str(TOOLS))
        sys.dont_write_bytecode = True  # nothing written into the source tree
        try:
            import words_pot
        finally:
            sys.path.remove(str(TOOLS))
        rows = words_pot.table_rows('{Word::a, "a", "Say \\"hi\\" \\u00b7 "\n     "C:\\\\ {}\\n"},')
        self.assertEqual(rows, [("a", "a", 'Say "hi" \u00b7 C:\\ {}\n')])
        self.assertEqual(words_pot.po_string(rows[0][2]), '"Say \\"hi\\" \u00b7 C:\\\\ {}\\n"')
        self.assertEqual(words_pot.po_string("one\ntwo"), '""\n"one\\n"\n"two"')

    def test_the_translation_compiles(self):
        if not shutil.which("msgfmt"):
            self.skipTest("no msgfmt")
        done = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", str(PO / "pt_BR.po")],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)


if __name__ == "__main__":
    unittest.main()
