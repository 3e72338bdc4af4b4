#!/usr/bin/env python3
"""Quick look at data/questions.txt: counts per class and per right-answer position, and the
plain faults (field count, lengths, letters the game cannot show, repeated questions or answers,
unknown pictures). The English file is plain ASCII; a file in another language may use the Latin-1
letters the game's fonts cover (á, ã, ç, ê, ...).
Usage: tools/check_questions.py [data/questions.txt]"""
import collections
import re
import sys

from question_lines import ROOT, bank_path

bank = bank_path()
english = bank.resolve() == (ROOT / "data" / "questions.txt").resolve()


def shown_by_the_fonts(line):
    return line.isascii() if english else all(ord(c) < 256 for c in line)

catalogue_source = (ROOT / "tools" / "answer_pictures_catalogue.cpp").read_text()
# Every catalogue entry starts as SomethingDesign{"name" or SomethingFlag{"name".
pictures = set(re.findall(r'(?:Design|Flag)\{"([a-z0-9-]+)"', catalogue_source))

faults = []
seen = {}
positions = collections.defaultdict(collections.Counter)
picture_questions = collections.Counter()
for number, line in enumerate(bank.read_text().splitlines(), 1):
    if not line.strip() or line.startswith("#"):
        continue
    where = f"line {number}"
    fields = line.split("|")
    if len(fields) != 7:
        faults.append(f"{where}: {len(fields)} fields")
        continue
    cls, question, *answers, right = fields
    if cls not in "ABCD" or len(cls) != 1:
        faults.append(f"{where}: class {cls!r}")
    if right not in ("1", "2", "3", "4"):
        faults.append(f"{where}: right answer {right!r}")
    if not shown_by_the_fonts(line):
        faults.append(f"{where}: not plain ASCII" if english else f"{where}: a letter outside Latin-1")
    if not question or len(question) > 150:
        faults.append(f"{where}: question length {len(question)}")
    if any(not a or len(a) > 40 for a in answers):
        faults.append(f"{where}: answer length")
    if len(set(answers)) != 4:
        faults.append(f"{where}: repeated answer")
    if question.lower() in seen:
        faults.append(f"{where}: same question as line {seen[question.lower()]}")
    seen[question.lower()] = number
    marked = [a.startswith("@") for a in answers]
    if any(marked):
        if not all(marked):
            faults.append(f"{where}: pictures mixed with text")
        for a in answers:
            if a[1:] not in pictures:
                faults.append(f"{where}: no picture {a[1:]!r}")
        picture_questions[cls] += 1
    positions[cls][right] += 1

for cls in "ABCD":
    counts = positions[cls]
    print(f"{cls}: {sum(counts.values()):3} questions, {picture_questions[cls]} with pictures; right answer at "
          + " ".join(f"{p}:{counts[p]}" for p in "1234"))
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
