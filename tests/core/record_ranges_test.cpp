// The ranges of the build record's values agree with the options panel's controls that
// write them: a field's digits and a drop-down's items stay within the value's range.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "options/actions.h"
#include "options/options_panel.h"
#include "record/build_record.h"

namespace talmora {
namespace {

// Declared ahead so that this overload and the vector overload can call each other for nested
// groups.
void collect(const options::Node& node, std::vector<options::Control>& out);

void collect(const std::vector<options::Node>& nodes, std::vector<options::Control>& out) {
  for (const options::Node& n : nodes) collect(n, out);
}

void collect(const options::Node& node, std::vector<options::Control>& out) {
  // A node's variant holds a Control or a Group. Controls are copied out depth first and groups
  // recurse into their items, so every control in a section ends up in one flat list.
  if (const auto* c = std::get_if<options::Control>(&node.v)) out.push_back(*c);
  if (const auto* g = std::get_if<options::Group>(&node.v)) collect(g->items, out);
}

TEST(RecordRanges, ControlsWriteOnlyValuesWithinTheRecordRanges) {
  std::map<std::string, const RecordValue*> record;
  // Indexes the record by key so that each control's target name can be looked up; if a key
  // appears twice, the last one wins.
  for (const RecordValue& rv : recordValues()) record[std::string(rv.key)] = &rv;

  std::vector<options::Control> controls;
  for (const options::Section& s : options::optionsPanelSections()) collect(s.body, controls);

  std::set<std::string_view> checked;
  for (const options::Control& c : controls) {
    const auto it = record.find(std::string(c.target.name));
    // Controls whose target is not a record value are skipped and are not marked as checked.
    if (it == record.end()) continue;
    const RecordValue& rv = *it->second;
    SCOPED_TRACE(rv.key);
    switch (c.kind) {
      case options::Kind::intField:
        EXPECT_EQ(rv.low, 0.0);
        // A field of maxDigits digits holds 0 up to 10^maxDigits - 1, so 3 digits gives 999, and
        // the record's high must equal that exactly.
        EXPECT_EQ(rv.high, std::pow(10.0, c.maxDigits) - 1);
        checked.insert(rv.key);
        break;
      case options::Kind::decimalField:
        EXPECT_EQ(rv.low, 0.0);
        // A decimal field's high must reach at least its largest integer part with two decimals,
        // so 4 digits gives 9999.99.
        EXPECT_GE(rv.high, std::pow(10.0, options::kDecimalIntegerDigits) - 0.01);
        checked.insert(rv.key);
        break;
      case options::Kind::dropDown:
        EXPECT_GE(static_cast<double>(c.first), rv.low);
        EXPECT_LE(static_cast<double>(c.last), rv.high);
        checked.insert(rv.key);
        break;
      default: break;
    }
  }
  // Every manual value and custom multiplier has its field.
  for (const RecordValue& rv : recordValues()) {
    // Only the three kinds above fill checked, so a manual value or custom multiplier written by
    // no such control fails here.
    if (rv.field == RecordField::manual || rv.field == RecordField::customMultiplier) {
      EXPECT_TRUE(checked.contains(rv.key)) << rv.key;
    }
  }
}

}  // namespace
}  // namespace talmora
