#!/usr/bin/env python3
"""Cues a player can answer by without knowing: figures per class, and the questions behind them.

  numeric:  of the questions whose four answers are all numbers, how often the right one is the
            smallest or the largest (chance: half). Right answers always in the middle let a player
            drop the two extremes.
  longest:  how often the right answer is the single longest answer, among the questions that have
            one (chance: a quarter).
  echo:     the right answer is the only answer sharing a word with its question.

The figures are for a person to judge: the script reports and does not fail on them.
Usage: tools/check_cues.py [data/questions.txt] [--list]"""
import collections
import re
import sys

from question_lines import bank_path, read_questions, right_answer_echoed

# Words a question and its answers share without telling anything.
PLAIN = frozenset("""
a an the of in on at to by for from with and or not no is are was were be been has have had do does
what which who when where how this that these those it its as into than
""".split())
# A number, with a unit after it or not: "1,000", "-40", "3.5", "42 km", "75%".
NUMBER = re.compile(r"^([-+]?\d[\d,]*(?:\.\d+)?)(?:\s*%|\s+[a-z/ ]+)?$", re.IGNORECASE)
ODDS = re.compile(r"^(\d+) in (\d+)$")
# Pictures that show an amount: a die's face, a fraction, a clock's time.
PICTURE_AMOUNT = re.compile(r"^@(?:die-(\d+)|frac-(\d+)-(\d+)|clock-(\d\d)(\d\d))$")


def number(answer):
    """The amount an answer stands for when it is a plain number, odds or a picture of an amount."""
    text = answer.strip()
    if m := ODDS.match(text):
        return int(m[1]) / int(m[2])
    if m := NUMBER.match(text):
        return float(m[1].replace(",", ""))
    if m := PICTURE_AMOUNT.match(text):
        if m[1]:
            return int(m[1])
        if m[2]:
            return int(m[2]) / int(m[3])
        return int(m[4]) * 60 + int(m[5])
    return None


def cues(fields):
    """The cues of one question: a set of "numeric-edge", "numeric-middle", "longest", "echo"."""
    question, answers, right = fields[1], fields[2:6], int(fields[6]) - 1
    found = set()
    values = [number(a) for a in answers]
    if all(v is not None for v in values):
        edge = values[right] in (min(values), max(values))
        found.add("numeric-edge" if edge else "numeric-middle")
    if any(a.startswith("@") for a in answers):
        return found  # picture answers have no length or words to read
    lengths = [len(a) for a in answers]
    if lengths.count(max(lengths)) == 1 and lengths.index(max(lengths)) == right:
        found.add("longest")
    if lengths.count(max(lengths)) == 1:
        found.add("has-longest")
    if right_answer_echoed(question, answers, right, PLAIN):
        found.add("echo")
    return found


def main():
    listing = "--list" in sys.argv
    if listing:
        sys.argv.remove("--list")
    per_class = collections.defaultdict(collections.Counter)
    lines = collections.defaultdict(list)
    for number_, fields in read_questions(bank_path()):
        cls = fields[0]
        found = cues(fields)
        per_class[cls]["questions"] += 1
        per_class[cls].update(found)
        for cue in found & {"numeric-middle", "longest", "echo"}:
            lines[cue].append((cls, number_, fields))
    print("class  numeric: edge/all (chance 1/2)   longest: right/has one (chance 1/4)   echo")
    for cls in sorted(per_class):
        c = per_class[cls]
        numeric = c["numeric-edge"] + c["numeric-middle"]
        edge_share = f"{100 * c['numeric-edge'] / numeric:3.0f} %" if numeric else "  - "
        long_share = f"{100 * c['longest'] / c['has-longest']:3.0f} %" if c["has-longest"] else "  - "
        print(f"  {cls}    {c['numeric-edge']:3}/{numeric:<3} {edge_share}"
              f"                  {c['longest']:3}/{c['has-longest']:<3} {long_share}"
              f"                      {c['echo']:3}")
    if listing:
        for cue, found in sorted(lines.items()):
            for cls, number_, fields in found:
                print(f"{cue}: line {number_} ({cls}) {fields[1]} | " + " | ".join(fields[2:6]) + f" | {fields[6]}")


main()
