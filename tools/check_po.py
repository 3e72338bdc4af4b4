#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a language's PO file against the template of the game's words.

Fails, naming the key (the entry's msgctxt), when the PO file
  - has no entry for a key of the template, or one for a different English text (the English
    changed: merge the template in with msgmerge and translate again),
  - leaves an entry untranslated (empty msgstr) or marks it fuzzy,
  - changes how many "{}" a text has (fill() puts the values in their place, in order),
  - has an entry for a key the template does not have.
Prints OK otherwise.

Usage: tools/check_po.py [po/quizladder.pot] PO..."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unquote(s, where):
    """The text of a PO string, quotes included in `s`."""
    if len(s) < 2 or s[0] != '"' or s[-1] != '"':
        raise ValueError(f"{where}: not a quoted string: {s}")
    body, out, i = s[1:-1], [], 0
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body) and body[i + 1] in _ESCAPES:
            out.append(_ESCAPES[body[i + 1]])
            i += 2
        elif c == "\\":
            raise ValueError(f"{where}: unknown escape in {s}")
        else:
            out.append(c)
            i += 1
    return "".join(out)


def entries(path):
    """The entries of a PO file, obsolete ones (#~) left out: a dict for each with msgctxt,
    msgid, msgstr (the first form's, for a plural entry), fuzzy and line."""
    out, cur, field = [], None, None

    def finish():
        if cur is not None and "msgid" in cur:
            out.append(cur)

    for number, raw in enumerate(pathlib.Path(path).read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        where = f"{path}:{number}"
        if not line:
            continue
        if line.startswith("#"):
            if cur is not None and field is not None:
                finish()
                cur, field = None, None
            if cur is None:
                cur = {"msgctxt": None, "fuzzy": False, "line": number}
            if line.startswith("#,") and "fuzzy" in [f.strip() for f in line[2:].split(",")]:
                cur["fuzzy"] = True
            continue
        m = re.match(r"(msgctxt|msgid_plural|msgid|msgstr(?:\[(\d+)\])?)\s+(\".*\")$", line)
        if m:
            keyword = m.group(1)
            if keyword in ("msgctxt", "msgid") and cur is not None and field is not None and field.startswith("msgstr"):
                finish()
                cur = None
            if cur is None:
                cur = {"msgctxt": None, "fuzzy": False, "line": number}
            if keyword.startswith("msgstr["):
                keyword = "msgstr" if m.group(2) == "0" else keyword
            field = keyword
            cur[field] = unquote(m.group(3), where)
        elif line.startswith('"') and field is not None:
            cur[field] += unquote(line, where)
        else:
            raise ValueError(f"{where}: cannot read: {raw}")
    finish()
    return out


def problems(template_path, po_path):
    """What is wrong with the PO file, one line each, by key."""
    found = []
    translated = {}
    for e in entries(po_path):
        if e["msgid"] == "" and e["msgctxt"] is None:
            continue  # the header
        translated.setdefault(e["msgctxt"], e)
    wanted = [e for e in entries(template_path) if not (e["msgid"] == "" and e["msgctxt"] is None)]
    for t in wanted:
        key = t["msgctxt"]
        e = translated.get(key)
        if e is None:
            found.append(f"{key}: no translation")
        elif e["msgid"] != t["msgid"]:
            found.append(f"{key}: translates {e['msgid']!r}, the template has {t['msgid']!r}")
        elif e.get("msgstr", "") == "":
            found.append(f"{key}: empty translation")
        elif e["fuzzy"]:
            found.append(f"{key}: fuzzy translation")
        elif e["msgstr"].count("{}") != t["msgid"].count("{}"):
            found.append(f"{key}: {e['msgstr'].count('{}')} \"{{}}\" where the English has "
                         f"{t['msgid'].count('{}')}")
    keys = {t["msgctxt"] for t in wanted}
    for key in translated:
        if key not in keys:
            found.append(f"{key}: not a key of the template")
    return found


def main(argv):
    args = argv[1:]
    if not args or args[0] in ("-h", "--help"):
        print(__doc__)
        return 0 if args else 2
    template = ROOT / "po" / "quizladder.pot"
    if args[0].endswith(".pot"):
        template, args = pathlib.Path(args[0]), args[1:]
    failed = False
    for po in args:
        try:
            found = problems(template, po)
        except (OSError, ValueError) as e:
            found = [str(e)]
        for p in found:
            print(f"{po}: {p}")
        failed = failed or bool(found)
    if failed:
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
