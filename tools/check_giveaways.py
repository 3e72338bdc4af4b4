#!/usr/bin/env python3
"""Questions that may give an answer away, for a person to judge (hits are hints, not faults).

  other:  a question's text or right answer shares a rare word with another question's right answer,
          so one question can tell the player another's answer ("Processor (CPU)" before "What
          does CPU stand for?").
  twin:   two questions have the same right answer and their texts share a rare word or the first
          four letters of one ("a decagon's sides" and "a decathlon's events", both 10): the one
          asked first tells the other.
  own:    the right answer is the only option sharing a word with its own question (text answers).

Picture answers count by their names ("@die-4" is a die showing 4, "@flag-italy" a flag of Italy).
Words are compared by their stems: number words as digits, a few endings off and the first six
letters, so "processor" meets "processing" and "volcanic" meets "volcano". A word is rare when at
most RARE questions use it.
Usage: tools/check_giveaways.py [data/questions.txt]"""
import collections
import re
import sys

from question_lines import NUMBER_WORDS, bank_path, read_questions, right_answer_echoed, shown_text, stems

RARE = 3
# Two questions with the same right answer are twins when their texts share a word that at most
# this many questions use: the same answer makes a shared word much more telling.
TWIN_RARE = 10
# Words too common in questions to tell anything.
COMMON = set("""
a an the of in on at to by for from with and or not no is are was were be been has have had do does did
what which who whom whose when where why how this that these those it its as into than then there their
one two three four five six seven eight nine ten first last most more many much each every all any some
called name named known word words usually often also about after before over under between during
standard famous called made make makes used uses use written write wrote type kind part parts number
ocean sea lake river city country year art unit shows show picture die flag colour shape clock circle
""".split())


def telling(text):
    """The stems of a text that may tell something: no common words, no bare numbers (a number
    shared by two questions tells nothing by itself)."""
    return {s for s in stems(text, COMMON) if not s.isdigit()}


def said(answer):
    """A right answer as the player takes it in: "Four" and "@die-4" are both "4"."""
    words = re.findall(r"[^\W_]+", shown_text(answer).lower())
    return " ".join(NUMBER_WORDS.get(w, w) for w in words if w not in ("die", "frac", "flag", "colour", "shape", "clock"))


def prefixes(words):
    """The first four letters of the longer words: "decagon" and "decathlon" both give "deca"."""
    return {w[:4] for w in words if len(w) >= 6}


questions = []
for line, fields in read_questions(bank_path()):
    answers, right = fields[2:6], int(fields[6]) - 1
    questions.append({"line": line, "raw": fields, "right": right, "text": telling(fields[1]),
                      "answers": [telling(a) for a in answers],
                      "said": said(answers[right]),
                      "echo": right_answer_echoed(fields[1], answers, right, COMMON)})

# How many questions use each word, and each four-letter beginning, anywhere.
used_by = collections.Counter()
prefix_used_by = collections.Counter()
for q in questions:
    words = q["text"].union(*q["answers"])
    used_by.update(words)
    prefix_used_by.update(prefixes(words))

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

for i, q in enumerate(questions):
    for other in questions[i + 1:]:
        if q["said"] != other["said"]:
            continue
        shared = {w for w in q["text"] & other["text"] if used_by[w] <= TWIN_RARE}
        shared |= {p + "-" for p in prefixes(q["text"]) & prefixes(other["text"])
                   if prefix_used_by[p] <= TWIN_RARE and not any(w.startswith(p) for w in shared)}
        if shared:
            hits.append(f"twin: lines {q['line']} and {other['line']} share \"{', '.join(sorted(shared))}\" and "
                        f"the right answer \"{q['raw'][2 + q['right']]}\": {q['raw'][1]} / {other['raw'][1]}")

for q in questions:
    if q["echo"] and not q["raw"][2].startswith("@"):  # the player sees a picture, not its name
        hits.append(f"own: line {q['line']} right answer \"{q['raw'][2 + q['right']]}\" alone shares a word "
                    f"with its question: {q['raw'][1]}")

for h in dict.fromkeys(hits):
    print(h)
print(f"{len(dict.fromkeys(hits))} to judge", file=sys.stderr)
