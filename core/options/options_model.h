#pragma once

// What the options panel shows, worked out from the control tables and the current
// state: sections of rows, columns, gaps, headings and controls, each control with
// its texts, selection and colours. Keys stay the same while a control keeps its place
// in its table, so a renderer can update its widgets in place. The renderer draws the
// model as it stands and computes nothing.

#include <string>
#include <variant>
#include <vector>

#include "expr/label.h"
#include "options/control.h"

namespace talmora::options {

struct ControlModel {
  std::string key;
  const Control* source = nullptr;  // the table row, for its handler
  Kind kind = Kind::infoChip;
  lines::LabelText label;
  lines::LabelText tooltip;  // empty parts: no tooltip
  bool hasTooltip = false;
  bool selected = false;  // chips and check boxes
  Colour selectedColour;
  Colour unselectedColour;
  // Fields: the edited value's name, its text at the field's start and the limit.
  std::string valueName;
  std::string initialText;
  int maxDigits = 0;
  double width = 0.0;
  // Drop-downs: items first..last and the current value; sliders: range and position.
  Int value = 0;
  Int first = 0, last = 0;
  double min = 0.0, max = 0.0, position = 0.0;
  int divisions = 0;
  lines::LabelText indicator;
  Colour activeColour, inactiveColour;
  double textGap = 10.0;  // drop-downs and sliders: after the row text

  bool operator==(const ControlModel&) const = default;
};

struct NodeModel;

struct GroupModel {
  std::string key;
  GroupKind kind = GroupKind::wrap;
  Align align = Align::start;
  double spacing = 10.0;
  double runSpacing = 10.0;
  double boxWidth = 0.0;
  std::vector<NodeModel> items;

  bool operator==(const GroupModel&) const = default;
};

struct GapModel {
  std::string key;
  double height = 0.0;
  double width = 0.0;

  bool operator==(const GapModel&) const = default;
};

struct HeadingModel {
  std::string key;
  lines::LabelText text;

  bool operator==(const HeadingModel&) const = default;
};

struct NodeModel {
  std::variant<ControlModel, GroupModel, GapModel, HeadingModel> v;
  const std::string& key() const;

  bool operator==(const NodeModel&) const = default;
};

struct SectionModel {
  std::string key;
  lines::LabelText title;
  bool initiallyOpen = true;
  bool reopens = false;
  std::vector<NodeModel> body;

  bool operator==(const SectionModel&) const = default;
};

struct OptionsModel {
  std::vector<SectionModel> sections;

  bool operator==(const OptionsModel&) const = default;

  const SectionModel* section(std::string_view key) const;
  // The control with a key anywhere in the model; nullptr when none shows.
  const ControlModel* control(std::string_view key) const;
  // Every shown control, in display order.
  std::vector<const ControlModel*> controls() const;
};

// The shown sections of a table against a context.
OptionsModel evaluateSections(const std::vector<Section>& sections, const lines::PanelContext& ctx);

// The model of one control (its shown-when is not tested).
ControlModel evaluateControl(const Control& c, const lines::PanelContext& ctx, std::string key);

}  // namespace talmora::options
