/*
 * Builds a slider row for a whole-number state field: the field's range gives its bounds, and each
 * read or write calls the field's member pointers on GlobalState.
 */
#include "services/state_slider_row.h"

namespace talmora {

SliderRowDef stateSliderRow(const char* key, const IntField& field, int divisions, int sliderWidth) {
  return {key,
          static_cast<double>(field.range.low),
          static_cast<double>(field.range.high),
          divisions,
          [get = field.get] { return (GlobalState::instance().*get)(); },
          [set = field.set](Int v) { (GlobalState::instance().*set)(v); },
          sliderWidth};
}

}  // namespace talmora
