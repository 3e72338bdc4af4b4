#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the gettext template (POT) of the game's words from the English word table.

One entry per row of src/platform/words_en.cpp, in the table's order: msgctxt is the row's key,
msgid its English text. The translator comments come from src/platform/words.h: the group the
id stands in ("// --- ..."), the id's own comment when it has one, and for a text with "{}" a
note of how many there are (fill() puts the values in their place in order).

Usage: tools/words_pot.py [OUTPUT.pot]   (stdout without OUTPUT)"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "src" / "platform" / "words_en.cpp"
IDS = ROOT / "src" / "platform" / "words.h"

HEADER = """\
# Quiz Ladder: the game's words, the template every language's PO file is made from.
# Made by tools/words_pot.py from src/platform/words_en.cpp; do not edit by hand.
# This file is distributed under the same licence as Quiz Ladder.
# SPDX-License-Identifier: GPL-3.0-or-later
#
#, fuzzy
msgid ""
msgstr ""
"Project-Id-Version: Quiz Ladder\\n"
"Report-Msgid-Bugs-To: \\n"
"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n"
"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n"
"Language-Team: LANGUAGE <LL@li.org>\\n"
"Language: \\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"""

_SIMPLE_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "'": "'", "\\": "\\", "?": "?", "0": "\0"}


def unescape_cpp(body):
    """The text of a C++ string literal's body (between the quotes)."""
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e in "uU":
            n = 4 if e == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + n], 16)))
            i += 2 + n
        elif e == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        elif e in _SIMPLE_ESCAPES:
            out.append(_SIMPLE_ESCAPES[e])
            i += 2
        else:
            raise ValueError(f"unknown escape \\{e} in {body!r}")
    return "".join(out)


_LITERAL = r'"(?:[^"\\\n]|\\.)*"'
_ROW = re.compile(r"\{\s*Word::(\w+)\s*,\s*(" + _LITERAL + r")\s*,\s*((?:" + _LITERAL + r"\s*)+)\}")


def table_rows(source):
    """(id, key, text) for each row of the table, in order."""
    rows = []
    for m in _ROW.finditer(source):
        key = unescape_cpp(m.group(2)[1:-1])
        text = "".join(unescape_cpp(lit[1:-1]) for lit in re.findall(_LITERAL, m.group(3)))
        rows.append((m.group(1), key, text))
    return rows


def id_comments(header):
    """For each id of `enum class Word`: (its group, its own comment), either may be empty. An
    id's comment is the one after it on its line, and comment lines right above it."""
    body = re.search(r"enum class Word\s*\{(.*?)\n\};", header, re.S).group(1)
    out, group, above = {}, "", []
    for line in body.splitlines():
        line = line.strip()
        if not line:
            above = []
        elif line.startswith("// ---"):
            group, above = line[len("// ---"):].strip(), []
        elif line.startswith("//"):
            above.append(line[2:].strip())
        else:
            m = re.match(r"(\w+)\s*(?:=[^,]*)?,?\s*(?://\s*(.*))?$", line)
            if not m:
                continue
            own = " ".join(above + ([m.group(2).strip()] if m.group(2) else []))
            out[m.group(1)] = (group, own)
            above = []
    return out


def po_string(text):
    """A PO string in quotes, broken after each newline as gettext's tools do."""
    escaped = (text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
               .replace("\r", "\\r"))
    parts = escaped.split("\n")
    pieces = [p + "\\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    if len(pieces) <= 1:
        return '"' + (pieces[0] if pieces else "") + '"'
    return '""\n' + "\n".join('"' + p + '"' for p in pieces)


def template(source, header):
    comments = id_comments(header)
    rows = table_rows(source)
    if not rows:
        raise SystemExit(f"no rows found in {TABLE}")
    entries = [HEADER]
    for word, key, text in rows:
        group, own = comments.get(word, ("", ""))
        lines = []
        if group:
            lines.append(f"#. {group[0].upper()}{group[1:]}")
        if own:
            lines.append(f"#. {own[0].upper()}{own[1:]}")
        holes = text.count("{}")
        if holes:
            lines.append(f"#. {holes} \"{{}}\": each is filled in with a value, in order; keep "
                         f"{'it' if holes == 1 else 'all ' + str(holes) + ', in the same order'}.")
        lines.append(f"msgctxt {po_string(key)}")
        lines.append(f"msgid {po_string(text)}")
        lines.append('msgstr ""')
        entries.append("\n".join(lines) + "\n")
    return "\n".join(entries)


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1] in ("-h", "--help")):
        print(__doc__)
        return 0 if len(argv) == 2 else 2
    text = template(TABLE.read_text(encoding="utf-8"), IDS.read_text(encoding="utf-8"))
    if len(argv) == 2:
        pathlib.Path(argv[1]).write_text(text, encoding="utf-8")
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
