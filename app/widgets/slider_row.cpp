/*
 * Builds the label and stop slider of one SliderRow and keeps them in step with the number its
 * definition reads and writes. The constructor styles both and wires the slider so that each move
 * truncates, shows and writes the whole number. refresh reads the number back and sets the label
 * text again only when the number or the translation tables have changed.
 */
#include "widgets/slider_row.h"

#include <QLabel>

#include <utility>

#include "platform/translator.h"
#include "text/trunc_int.h"
#include "widgets/stop_slider.h"
#include "widgets/paint/text_label.h"
#include "widgets/paint/text_style.h"

namespace talmora {

SliderRow::SliderRow(SliderRowDef def, const SliderRowLook& look, QWidget* parent)
    : def_(std::move(def)), valueInText_(look.valueInText) {
  text_ = new TextLabel(parent);
  QFont f = text_->font();
  f.setPixelSize(look.textPx);
  text_->setFont(f);
  text_->setStyleSheet("color: black; background: transparent;");
  if (look.selectable) makeSelectable(text_);
  if (look.textWidth > 0) text_->setFixedWidth(look.textWidth);
  slider_ = new StopSlider(def_.min, def_.max, def_.divisions, parent);
  if (def_.sliderWidth > 0) {
    if (look.fixedSliderWidth)
      slider_->setFixedWidth(def_.sliderWidth);
    else
      slider_->setMinimumWidth(def_.sliderWidth);
  }
  StopSlider* s = slider_;
  // The lambda captures the slider pointer and its own copy of write, so it uses no member of the
  // row.
  QObject::connect(slider_, &StopSlider::valueChanged, slider_, [s, write = def_.write](double v) {
    // For example, a stop at 3.7 shows and writes 3.
    const std::int64_t value = truncInt(v, Infinite::zero);
    s->setValueLabel(QString::number(value));
    write(value);
  });
}

void SliderRow::setObjectNames(const QString& prefix) {
  text_->setObjectName(prefix + "Text");
  slider_->setObjectName(prefix + "Slider");
}

bool SliderRow::refresh() {
  const std::int64_t value = def_.read();
  const QString number = QString::number(value);
  slider_->setValue(static_cast<double>(value));
  slider_->setValueLabel(number);
  // The label is set again only for a new number or new tables.
  const quint64 stamp = Translator::tablesStamp();
  // The slider is set on every call above; only the label text is skipped when both the value and
  // the tables stamp match what was last shown.
  if (shown_ && shown_->value == value && shown_->tables == stamp) return false;
  shown_ = Shown{value, stamp};
  text_->setText(valueInText_ ? translate(def_.key) + ": " + number : translate(def_.key));
  return true;
}

}  // namespace talmora
