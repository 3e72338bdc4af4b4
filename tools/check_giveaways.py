#!/usr/bin/env python3
"""Questions that may give an answer away, for a person to judge (hits are hints, not faults).

  other:  a question's text or right answer shares a rare word with another question's right answer,
          so one question can tell the player another's answer ("Processor (CPU)" before "What
          does CPU stand for?").
  own:    the right answer is the only option sharing a word with its own question.

Words are compared by their first six letters, so "processor" meets "processing". A word is rare
when at most RARE questions use it.
Usage: tools/check_giveaways.py [data/questions.txt]"""
import collections
import pathlib
import re
import sys

RARE = 3
# Words too common in questions to tell anything.
COMMON = set("""
a an the of in on at to by for from with and or not no is are was were be been has have had do does did
what which who whom whose when where why how this that these those it its as into than then there their
one two three four five six seven eight nine ten first last most more many much each every all any some
called name named known word words usually often also about after before over under between during
standard famous called made make makes used uses use written write wrote type kind part parts number
ocean sea lake river city country year art unit
""".split())

root = pathlib.Path(__file__).resolve().parent.parent
bank = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "data" / "questions.txt"


def stems(text):
    """The telling words of a text, cut to their first six letters."""
    out = set()
    for w in re.findall(r"[a-z0-9]+", text.lower()):
        if w in COMMON or len(w) < 3 or w.isdigit():
            continue  # numbers too: a number shared by two questions tells nothing
        out.add(w[:6])
    return out


questions = []
for number, line in enumerate(bank.read_text().splitlines(), 1):
    if not line.strip() or line.startswith("#"):
        continue
    fields = line.split("|")
    if len(fields) != 7 or fields[6] not in ("1", "2", "3", "4"):
        continue  # check_questions.py reports broken lines
    answers = fields[2:6]
    if any(a.startswith("@") for a in answers):
        continue  # pictures share no words
    questions.append({"line": number, "text": stems(fields[1]), "answers": [stems(a) for a in answers],
                      "right": int(fields[6]) - 1, "raw": fields})

# How many questions use each word anywhere.
used_by = collections.Counter()
for q in questions:
    used_by.update(q["text"].union(*q["answers"]))

hits = []
by_right = collections.defaultdict(list)
for q in questions:
    for w in q["answers"][q["right"]]:
        by_right[w].append(q)

for q in questions:
    # What this question shows the player: its text, and its right answer once it is told.
    shown = [("text", q["text"]), ("right answer", q["answers"][q["right"]])]
    for what, words in shown:
        for w in sorted(words):
            if used_by[w] > RARE:
                continue
            for other in by_right[w]:
                if other is not q:
                    hits.append(f"other: line {q['line']}'s {what} shares \"{w}\" with line {other['line']}'s "
                                f"right answer \"{other['raw'][2 + other['right']]}\": {q['raw'][1]} / "
                                f"{other['raw'][1]}")

for q in questions:
    sharing = [i for i, words in enumerate(q["answers"]) if words & q["text"]]
    if sharing == [q["right"]]:
        shared = ", ".join(sorted(q["answers"][q["right"]] & q["text"]))
        hits.append(f"own: line {q['line']} right answer \"{q['raw'][2 + q['right']]}\" alone shares \"{shared}\" "
                    f"with its question: {q['raw'][1]}")

for h in dict.fromkeys(hits):
    print(h)
print(f"{len(dict.fromkeys(hits))} to judge", file=sys.stderr)
