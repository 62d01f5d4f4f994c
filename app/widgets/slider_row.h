#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QString;
class QWidget;

namespace talmora {

class StopSlider;

// One row of a panel's slider table: the label key, the stops, how the row reads
// and writes its whole number, and the slider's width.
struct SliderRowDef {
  const char* key;  // translation key of the label
  double min;
  double max;
  int divisions;
  std::function<std::int64_t()> read;
  std::function<void(std::int64_t)> write;
  int sliderWidth = 0;  // fixed or minimum width (see SliderRowLook); 0 for none
};

// How a panel shows its rows.
struct SliderRowLook {
  int textPx = 20;
  bool selectable = true;        // the label can be marked with the mouse
  bool valueInText = true;       // "Key: value"; else the key alone
  int textWidth = 0;             // fixed label width; 0 sizes it to its text
  bool fixedSliderWidth = true;  // else the slider width is a minimum
};

// A label and a stop slider showing one number; the panel places the two. Each
// stop the user reaches shows and writes the whole number at or below it.
class SliderRow {
public:
  SliderRow(SliderRowDef def, const SliderRowLook& look, QWidget* parent);

  QLabel* text() const { return text_; }
  StopSlider* slider() const { return slider_; }

  // Names the label `<prefix>Text` and the slider `<prefix>Slider`.
  void setObjectNames(const QString& prefix);
  // The label in the interface language and the slider at the number read; false when
  // neither the number nor the tables changed since the last call (the label is kept).
  bool refresh();

private:
  struct Shown {
    std::int64_t value;
    std::uint64_t tables;  // Translator::tablesStamp()
  };

  SliderRowDef def_;
  std::optional<Shown> shown_;
  bool valueInText_;
  QLabel* text_;
  StopSlider* slider_;
};

}  // namespace talmora
