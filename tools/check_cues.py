#!/usr/bin/env python3
"""Cues a player can answer by without knowing: figures per class, and the questions behind them.

  order:    a question whose four answers are all numbers (digits, number words such as "Six",
            years, amounts with a unit, odds, pictures of an amount) shows them in counting order,
            smallest first. A list out of order marks the answer someone moved: this is a fault,
            and the script fails on it.
  numeric:  of the number lists, how often the right one is the smallest or the largest (chance:
            half), for all of them and for the lists in number words. Right answers always in the
            middle let a player drop the two extremes.
  longest:  how often the right answer is the single longest answer, among the questions that have
            one (chance: a quarter).
  echo:     the right answer is the only answer sharing a word with its question.
  pairs:    two questions with the same four answers, or with the same right answer: the one asked
            first may tell the other.

Apart from a list out of order, the figures and pairs are for a person to judge.
Usage: tools/check_cues.py [data/questions.txt] [--list]"""
import collections
import itertools
import re
import sys

from question_lines import bank_path, read_questions, right_answer_echoed, shown_text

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
UNITS = "zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen " \
        "fifteen sixteen seventeen eighteen nineteen".split()
TENS = "twenty thirty forty fifty sixty seventy eighty ninety".split()
WORD_VALUES = {w: i for i, w in enumerate(UNITS)} | {w: 20 + 10 * i for i, w in enumerate(TENS)}


def number_in_words(text):
    """The value of a number written in words ("Seven", "Twenty-one", "Two hundred"), or None."""
    words = re.split(r"[- ]", text.lower())
    total, current = 0, None
    for word in words:
        if word in WORD_VALUES:
            current = (current or 0) + WORD_VALUES[word]
        elif word in ("hundred", "thousand") and current is not None:
            current *= 100 if word == "hundred" else 1000
            if word == "thousand":
                total, current = total + current, 0
        elif word == "and" and current is not None:
            continue
        else:
            return None
    return None if current is None else total + current


def number(answer):
    """(the amount an answer stands for, whether it is written in words), or None when the answer
    is no number: a plain number, a number in words with a unit or not, odds or a picture of an
    amount."""
    text = answer.strip()
    if m := ODDS.match(text):
        return int(m[1]) / int(m[2]), False
    if m := NUMBER.match(text):
        return float(m[1].replace(",", "")), False
    if m := PICTURE_AMOUNT.match(text):
        if m[1]:
            return int(m[1]), False
        if m[2]:
            return int(m[2]) / int(m[3]), False
        return int(m[4]) * 60 + int(m[5]), False
    if (value := number_in_words(text)) is not None:
        return value, True
    # A unit after the number in words: "Nine metres", "Two years".
    head, _, _ = text.rpartition(" ")
    if head and (value := number_in_words(head)) is not None:
        return value, True
    return None


def cues(fields):
    """The cues of one question: a set of "numeric-edge" or "numeric-middle" (with "in-words" when
    the numbers are words and "out-of-order" when they are not shown smallest first), "longest",
    "has-longest" and "echo"."""
    question, answers, right = fields[1], fields[2:6], int(fields[6]) - 1
    found = set()
    numbers = [number(a) for a in answers]
    if all(n is not None for n in numbers):
        values = [n[0] for n in numbers]
        edge = values[right] in (min(values), max(values))
        found.add("numeric-edge" if edge else "numeric-middle")
        if any(n[1] for n in numbers):
            found.add("in-words")
        if values != sorted(values):
            found.add("out-of-order")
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


def plain(answer):
    """An answer as a player compares it: case, spaces and a leading article do not count, and a
    number is its value ("Six", "6" and "@die-6" are one answer)."""
    if (n := number(answer)) is not None and not answer.startswith("@clock"):
        return f"{n[0]:g}"
    words = shown_text(answer).lower().split()
    if words and words[0] in ("a", "an", "the"):
        words = words[1:]
    return " ".join(words)


def telling_number(answer):
    """False for a small whole number (0 to 24): such counts recur in many questions by nature
    and tell nothing when two right answers share one."""
    n = number(answer)
    return n is None or n[0] != int(n[0]) or not 0 <= n[0] <= 24 or answer.startswith("@clock")


def pairs(questions):
    """(kind, first, second) for each two questions that share their four answers with the same
    right one ("twin"), their four answers with another right one ("options", not counted for
    lists of numbers) or their right answer ("answer", not counted for small whole numbers)."""
    found = []
    for (line_a, a), (line_b, b) in itertools.combinations(questions, 2):
        right_a, right_b = a[1 + int(a[6])], b[1 + int(b[6])]
        same_right = plain(right_a) == plain(right_b)
        if {plain(x) for x in a[2:6]} == {plain(x) for x in b[2:6]}:
            if same_right:
                found.append(("twin", (line_a, a), (line_b, b)))
            elif not all(number(x) for x in a[2:6]):
                found.append(("options", (line_a, a), (line_b, b)))
        elif same_right and telling_number(right_a):
            found.append(("answer", (line_a, a), (line_b, b)))
    return found


def share(count, total):
    return f"{count:3}/{total:<3} {100 * count / total:3.0f} %" if total else f"{count:3}/{total:<3}   - "


def shown(cls, line, fields):
    return f"line {line} ({cls}) {fields[1]} | " + " | ".join(fields[2:6]) + f" | {fields[6]}"


def main():
    listing = "--list" in sys.argv
    if listing:
        sys.argv.remove("--list")
    per_class = collections.defaultdict(collections.Counter)
    lines = collections.defaultdict(list)
    questions = read_questions(bank_path())
    for line, fields in questions:
        cls = fields[0]
        found = cues(fields)
        per_class[cls]["questions"] += 1
        per_class[cls].update(found)
        if "in-words" in found:
            per_class[cls]["words-edge" if "numeric-edge" in found else "words-middle"] += 1
        for cue in found & {"numeric-middle", "numeric-edge", "longest", "echo", "out-of-order"}:
            lines[cue].append((cls, line, fields))
    print("class  out of order   numeric: edge/all (chance 1/2)   in words: edge/all"
          "   longest: right/has one (chance 1/4)   echo")
    for cls in sorted(per_class):
        c = per_class[cls]
        numeric = c["numeric-edge"] + c["numeric-middle"]
        words = c["words-edge"] + c["words-middle"]
        print(f"  {cls}    {c['out-of-order']:3}/{numeric:<3}      {share(c['numeric-edge'], numeric)}"
              f"                  {share(c['words-edge'], words)}"
              f"       {share(c['longest'], c['has-longest'])}                      {c['echo']:3}")
    found_pairs = pairs(questions)
    same = collections.Counter(kind for kind, _, _ in found_pairs)
    print(f"pairs: {same['twin']} with the same four answers and right answer, {same['options']} with the same"
          f" four answers, {same['answer']} with the same right answer")
    for (cls, line, fields) in lines["out-of-order"]:
        print("out of order: " + shown(cls, line, fields))
    if listing:
        for cue, found in sorted(lines.items()):
            if cue != "out-of-order":
                for cls, line, fields in found:
                    print(f"{cue}: " + shown(cls, line, fields))
        for kind, (line_a, a), (line_b, b) in found_pairs:
            what = {"twin": "the same four answers and right answer", "options": "the same four answers",
                    "answer": f"the right answer {a[1 + int(a[6])]!r}"}[kind]
            print(f"pair: lines {line_a} and {line_b} share {what}: {a[1]} / {b[1]}")
    return 1 if lines["out-of-order"] else 0


sys.exit(main())
