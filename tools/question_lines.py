"""The questions of a question file (data/questions.txt) and their words, for the bank's check scripts."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
NUMBER_WORDS = {w: str(i) for i, w in enumerate(
    "zero one two three four five six seven eight nine ten eleven twelve".split())}
# Word endings cut before words are compared, longest first: "volcanic" meets "volcano".
ENDINGS = ("ations", "ation", "ings", "ing", "ians", "ian", "ical", "ic", "ies", "es", "ed", "al", "s", "y", "o")


def bank_path():
    """The file named on the command line, or the game's own question file."""
    return pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "data" / "questions.txt"


def read_questions(path):
    """(line number, fields) of each well-formed question line: seven fields, a right answer of 1
    to 4 (check_questions.py reports the others)."""
    out = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("|")
        if len(fields) == 7 and fields[6] in ("1", "2", "3", "4"):
            out.append((number, fields))
    return out


def shown_text(answer):
    """What an answer says to the player: a picture's name as words ("@flag-ivory-coast" is
    "flag ivory coast", "@die-4" is "die 4"), a text as it stands."""
    return answer[1:].replace("-", " ") if answer.startswith("@") else answer


def stem(word):
    """A word cut to its stem: number words as digits, a few endings off, at most six letters."""
    word = NUMBER_WORDS.get(word, word)
    if word.isdigit():
        return word
    for ending in ENDINGS:
        if word.endswith(ending) and len(word) - len(ending) >= 4:
            word = word[: -len(ending)]
            break
    return word[:6]


def stems(text, skip=frozenset()):
    """The stems of a text's words of three letters or more that are not in skip. A word is a run
    of letters and digits, accented letters too ("ação" is one word)."""
    return {stem(w) for w in re.findall(r"[^\W_]+", shown_text(text).lower()) if len(w) >= 3 and w not in skip}


def right_answer_echoed(question, answers, right, skip=frozenset()):
    """True when the right answer is the only answer sharing a word stem with its question."""
    asked = stems(question, skip)
    sharing = [i for i, a in enumerate(answers) if stems(a, skip) & asked]
    return sharing == [right]
