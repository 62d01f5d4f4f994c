#!/usr/bin/env python3
"""Generate the shipped catalogue (assets/*.json) from the reference figures.

Reads characters.json, weapons.json and artifacts.json of the reference pack and
writes the list files, one detail file per entry and the buff list. Standard
library only; the output is deterministic.

Usage: tools/gen_catalogue.py [--reference DIR] [--out DIR]
"""

import argparse
import json
import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
DEFAULT_REFERENCE = os.path.join(HERE, "reference")
DEFAULT_OUT = os.path.join(REPO, "assets")

# Characters the calculator computes, in the order of the character info table.
# The position is the list's sort order.
SUPPORTED_CHARACTERS = [
    "10000037", "10000049", "10000002", "10000052", "10000051", "10000046",
    "10000057", "10000026", "10000030", "10000058", "10000066", "10000025",
    "10000023", "10000060", "10000033", "10000054", "10000069", "10000070",
    "10000071", "10000073", "10000042", "10000031", "10000075", "10000078",
    "10000079", "10000082", "10000003", "10000034", "10000084", "10000087",
    "10000086", "10000089",
]
UNSUPPORTED_ORDER_BASE = 100

# Weapons the program refers to: the short-name table of old build records ...
WEAPONS_BY_SHORT_NAME = [
    "15502", "15501", "15410", "15408", "15407", "15503", "15401", "15406",
    "15405", "15403", "15402", "15409", "15413", "15304", "15302", "15303",
    "15305", "15509", "11509", "11502", "11414", "11408", "11409", "11505",
    "13509", "13502", "13415", "13501", "13405", "13505", "13401", "12503",
    "12510", "12502", "12412", "12407", "12409", "12411", "12504", "12501",
    "15507", "15414", "13303", "13407", "13504", "14509", "13301", "13409",
    "13403", "14504", "14502", "14501", "14402", "11510", "11403", "15508",
    "14302", "14506", "14406", "15511", "11511", "13511", "11302", "11503",
    "11407", "14511", "14301", "14403", "14416", "11405", "14512", "11512",
    "12511", "11401", "14505", "15512",
]
# ... the weapon picker ...
WEAPON_PICKER = [
    # bow
    "15502", "15501", "15509", "15511", "15406", "15405", "15507", "15508",
    "15414", "15402", "15409", "15503", "15401", "15403", "15304", "15512",
    # sword
    "11509", "11513", "11505", "11510", "11502", "11511", "11503", "11512",
    "11413", "11414", "11408", "11409", "11403", "11407", "11405", "11401",
    "11302",
    # claymore
    "12503", "12510", "12502", "12511", "12412", "12409", "12411", "12504",
    "12501", "12407",
    # pole
    "13509", "13502", "13415", "13501", "13505", "13511", "13405", "13401",
    "13504", "13407", "13303", "13409", "13403", "13301",
    # catalyst
    "14509", "14511", "14504", "14512", "14501", "14502", "14402", "14403",
    "14416", "14506", "14406", "14302", "14301", "14505", "14514", "14426",
    "14424", "14425",
]
# ... and the passives, default weapons and showcase examples.
WEAPONS_EXTRA = ["11413", "11513", "14424", "14425", "14426", "14513", "14514", "11501"]

ELEMENT_NAME = {
    "anemo": "wind", "geo": "rock", "cryo": "ice", "pyro": "fire",
    "hydro": "water", "electro": "electric", "dendro": "grass",
}
WEAPON_TYPE_NAME = {
    "sword": "sword", "claymore": "claymore", "polearm": "pole",
    "bow": "bow", "catalyst": "catalyst",
}
STAT_FIELD = {
    "FIGHT_PROP_HP_PERCENT": "hp_percent",
    "FIGHT_PROP_ATTACK_PERCENT": "attack_percent",
    "FIGHT_PROP_DEFENSE_PERCENT": "defense_percent",
    "FIGHT_PROP_CRITICAL": "critical",
    "FIGHT_PROP_CRITICAL_HURT": "critical_hurt",
    "FIGHT_PROP_CHARGE_EFFICIENCY": "charge_efficiency",
    "FIGHT_PROP_HEAL_ADD": "heal_add",
    "FIGHT_PROP_ELEMENT_MASTERY": "element_mastery",
    "FIGHT_PROP_PHYSICAL_ADD_HURT": "physical_add_hurt",
    "FIGHT_PROP_FIRE_ADD_HURT": "fire_add_hurt",
    "FIGHT_PROP_WATER_ADD_HURT": "water_add_hurt",
    "FIGHT_PROP_ELEC_ADD_HURT": "elec_add_hurt",
    "FIGHT_PROP_ICE_ADD_HURT": "ice_add_hurt",
    "FIGHT_PROP_WIND_ADD_HURT": "wind_add_hurt",
    "FIGHT_PROP_ROCK_ADD_HURT": "rock_add_hurt",
    "FIGHT_PROP_GRASS_ADD_HURT": "grass_add_hurt",
}
# Every character's base that the reference leaves out of its ascension value.
CHARACTER_STAT_BASE = {"charge_efficiency": 1.0, "critical": 0.05, "critical_hurt": 0.5}

CHARACTER_ROW_KEYS = [
    "level", "base_hp", "base_attack", "base_defense", "charge_efficiency",
    "element_mastery", "heal_add", "critical_hurt", "defense_percent", "critical",
    "attack_percent", "physical_add_hurt", "rock_add_hurt", "fire_add_hurt",
    "wind_add_hurt", "grass_add_hurt", "water_add_hurt", "ice_add_hurt",
    "elec_add_hurt", "hp_percent",
]
WEAPON_ROW_KEYS = [
    "level", "base_attack", "critical", "charge_efficiency", "element_mastery",
    "heal_add", "critical_hurt", "defense_percent", "attack_percent",
    "physical_add_hurt", "rock_add_hurt", "fire_add_hurt", "wind_add_hurt",
    "grass_add_hurt", "water_add_hurt", "ice_add_hurt", "elec_add_hurt",
    "hp_percent",
]
# Level rows, keyed by the level number. A level is taken before its
# ascension (reference label "80", not "80+"), as the calculator's ascension
# tables are: a level-80 character has the bonus of ascension phase 5. Set
# ASCENDED_ROWS to take the "20+" ... "80+" figures instead.
LEVELS = ["1", "10", "20", "30", "40", "50", "60", "70", "80", "90"]
# A weapon's level also stands between the tens: the level slider and the
# showcase import write 1, 5, 10, 15, ..., 85, 90. A level the reference does
# not carry for a weapon (1 and 2 star weapons end at 70) gets no row.
WEAPON_LEVELS = ["1"] + [str(n) for n in range(5, 91, 5)]
ASCENDED_ROWS = False
PIECE_SLOT_WORD = {
    "flower": "bracer", "plume": "necklace", "sands": "shoes",
    "goblet": "ring", "circlet": "dress",
}
REFINEMENT_LANGS = [("en", "en"), ("chs", "zh"), ("jp", "ja")]
TALENT_KINDS = ["normal", "skill", "burst", "sprint"]

BUFFS = [
    {
        "id": "40001",
        "belongTo": "10000037",
        "source": "selfConstellation",
        "display": "staticFilterChip",
        "displayParams": {"message": "Constellation1: Cryo RES -15%"},
        "order": 1,
    },
]


def clean(x):
    """A double without float noise from the additions below."""
    return float(round(float(x), 12))


def names(entity, name):
    entity["ENname"] = name["en"]
    entity["CNname"] = name["zh"]
    entity["JAname"] = name["ja"]


def base_entity(cid, name):
    e = {"id": cid}
    names(e, name)
    e["imageurl"] = ""
    return e


def level_label(levels, label):
    """The reference label whose figures stand for a catalogue level."""
    if ASCENDED_ROWS and label + "+" in levels:
        return label + "+"
    return label if label in levels else None


def character_rows(ref):
    rows = []
    field = STAT_FIELD[ref["ascensionStat"]]
    for label in LEVELS:
        src = level_label(ref["levels"], label)
        if src is None:
            continue
        v = ref["levels"][src]
        row = {k: 0.0 for k in CHARACTER_ROW_KEYS}
        row["level"] = label
        row["base_hp"] = clean(v["hp"])
        row["base_attack"] = clean(v["atk"])
        row["base_defense"] = clean(v["def"])
        for k, base in CHARACTER_STAT_BASE.items():
            row[k] = base
        row[field] = clean(row[field] + v["asc"])
        rows.append(row)
    return rows


def weapon_rows(ref):
    rows = []
    field = STAT_FIELD.get(ref["substat"]) if ref["substat"] else None
    for label in WEAPON_LEVELS:
        src = level_label(ref["levels"], label)
        if src is None:
            continue
        v = ref["levels"][src]
        row = {k: 0.0 for k in WEAPON_ROW_KEYS}
        row["level"] = label
        row["base_attack"] = clean(v["atk"])
        if field is not None and v["sub"] is not None:
            row[field] = clean(v["sub"])
        rows.append(row)
    return rows


def talent(cid, kind, ref):
    params = ref["params"]
    numbers = sorted(int(p[len("param"):]) for p in params)
    count = len(next(iter(params.values())))
    for rows in ref["labels"].values():
        for row in rows:
            for n in re.findall(r"\{param(\d+):", row):
                if int(n) not in numbers:
                    raise SystemExit("%s %s: row %r names a missing param" % (cid, kind, row))
    t = {"id": "%s-%s" % (cid, kind)}
    names(t, ref["name"])
    t["imageurl"] = ""
    t["DescriptionEN"] = ""
    t["DescriptionCN"] = ""
    t["DescriptionJP"] = ""
    t["cooldown"] = 0
    t["cost"] = 0
    t["type"] = ""
    t["ttype"] = ""
    t["maxlevel"] = count
    multipliers = []
    for i in range(count):
        # Placeholders address params by position (paramN is entry N-1); a
        # number the reference skips is never shown and holds 0.
        values = [0.0] * (numbers[-1] if numbers else 0)
        for n in numbers:
            values[n - 1] = float(params["param%d" % n][i])
        multipliers.append({
            "level": i + 1,
            "DescriptionEN": list(ref["labels"]["en"]),
            "DescriptionCN": list(ref["labels"]["zh"]),
            "DescriptionJP": list(ref["labels"]["ja"]),
            "params": values,
        })
    t["levelmultiplier"] = multipliers
    return t


def constellations(ref):
    out = []
    for n in range(1, 7):
        c = {"level": n}
        names(c, ref["c%d" % n])
        c["imageurl"] = ""
        c["DescriptionEN"] = ""
        c["DescriptionCN"] = ""
        c["DescriptionJP"] = ""
        out.append(c)
    return out


def character_head(cid, ref):
    e = base_entity(cid, ref["name"])
    e["imagelargeurl"] = ""
    e["element"] = ELEMENT_NAME[ref["element"]]
    e["weapon"] = WEAPON_TYPE_NAME[ref["weapon"]]
    e["rarity"] = ref["rarity"]
    e["release"] = 0
    return e


def character_detail(cid, ref):
    e = character_head(cid, ref)
    e["leveldata"] = character_rows(ref)
    e["talentdata"] = [talent(cid, k, ref["talents"][k])
                       for k in TALENT_KINDS if k in ref["talents"]]
    e["constellation"] = constellations(ref["constellations"])
    return e


def weapon_head(wid, ref):
    e = base_entity(wid, ref["name"])
    e["type"] = WEAPON_TYPE_NAME[ref["type"]]
    e["rarity"] = ref["rarity"]
    return e


def weapon_detail(wid, ref):
    e = weapon_head(wid, ref)
    e["leveldata"] = weapon_rows(ref)
    refinement = {}
    passive = ref["passive"]
    if passive is not None:
        # No passive texts ship; each rank's text lists the rank's figures.
        upgrade = {}
        for rank in range(1, 6):
            values = passive["values"].get("r%d" % rank)
            if values is not None:
                upgrade[str(rank - 1)] = ", ".join(values)
        for key, lang in REFINEMENT_LANGS:
            refinement[key] = {"id": "", "name": passive["name"][lang], "upgrade": dict(upgrade)}
    e["refinement"] = refinement
    return e


def artifact_head(aid, ref):
    e = base_entity(aid, ref["name"])
    e["level"] = list(ref["rarity"])
    return e


def artifact_detail(aid, ref):
    e = artifact_head(aid, ref)
    e["skill"] = {}
    suit = {}
    for slot, word in PIECE_SLOT_WORD.items():
        piece = ref["pieces"].get(slot)
        if piece is None:
            continue
        p = {}
        names(p, piece)
        p["DescriptionEN"] = ""
        p["DescriptionCN"] = ""
        p["DescriptionJP"] = ""
        p["imageurl"] = ""
        p["maxLevel"] = 0
        suit[word] = p
    e["suit"] = suit
    return e


def weapon_ids():
    ids = []
    for wid in WEAPONS_BY_SHORT_NAME + WEAPON_PICKER + WEAPONS_EXTRA:
        if wid not in ids:
            ids.append(wid)
    return sorted(ids)


def build(reference):
    def load(name):
        with open(os.path.join(reference, name), encoding="utf-8") as f:
            return json.load(f)

    chars = load("characters.json")
    weapons = load("weapons.json")
    sets = load("artifacts.json")

    missing = [c for c in SUPPORTED_CHARACTERS if c not in chars]
    missing += [w for w in weapon_ids() if w not in weapons]
    if missing:
        raise SystemExit("reference lacks: " + ", ".join(missing))

    files = {}
    char_list = []
    unsupported = 0
    for cid, ref in chars.items():
        supported = cid in SUPPORTED_CHARACTERS
        if supported:
            order = SUPPORTED_CHARACTERS.index(cid)
        else:
            order = UNSUPPORTED_ORDER_BASE + unsupported
            unsupported += 1
        entry = character_head(cid, ref)
        entry["spoiler"] = False
        entry["supported"] = supported
        entry["order"] = order
        char_list.append(entry)
        files["character/%s.json" % cid] = character_detail(cid, ref)
    files["characterlist.json"] = {"data": char_list}

    weapon_list = []
    for wid in weapon_ids():
        entry = weapon_head(wid, weapons[wid])
        entry["spoiler"] = False
        weapon_list.append(entry)
        files["weapon/%s.json" % wid] = weapon_detail(wid, weapons[wid])
    files["weaponlist.json"] = {"data": weapon_list}

    set_list = []
    for aid, ref in sets.items():
        entry = artifact_head(aid, ref)
        entry["spoiler"] = False
        set_list.append(entry)
        files["artifact/%s.json" % aid] = artifact_detail(aid, ref)
    files["artifactlist.json"] = {"data": set_list}

    files["bufflist.json"] = {"data": BUFFS}
    return files


def dumps(obj, indent=0):
    """JSON text, one line per flat object or list, nested ones indented."""
    if not isinstance(obj, (dict, list)):
        return json.dumps(obj, ensure_ascii=False)
    values = obj.values() if isinstance(obj, dict) else obj
    if not any(isinstance(v, (dict, list)) and v for v in values):
        return json.dumps(obj, ensure_ascii=False)
    pad = " " * (indent + 1)
    if isinstance(obj, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k, ensure_ascii=False), dumps(v, indent + 1))
                 for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 1) for v in obj]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(files, reference, out):
    for sub in ("character", "weapon", "artifact"):
        d = os.path.join(out, sub)
        if os.path.isdir(d):
            for name in os.listdir(d):
                if name.endswith(".json"):
                    os.remove(os.path.join(d, name))
        os.makedirs(d, exist_ok=True)
    for rel, obj in sorted(files.items()):
        with open(os.path.join(out, rel), "w", encoding="utf-8", newline="\n") as f:
            f.write(dumps(obj) + "\n")
    shutil.copyfile(os.path.join(reference, "LICENSE-figures"),
                    os.path.join(out, "LICENSE-figures"))


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--reference", default=DEFAULT_REFERENCE)
    ap.add_argument("--out", default=DEFAULT_OUT)
    args = ap.parse_args(argv)
    files = build(args.reference)
    os.makedirs(args.out, exist_ok=True)
    write(files, args.reference, args.out)
    print("wrote %d files to %s" % (len(files) + 1, args.out))
    sys.path.insert(0, HERE)
    import check_catalogue
    return check_catalogue.main(["--assets", args.out])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
