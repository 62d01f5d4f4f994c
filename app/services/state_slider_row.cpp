#include "services/state_slider_row.h"

namespace talmora {

SliderRowDef stateSliderRow(const char* key, FieldRange range, int divisions, Int (GlobalState::*get)() const,
                            void (GlobalState::*set)(Int), int sliderWidth) {
  return {key,
          static_cast<double>(range.low),
          static_cast<double>(range.high),
          divisions,
          [get] { return (GlobalState::instance().*get)(); },
          [set](Int v) { (GlobalState::instance().*set)(v); },
          sliderWidth};
}

}  // namespace talmora
