#!/usr/bin/env python3
"""Check the shipped catalogue: every file parses and has the keys the readers need.

Usage: tools/check_catalogue.py [--assets DIR]   (exit status 1 on any problem)
"""

import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_catalogue as gen  # noqa: E402

ELEMENTS = {"wind", "rock", "ice", "fire", "water", "electric", "grass", "physical", "diy"}
WEAPON_TYPES = {"sword", "catalyst", "claymore", "bow", "pole"}
BUFF_SOURCES = {"weapon", "artifact", "selfTalent", "selfConstellation", "otherCharacter", "custom"}
SLOT_WORDS = {"bracer", "necklace", "shoes", "ring", "dress"}
PLACEHOLDER = re.compile(r"\{param(\d+):(?:F(\d+))?(P?)(I?)\}")

BASE = [("id", str), ("ENname", str), ("CNname", str), ("JAname", str), ("imageurl", str)]
CHARACTER = BASE + [("imagelargeurl", str), ("element", str), ("weapon", str), ("rarity", int),
                    ("birthday", list), ("release", int), ("leveldata", list),
                    ("talentdata", list), ("constellation", list)]
TALENT = BASE + [("DescriptionEN", str), ("DescriptionCN", str), ("DescriptionJP", str),
                 ("cooldown", int), ("cost", int), ("type", str), ("ttype", str),
                 ("maxlevel", int), ("levelmultiplier", list)]
MULTIPLIER = [("level", int), ("DescriptionEN", list), ("DescriptionCN", list),
              ("DescriptionJP", list), ("params", list)]
CONSTELLATION = [("level", int), ("ENname", str), ("CNname", str), ("JAname", str),
                 ("imageurl", str), ("DescriptionEN", str), ("DescriptionCN", str),
                 ("DescriptionJP", str)]
WEAPON = BASE + [("type", str), ("rarity", int), ("leveldata", list), ("refinement", dict)]
REFINEMENT_DESC = [("id", str), ("name", str), ("upgrade", dict)]
ARTIFACT = BASE + [("level", list), ("skill", dict), ("suit", dict)]
SUIT_PROP = [("ENname", str), ("CNname", str), ("JAname", str), ("DescriptionEN", str),
             ("DescriptionCN", str), ("DescriptionJP", str), ("imageurl", str), ("maxLevel", int)]
# The calculator's own ascension tables (percent at levels 1, 10, ..., 90); the
# catalogue's rows must agree with them (the tables keep one decimal).
ASCENSION_TABLES = [
    ("hp_percent", ["10000070", "10000079", "10000082"],
     [0, 0, 0, 0, 0, 7.2, 14.4, 14.4, 21.6, 28.8], 0.05),
    ("defense_percent", ["10000034"], [0, 0, 0, 0, 0, 7.5, 15, 15, 22.5, 30], 0.05),
    ("critical", ["10000049", "10000057", "10000026", "10000058", "10000060", "10000075",
                  "10000084", "10000089"], [5, 5, 5, 5, 5, 9.8, 14.6, 14.6, 19.4, 24.2], 0.05),
    ("critical_hurt", ["10000037", "10000002", "10000046", "10000051", "10000066", "10000071",
                       "10000042", "10000087", "10000086"],
     [50, 50, 50, 50, 50, 59.6, 69.2, 69.2, 78.8, 88.4], 0.05),
    ("heal_add", ["10000003"], [0, 0, 0, 0, 0, 5.5, 11.1, 11.1, 16.6, 22.1], 0.05),
    ("water_add_hurt", ["10000033", "10000054"], [0, 0, 0, 0, 0, 7.2, 14.4, 14.4, 21.6, 28.8], 0.05),
    ("rock_add_hurt", ["10000030"], [0, 0, 0, 0, 0, 7.2, 14.4, 14.4, 21.6, 28.8], 0.05),
    ("grass_add_hurt", ["10000069", "10000078"], [0, 0, 0, 0, 0, 7.2, 14.4, 14.4, 21.6, 28.8], 0.05),
    ("element_mastery", ["10000023"], [0, 0, 0, 0, 0, 24, 48, 48, 72, 96], 0.5),
    ("element_mastery", ["10000073"], [0, 0, 0, 0, 0, 29, 58, 58, 86, 115], 0.5),
]

BUFF = [("id", str), ("belongTo", str), ("source", str), ("display", str),
        ("displayParams", dict), ("order", int)]


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []
        self.count = 0
        self.details = {}

    def fail(self, where, what):
        self.problems.append("%s: %s" % (where, what))

    def load(self, rel):
        path = os.path.join(self.root, rel)
        try:
            with open(path, encoding="utf-8") as f:
                obj = json.load(f)
        except (OSError, ValueError) as e:
            self.fail(rel, "unreadable: %s" % e)
            return None
        self.count += 1
        if not isinstance(obj, dict):
            self.fail(rel, "not a JSON object")
            return None
        return obj

    def record(self, where, obj, fields, required=True, extra=()):
        """Known keys in field order, with their JSON types; `extra` may follow."""
        if not isinstance(obj, dict):
            self.fail(where, "not an object")
            return False
        names = [k for k, _ in fields]
        known = [k for k in obj if k in names]
        if known != [k for k in names if k in obj]:
            self.fail(where, "keys out of order: %s" % known)
        for key in obj:
            if key not in names and key not in extra:
                self.fail(where, "unknown key %r" % key)
        for key, typ in fields:
            if key not in obj:
                if required and key != "birthday":
                    self.fail(where, "missing %r" % key)
                continue
            value = obj[key]
            ok = isinstance(value, typ) and not (typ is int and isinstance(value, bool))
            if typ is float:
                ok = isinstance(value, (int, float)) and not isinstance(value, bool)
            if not ok:
                self.fail(where, "%r is not %s" % (key, typ.__name__))
        return True

    def rows(self, where, rows, keys, levels):
        labels = []
        for i, row in enumerate(rows):
            w = "%s leveldata[%d]" % (where, i)
            if not isinstance(row, dict) or list(row) != keys:
                self.fail(w, "row keys differ from %s" % keys)
                continue
            if not isinstance(row["level"], str):
                self.fail(w, "level is not text")
            for k in keys[1:]:
                if not isinstance(row[k], float):
                    self.fail(w, "%s is not a double" % k)
            labels.append(row["level"])
        if labels and labels != levels[:len(labels)]:
            self.fail(where, "level labels %s" % labels)
        if len(labels) < 2:
            self.fail(where, "fewer than two level rows")
        return labels

    def talent(self, where, t):
        self.record(where, t, TALENT)
        mult = t.get("levelmultiplier", [])
        if t.get("maxlevel") != len(mult) or not mult:
            self.fail(where, "maxlevel %r for %d levels" % (t.get("maxlevel"), len(mult)))
        for i, m in enumerate(mult):
            w = "%s level %d" % (where, i + 1)
            self.record(w, m, MULTIPLIER)
            if m.get("level") != i + 1:
                self.fail(w, "level number %r" % m.get("level"))
            params = m.get("params", [])
            if not all(isinstance(p, float) for p in params):
                self.fail(w, "params are not doubles")
            lists = [m.get(k, []) for k in ("DescriptionEN", "DescriptionCN", "DescriptionJP")]
            if len({len(x) for x in lists}) != 1:
                self.fail(w, "row lists differ in length")
            for rows in lists:
                for text in rows:
                    if not isinstance(text, str) or "|" not in text:
                        self.fail(w, "row without '|': %r" % text)
                        continue
                    for ph in PLACEHOLDER.finditer(text):
                        n = int(ph.group(1))
                        if not 1 <= n <= len(params):
                            self.fail(w, "placeholder %s beyond params" % ph.group(0))
                        if ph.group(2) and int(ph.group(2)) > 20:
                            self.fail(w, "precision in %s" % ph.group(0))
                    if "{" in PLACEHOLDER.sub("", text):
                        self.fail(w, "unknown placeholder in %r" % text)

    def characters(self):
        lst = self.load("characterlist.json")
        if lst is None or not isinstance(lst.get("data"), list):
            self.fail("characterlist.json", "no data list")
            return
        supported = []
        orders = set()
        ids = []
        for i, e in enumerate(lst["data"]):
            w = "characterlist.json[%d]" % i
            self.record(w, e, CHARACTER, required=False, extra=("spoiler", "supported", "order"))
            if list(e)[-3:] != ["spoiler", "supported", "order"]:
                self.fail(w, "spoiler, supported, order not last")
            for key, typ in (("id", str), ("spoiler", bool), ("supported", bool), ("order", int)):
                if not isinstance(e.get(key), typ) or (typ is int and isinstance(e.get(key), bool)):
                    self.fail(w, "%s missing or not %s" % (key, typ.__name__))
            cid = e.get("id")
            ids.append(cid)
            if e.get("order") in orders:
                self.fail(w, "order repeats")
            orders.add(e.get("order"))
            if e.get("supported"):
                supported.append(cid)
            if e.get("element") not in ELEMENTS or e.get("weapon") not in WEAPON_TYPES:
                self.fail(w, "element or weapon word")
            d = self.load("character/%s.json" % cid)
            if d is None:
                continue
            dw = "character/%s.json" % cid
            self.details[cid] = d
            self.record(dw, d, CHARACTER)
            if d.get("id") != cid:
                self.fail(dw, "id differs")
            if self.rows(dw, d.get("leveldata", []), gen.CHARACTER_ROW_KEYS, gen.LEVELS) != gen.LEVELS:
                self.fail(dw, "lacks level rows")
            for row in d.get("leveldata", []):
                if isinstance(row, dict) and not row.get("charge_efficiency", 0) >= 1.0:
                    self.fail(dw, "charge_efficiency below the base 1.0")
            talents = d.get("talentdata", [])
            if len(talents) < 3:
                self.fail(dw, "fewer than three talents")
            if len({t.get("id") for t in talents}) != len(talents):
                self.fail(dw, "talent ids repeat")
            for j, t in enumerate(talents):
                self.talent("%s talent %d" % (dw, j + 1), t)
            cons = d.get("constellation", [])
            if len(cons) != 6:
                self.fail(dw, "%d constellations" % len(cons))
            for j, c in enumerate(cons):
                self.record("%s constellation %d" % (dw, j + 1), c, CONSTELLATION)
        for field, cids, values, tolerance in ASCENSION_TABLES:
            scale = 1 if field == "element_mastery" else 100
            for cid in cids:
                rows = self.details.get(cid, {}).get("leveldata", [])
                got = [r[field] * scale for r in rows if isinstance(r, dict)]
                if len(got) != len(values) or any(
                        abs(g - v) > tolerance + 1e-9 for g, v in zip(got, values)):
                    self.fail("character/%s.json" % cid, "%s differs from the ascension table: %s"
                              % (field, [round(g, 2) for g in got]))
        if sorted(supported) != sorted(gen.SUPPORTED_CHARACTERS):
            self.fail("characterlist.json", "supported ids differ")
        if len(set(ids)) != len(ids):
            self.fail("characterlist.json", "ids repeat")
        for cid in ("10000037", "10000005-hydro", "10000007-hydro"):
            if cid not in ids:
                self.fail("characterlist.json", "lacks %s" % cid)

    def weapons(self):
        lst = self.load("weaponlist.json")
        if lst is None or not isinstance(lst.get("data"), list):
            self.fail("weaponlist.json", "no data list")
            return
        ids = []
        for i, e in enumerate(lst["data"]):
            w = "weaponlist.json[%d]" % i
            self.record(w, e, WEAPON, required=False, extra=("spoiler",))
            if not isinstance(e.get("id"), str) or not isinstance(e.get("spoiler"), bool):
                self.fail(w, "id or spoiler")
            wid = e.get("id")
            ids.append(wid)
            if e.get("type") not in WEAPON_TYPES:
                self.fail(w, "type word")
            d = self.load("weapon/%s.json" % wid)
            if d is None:
                continue
            dw = "weapon/%s.json" % wid
            self.record(dw, d, WEAPON)
            if d.get("id") != wid:
                self.fail(dw, "id differs")
            # Every level the weapon can stand at: up to 90, or 70 for 1 and 2 star weapons.
            labels = self.rows(dw, d.get("leveldata", []), gen.WEAPON_ROW_KEYS, gen.WEAPON_LEVELS)
            last = "70" if d.get("rarity", 0) <= 2 else "90"
            if not labels or labels[-1] != last:
                self.fail(dw, "level rows end at %s, not %s" % (labels[-1:] or ["nothing"], last))
            ref = d.get("refinement", {})
            if d.get("rarity", 0) > 2:
                if list(ref) != ["en", "chs", "jp"]:
                    self.fail(dw, "refinement languages %s" % list(ref))
                for lang, desc in ref.items():
                    self.record("%s refinement %s" % (dw, lang), desc, REFINEMENT_DESC)
                    up = desc.get("upgrade", {}) if isinstance(desc, dict) else {}
                    if not all(isinstance(v, str) for v in up.values()) or not up:
                        self.fail(dw, "refinement texts of %s" % lang)
        missing = [w for w in gen.weapon_ids() if w not in ids]
        if missing:
            self.fail("weaponlist.json", "lacks %s" % missing)
        if len(set(ids)) != len(ids):
            self.fail("weaponlist.json", "ids repeat")

    def artifacts(self):
        lst = self.load("artifactlist.json")
        if lst is None or not isinstance(lst.get("data"), list):
            self.fail("artifactlist.json", "no data list")
            return
        for i, e in enumerate(lst["data"]):
            w = "artifactlist.json[%d]" % i
            self.record(w, e, ARTIFACT, required=False, extra=("spoiler",))
            if not isinstance(e.get("id"), str) or not isinstance(e.get("spoiler"), bool):
                self.fail(w, "id or spoiler")
            aid = e.get("id")
            d = self.load("artifact/%s.json" % aid)
            if d is None:
                continue
            dw = "artifact/%s.json" % aid
            self.record(dw, d, ARTIFACT)
            if d.get("id") != aid:
                self.fail(dw, "id differs")
            if not d.get("level") or not all(isinstance(x, int) for x in d["level"]):
                self.fail(dw, "level list")
            suit = d.get("suit", {})
            if not suit or not set(suit) <= SLOT_WORDS:
                self.fail(dw, "suit keys %s" % list(suit))
            for word, prop in suit.items():
                self.record("%s suit %s" % (dw, word), prop, SUIT_PROP)

    def buffs(self):
        lst = self.load("bufflist.json")
        if lst is None or not isinstance(lst.get("data"), list):
            self.fail("bufflist.json", "no data list")
            return
        ids = []
        for i, b in enumerate(lst["data"]):
            w = "bufflist.json[%d]" % i
            self.record(w, b, BUFF)
            if b.get("source") not in BUFF_SOURCES:
                self.fail(w, "source word")
            if b.get("display") == "staticFilterChip" and "message" not in b.get("displayParams", {}):
                self.fail(w, "chip without message")
            ids.append(b.get("id"))
        if "40001" not in ids:
            self.fail("bufflist.json", "lacks 40001")
        if len(set(ids)) != len(ids):
            self.fail("bufflist.json", "ids repeat")

    def extras(self):
        if not os.path.isfile(os.path.join(self.root, "LICENSE-figures")):
            self.fail("LICENSE-figures", "missing")
        for dirpath, _, names in os.walk(self.root):
            for name in names:
                if name.lower().endswith((".png", ".jpg", ".jpeg", ".webp", ".gif")):
                    self.fail(os.path.join(dirpath, name), "image file")


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=gen.DEFAULT_OUT)
    args = ap.parse_args(argv)
    c = Checker(args.assets)
    c.characters()
    c.weapons()
    c.artifacts()
    c.buffs()
    c.extras()
    for p in c.problems[:50]:
        print("problem: " + p)
    if c.problems:
        print("%d problems in %d files" % (len(c.problems), c.count))
        return 1
    print("catalogue ok: %d files" % c.count)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
