#!/usr/bin/env python3
"""Lists the texts the program shows through its translation tables and reports the
ones missing from langs/en.json, zh.json or ja.json.

Texts are found in:
  * core/lines/**/*.cpp, core/options/**/*.cpp: key("...") and tr("...") pieces of
    the damage-line and option-control labels,
    literal arguments of helpers that pass a parameter to key()/tr(), the
    "<n>-Hit Damage" runs built from a number, and the panel titles;
  * app/**/*.cpp|h: translate("...") and tr("..."), literal arguments of helpers that
    pass a parameter to translate(), the returns of functions whose result is
    translated, named constants and arrays of texts passed to translate;
  * the catalogue descriptors the app translates (artifact slots, attributes, sets);
  * the reasons a build record is refused (BuildRecordError), which the app translates;
  * the chip messages of assets/bufflist.json.

Usage:
  python3 tools/extract_texts.py            # every key, one a line (escaped as JSON)
  python3 tools/extract_texts.py --missing  # keys missing from a table, per table
  python3 tools/extract_texts.py --check    # as --missing; exit 1 when any is missing,
                                            # the tables' keys differ, or a zh or ja text
                                            # is still the English one
Standard library only.
"""

import argparse
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LANGS = ("en", "zh", "ja")
HIT_RUN = range(1, 7)  # hit1Ratio .. hit6Ratio

RECORD_REASON = r'throw\s+BuildRecordError\([^;]*?,\s*"((?:[^"\\]|\\.)+)"'

# Texts the app translates out of catalogue descriptor tables: (file, pattern, suffix).
DESCRIPTOR_TEXTS = [
    # ArtifactTypeInfo {name, slot, label, ...}: shown as "<label>:"
    ("core/catalogue/enums.cpp", r'\{"\w+",\s*\d+,\s*"([^"]+)",\s*"images/', ":"),
    # ArtifactAttrInfo {name, label, isPercent, ...}
    ("core/catalogue/enums.cpp", r'\{"\w+",\s*"([^"]+)",\s*(?:true|false),', ""),
    # ArtifactSetInfo {name, setName}
    ("core/catalogue/enums.cpp", r'\{"\w+",\s*"((?!images/)(?:[^"\\]|\\.)+)"\},', ""),
    # panel titles of the skill damage model
    ("core/lines/skill_damage.cpp", r'PanelModel\s+\w+\{PanelKind::\w+,\s*"([^"]+)"', ""),
    # stat card titles: StatCard card{"key", "Title", ...}
    ("core/lines/stat_cards/basic.cpp", r'StatCard card\{"\w+",\s*"([^"]+)"', ""),
    ("core/lines/stat_cards/crit.cpp", r'StatCard card\{"\w+",\s*"([^"]+)"', ""),
    ("core/lines/stat_cards/damage_bonus.cpp", r'StatCard card\{"\w+",\s*"([^"]+)"', ""),
    ("core/lines/stat_cards/reaction.cpp", r'StatCard card\{"\w+",\s*"([^"]+)"', ""),
    # reaction section headlines: {"key", "Title", V(bonus), ...}
    ("core/lines/stat_cards/reaction.cpp", r'\{"\w+",\s*"([^"]+)",\s*V\(\w+\),', ""),
    # labels of the enemy resistance row: {"Physical", Colour{...
    ("core/lines/enemy_panel.cpp", r'\{"([^"]+)",\s*Colour\{', ""),
    # rows of the character panel: {"Lv", 1, 90, ...}
    ("app/components/character_panel.cpp", r'\{"([^"]+)",\s*\d+,\s*\d+,\s*\d+,\s*&GlobalState::', ""),
    # ElementTypeInfo {name, elementKey, icon, ...} and WeaponTypeInfo {name, key, icon}: the wiki's words
    ("core/catalogue/enums.cpp", r'\{"\w+",\s*"(\w+)",\s*"images/[^"]*",\s*swatches::', ""),
    ("core/catalogue/enums.cpp", r'\{"\w+",\s*"(\w+)",\s*"images/weapon/', ""),
    # wiki stat rows {label, percent, &field, ...} and the missing-data line
    ("core/wiki/wiki_detail.cpp", r'\{"([^"]+)",\s*(?:true|false),\s*&[CW]::', ""),
    ("core/wiki/wiki_detail.h", r'kNoData = "([^"]+)"', ""),
    # tab titles of the outside-sites page: {"Title", AppSettings::kSite...
    ("app/pages/website_page.cpp", r'\{"([^"]+)",\s*AppSettings::kSite', ""),
    # why a build record is refused: throw BuildRecordError(key, "reason", {args})
    ("core/record/build_apply.cpp", RECORD_REASON, ""),
    ("app/services/startup_services.cpp", RECORD_REASON, ""),
]

# Keys looked up by name rather than by their English wording.
NAMED_KEYS = ["title"]

# Names shown as they are in every language.
KEPT_AS_WRITTEN = {"Talmora", "Vozaz Azed"}
# Texts a language writes as English does.
SAME_AS_ENGLISH = {"ja": {"HP"}}

STRING = r'(?:u8|u|L)?"(?:[^"\\\n]|\\.)*"'
WRAPPERS = r'(?:QStringLiteral|QString::fromUtf8|QString::fromLatin1|QLatin1String|QLatin1StringView|tr)'


def unescape(body):
    """The text of a C++ string literal's body."""
    out, i = [], 0
    simple = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0", "?": "?"}
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        n = body[i + 1]
        if n in "uU":
            width = 4 if n == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + width], 16)))
            i += 2 + width
        elif n == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        else:
            out.append(simple.get(n, n))
            i += 2
    return "".join(out)


def strip_comments(src):
    """The source with comments blanked, string literals kept."""
    out, i, n = [], 0, len(src)
    while i < n:
        if src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif src[i] == '"':
            m = re.compile(r'"(?:[^"\\\n]|\\.)*"').match(src, i)
            end = m.end() if m else i + 1
            out.append(src[i:end])
            i = end
        elif src[i] == "'":
            m = re.compile(r"'(?:[^'\\\n]|\\.)*'").match(src, i)
            end = m.end() if m else i + 1
            out.append(src[i:end])
            i = end
        else:
            out.append(src[i])
            i += 1
    return "".join(out)


def literal_text(expr):
    """The text of an expression made only of adjacent string literals, optionally
    wrapped in QStringLiteral(...) and the like; None for anything else."""
    expr = expr.strip()
    m = re.fullmatch(WRAPPERS + r"\s*\((.*)\)", expr, re.S)
    if m:
        expr = m.group(1).strip()
    parts = re.findall(STRING, expr)
    if not parts or re.sub(STRING, "", expr).strip():
        return None
    return "".join(unescape(p[p.index('"') + 1:-1]) for p in parts)


def matching(src, i, open_ch, close_ch):
    """Index just past the bracket that closes the one at src[i]."""
    depth, n = 0, len(src)
    while i < n:
        c = src[i]
        if c == '"':
            m = re.compile(r'"(?:[^"\\\n]|\\.)*"').match(src, i)
            i = m.end() if m else i + 1
            continue
        if c == open_ch:
            depth += 1
        elif c == close_ch:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return n


def split_args(s):
    """Top-level comma-separated pieces of an argument list."""
    args, depth, cur, i = [], 0, [], 0
    while i < len(s):
        c = s[i]
        if c == '"':
            m = re.compile(r'"(?:[^"\\\n]|\\.)*"').match(s, i)
            end = m.end() if m else i + 1
            cur.append(s[i:end])
            i = end
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "<" and re.match(r"<\s*[\w:]+\s*(?:,\s*\d+\s*)?>", s[i:]):
            m = re.match(r"<\s*[\w:]+\s*(?:,\s*\d+\s*)?>", s[i:])
            cur.append(m.group(0))
            i += len(m.group(0))
            continue
        if c == "," and depth == 0:
            args.append("".join(cur))
            cur = []
        else:
            cur.append(c)
        i += 1
    if "".join(cur).strip():
        args.append("".join(cur))
    return args


def call_args(src, name):
    """Argument lists of every call of `name` in src."""
    for m in re.finditer(r"(?<![\w.>:])" + re.escape(name) + r"\s*\(", src):
        start = m.end() - 1
        end = matching(src, start, "(", ")")
        yield split_args(src[start + 1:end - 1])


DEF_FUNC = re.compile(r"(?<![\w.])(?:\w+::)*(\w+)\s*\(((?:[^()]|\([^()]*\))*)\)\s*(?:const\s*)?(?:->\s*[\w:<>]+\s*)?\{")
DEF_LAMBDA = re.compile(r"\b(\w+)\s*=\s*\[[^\]]*\]\s*\(([^()]*)\)\s*(?:mutable\s*)?(?:->\s*[\w:<>]+\s*)?\{")
KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof"}


def definitions(src):
    """(name, parameter names, body) of the functions and named lambdas in src."""
    for rx in (DEF_FUNC, DEF_LAMBDA):
        for m in rx.finditer(src):
            name = m.group(1)
            if name in KEYWORDS:
                continue
            params = []
            for p in split_args(m.group(2)):
                p = p.split("=")[0].strip()
                pm = re.search(r"(\w+)\s*(?:\[\s*\])?$", p)
                params.append(pm.group(1) if pm else "")
            body_start = m.end() - 1
            yield name, params, src[body_start:matching(src, body_start, "{", "}")]


class Extractor:
    def __init__(self, root):
        self.root = root
        self.keys = {}  # key -> first place found

    def add(self, text, where):
        if text is not None and text.strip():
            self.keys.setdefault(text, where)

    def constants(self, src):
        """Named constants and arrays of literals: name -> texts."""
        out = {}
        for m in re.finditer(r"\b(\w+)(?:\[\s*\d*\s*\])?\s*=\s*((?:" + STRING + r"\s*)+);", src):
            out[m.group(1)] = [literal_text(m.group(2))]
        for m in re.finditer(r"\b(\w+)(?:\[\s*\d*\s*\])?\s*=\s*\{((?:\s*" + STRING + r"\s*,?)+)\}", src):
            out[m.group(1)] = [unescape(p[p.index('"') + 1:-1]) for p in re.findall(STRING, m.group(2))]
        return out

    def texts_of(self, expr, consts):
        """Texts an argument expression stands for: a literal, or a named constant."""
        t = literal_text(expr)
        if t is not None:
            return [t]
        m = re.fullmatch(r"\s*(\w+)\s*(?:\[[^\]]*\])?\s*", expr)
        if m and m.group(1) in consts:
            return consts[m.group(1)]
        return []

    def scan(self, files, callers):
        sources = {f: strip_comments(f.read_text(encoding="utf-8")) for f in files}
        call = r"(?<![\w.>:])(?:" + "|".join(callers) + r")\s*\("
        forwarders = {}  # name -> set of parameter indexes passed to a caller
        returners = set()  # functions whose results are translated
        for f, src in sources.items():
            rel = f.relative_to(self.root).as_posix()
            consts = self.constants(src)
            for m in re.finditer(call, src):
                start = m.end() - 1
                inner = src[start + 1:matching(src, start, "(", ")") - 1]
                for t in self.texts_of(inner, consts):
                    self.add(t, rel)
                # f(...) translated as a whole: collect the function's returns
                rm = re.fullmatch(r"\s*(?:qstr\()?\s*(\w+)\s*\(.*\)\s*\)?\s*", inner, re.S)
                if rm:
                    returners.add(rm.group(1))
                # "<n>-Hit Damage" built from a number
                hm = re.search(r"to_string\(\s*\w+\s*\)\s*\+\s*\"(-[^\"]+)\"", inner)
                if hm:
                    for n in HIT_RUN:
                        self.add(f"{n}{hm.group(1)}", rel)
            for hm in re.finditer(r"(?:const\s+)?std::string\s+(\w+)\s*=\s*std::to_string\(\s*\w+\s*\)\s*\+\s*\"([^\"]+)\"", src):
                if re.search(call.replace(r"\s*\(", r"\s*\(\s*") + re.escape(hm.group(1)) + r"\b", src):
                    for n in HIT_RUN:
                        self.add(f"{n}{hm.group(2)}", rel)
            for name, params, body in definitions(src):
                for i, p in enumerate(params):
                    if p and re.search(call + r"\s*(?:qstr\(\s*)?(?:QString::fromUtf8\(\s*|QString::fromLatin1\(\s*)?" + p + r"\b(?!\s*[.(\[])", body):
                        forwarders.setdefault(name, set()).add(i)
        for f, src in sources.items():
            rel = f.relative_to(self.root).as_posix()
            consts = self.constants(src)
            for name, indexes in forwarders.items():
                for args in call_args(src, name):
                    for i in indexes:
                        if i < len(args):
                            for t in self.texts_of(args[i], consts):
                                self.add(t, rel)
            for name, params, body in definitions(src):
                if name in returners:
                    for m in re.finditer(r"\breturn\s+((?:" + STRING + r"\s*)+);", body):
                        self.add(literal_text(m.group(1)), rel)

    def descriptors(self):
        for rel, pattern, suffix in DESCRIPTOR_TEXTS:
            path = self.root / rel
            if not path.exists():
                continue
            src = strip_comments(path.read_text(encoding="utf-8"))
            for m in re.finditer(pattern, src):
                self.add(unescape(m.group(1)) + suffix, rel)

    def buff_messages(self):
        """Chip labels of the buff list, shown through the tables."""
        path = self.root / "assets/bufflist.json"
        if path.exists():
            with open(path, encoding="utf-8") as fh:
                for buff in json.load(fh).get("data", []):
                    self.add((buff.get("displayParams") or {}).get("message"), "assets/bufflist.json")

    def run(self):
        for k in NAMED_KEYS:
            self.add(k, "named key")
        self.scan(sorted(p for d in ("core/lines", "core/options") for p in (self.root / d).rglob("*.cpp")),
                  ["key", "tr"])
        app = self.root / "app"
        self.scan(sorted(p for p in app.rglob("*") if p.suffix in (".cpp", ".h")), ["translate", "tr"])
        self.descriptors()
        self.buff_messages()
        return self.keys


def load_tables(root):
    tables = {}
    for lang in LANGS:
        with open(root / "langs" / f"{lang}.json", encoding="utf-8") as fh:
            tables[lang] = json.load(fh)
    return tables


def untranslated(keys, tables, lang):
    """Keys whose text in `lang` is the English one, letters and all, other than kept names."""
    english, table = tables["en"], tables[lang]
    kept = KEPT_AS_WRITTEN | SAME_AS_ENGLISH.get(lang, set())
    return [k for k in keys if k in table and k in english and table[k] == english[k]
            and re.search(r"[A-Za-z]", english[k]) and english[k] not in kept]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", type=Path, default=ROOT, help="repository root")
    mode = ap.add_mutually_exclusive_group()
    mode.add_argument("--missing", action="store_true", help="list keys missing from a table")
    mode.add_argument("--check", action="store_true", help="as --missing; exit 1 on any gap")
    ap.add_argument("--where", action="store_true", help="show the file each key was found in")
    args = ap.parse_args()

    keys = Extractor(args.root).run()
    if not (args.missing or args.check):
        for k, where in keys.items():
            print(json.dumps(k, ensure_ascii=False) + (f"\t{where}" if args.where else ""))
        return 0

    tables = load_tables(args.root)
    gaps = 0
    for lang in LANGS:
        missing = [k for k in keys if not tables[lang].get(k, "").strip()]
        gaps += len(missing)
        print(f"{lang}.json: {len(tables[lang])} keys, {len(missing)} missing")
        for k in missing:
            print("  " + json.dumps(k, ensure_ascii=False) + (f"\t{keys[k]}" if args.where else ""))
    reference = set(tables["en"])
    for lang in LANGS[1:]:
        if set(tables[lang]) != reference:
            gaps += 1
            print(f"{lang}.json keys differ from en.json: "
                  f"{len(reference - set(tables[lang]))} absent, {len(set(tables[lang]) - reference)} extra")
    for lang in LANGS[1:]:
        same = untranslated(keys, tables, lang)
        gaps += len(same)
        if same:
            print(f"{lang}.json: {len(same)} texts still in English")
            for k in same:
                print("  " + json.dumps(k, ensure_ascii=False) + (f"\t{keys[k]}" if args.where else ""))
    return 1 if args.check and gaps else 0


if __name__ == "__main__":
    sys.exit(main())
