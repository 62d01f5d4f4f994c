#include "services/state_slider_row.h"

namespace talmora {

SliderRowDef stateSliderRow(const char* key, double min, double max, int divisions, Int (GlobalState::*get)() const,
                            void (GlobalState::*set)(Int), int sliderWidth) {
  return {key,
          min,
          max,
          divisions,
          [get] { return (GlobalState::instance().*get)(); },
          [set](Int v) { (GlobalState::instance().*set)(v); },
          sliderWidth};
}

}  // namespace talmora
