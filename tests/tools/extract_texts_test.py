#!/usr/bin/env python3
"""The text check of tools/extract_texts.py over small source trees."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOL = Path(__file__).resolve().parents[2] / "tools" / "extract_texts.py"

SOURCE = """
void Panel::retranslate() {
  title_->setText(translate("Open the gate"));
  brand_->setText(translate("Talmora"));
  hp_->setText(translate("HP"));
}
"""

# The build record reader's reasons, which the app shows through the tables.
RECORD_SOURCE = """
void readGate(const json& v, const std::string& key) {
  if (v.is_null()) throw BuildRecordError(key, "is missing");
  if (!v.is_number())
    throw BuildRecordError(std::string(kGateKey),
                           "is out of range (%1 to %2)", {"1", "9"});
}
"""

COMPLETE = {
    "en": {"title": "Gate keeper", "Open the gate": "Open the gate", "Talmora": "Talmora", "HP": "HP",
           "is missing": "is missing", "is out of range (%1 to %2)": "is out of range (%1 to %2)"},
    "zh": {"title": "守门人", "Open the gate": "打开大门", "Talmora": "Talmora", "HP": "生命值",
           "is missing": "缺失", "is out of range (%1 to %2)": "超出范围（%1 至 %2）"},
    "ja": {"title": "門番", "Open the gate": "門を開ける", "Talmora": "Talmora", "HP": "HP",
           "is missing": "がありません", "is out of range (%1 to %2)": "が範囲外です（%1～%2）"},
}


def with_text(lang, key, text):
    tables = json.loads(json.dumps(COMPLETE))
    if text is None:
        del tables[lang][key]
    else:
        tables[lang][key] = text
    return tables


class CheckTest(unittest.TestCase):
    def run_check(self, tables):
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp)
            (root / "app").mkdir()
            (root / "app" / "panel.cpp").write_text(SOURCE, encoding="utf-8")
            (root / "core" / "record").mkdir(parents=True)
            (root / "core" / "record" / "build_apply.cpp").write_text(RECORD_SOURCE, encoding="utf-8")
            (root / "langs").mkdir()
            for lang, table in tables.items():
                (root / "langs" / f"{lang}.json").write_text(json.dumps(table, ensure_ascii=False), encoding="utf-8")
            run = subprocess.run([sys.executable, str(TOOL), "--root", str(root), "--check"],
                                 capture_output=True, text=True)
            return run.returncode, run.stdout

    def test_check(self):
        cases = [
            ("every text in every language", COMPLETE, 0),
            ("zh lacks a text", with_text("zh", "Open the gate", None), 1),
            ("ja lacks a text", with_text("ja", "Open the gate", None), 1),
            ("ja text left empty", with_text("ja", "Open the gate", " "), 1),
            ("zh text still the English one", with_text("zh", "Open the gate", "Open the gate"), 1),
            ("ja text still the English one", with_text("ja", "title", "Gate keeper"), 1),
            ("zh writes HP as English does only in ja", with_text("zh", "HP", "HP"), 1),
            ("ja lacks a record reason", with_text("ja", "is missing", None), 1),
            ("zh record reason still the English one", with_text("zh", "is out of range (%1 to %2)",
                                                                 "is out of range (%1 to %2)"), 1),
        ]
        for name, tables, expected in cases:
            with self.subTest(name):
                code, out = self.run_check(tables)
                self.assertEqual(code, expected, out)

    def test_reports_the_english_text_by_key(self):
        code, out = self.run_check(with_text("zh", "Open the gate", "Open the gate"))
        self.assertEqual(code, 1)
        self.assertIn('zh.json: 1 texts still in English\n  "Open the gate"', out)


if __name__ == "__main__":
    unittest.main()
