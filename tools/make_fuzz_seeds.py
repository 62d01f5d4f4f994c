#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets (fuzz/corpus/<target>/)."""
import json
import os
import random
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def asset(path):
    with open(os.path.join(ROOT, "assets", path), "rb") as f:
        return f.read()


def main():
    rng = random.Random(7)
    # Build application: a selector byte below 96 reads the rest as record text.
    write("build_application", "empty_object", b"\x00{}")
    write("build_application", "not_json", b"\x00hello")
    write("build_application", "character", b'\x00{"currentcharacter":"10000037","level":80}')
    for i in range(4):
        write("build_application", f"mutations_{i}", bytes([200]) + bytes(rng.randrange(256) for _ in range(96)))
    # Showcase answers.
    avatar = {
        "avatarId": 10000002,
        "propMap": {"4001": {"val": "81"}},
        "talentIdList": [1, 2, 3],
        "skillLevelMap": {"10024": 9, "10018": 8, "10019": 7, "10013": 6},
        "equipList": [
            {"itemId": 11509, "weapon": {"level": 81, "affixMap": {"111509": 2}}},
            {"itemId": 1, "flat": {"equipType": "EQUIP_BRACER", "icon": "UI_RelicIcon_14001_4",
                                   "reliquaryMainstat": {"mainPropId": "FIGHT_PROP_HP"},
                                   "reliquarySubstats": [{"appendPropId": "FIGHT_PROP_CRITICAL", "statValue": 3.9}]}},
            {"itemId": 2, "flat": {"equipType": "EQUIP_DRESS", "icon": "UI_RelicIcon_15020_4",
                                   "reliquaryMainstat": {"mainPropId": "FIGHT_PROP_HEAL_ADD"},
                                   "reliquarySubstats": [{"appendPropId": "FIGHT_PROP_ATTACK_PERCENT", "statValue": 5.8}]}},
        ],
    }
    write("showcase", "answer", json.dumps({"playerInfo": {"nickname": "x"},
                                            "avatarInfoList": [avatar, {"avatarId": 10000005,
                                                                        "propMap": {"4001": {"val": "90"}},
                                                                        "skillLevelMap": {"1": 1, "2": 2, "3": 3}}]}))
    write("showcase", "private", '{"avatarInfoList":"private"}')
    write("showcase", "no_level", json.dumps({"avatarInfoList": [{"avatarId": 10000037, "skillLevelMap": {}}]}))
    # Catalogue records: a selector byte, then the record.
    write("catalogue", "character", b"\x00" + asset("character/10000037.json"))
    write("catalogue", "weapon", b"\x01" + asset("weapon/15502.json"))
    write("catalogue", "artifact", b"\x02" + asset("artifact/10001.json"))
    # Engine: mutations of the default record, then switch flips.
    for i in range(4):
        write("engine", f"state_{i}", bytes(rng.randrange(256) for _ in range(128)))
    # Number texts: a double, then the decimals.
    for name, value, decimals in [("tie", 9.995, 2), ("half", 0.25, 1), ("large", 1e21, 3),
                                  ("tiny", 5e-324, 20), ("whole", 100.0, 0)]:
        write("number_texts", name, struct.pack("<d", value) + bytes([decimals]))


if __name__ == "__main__":
    main()
