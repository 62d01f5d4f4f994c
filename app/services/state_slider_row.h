#pragma once

#include "calc/global_state.h"
#include "widgets/slider_row.h"

namespace talmora {

// A slider row bound to a whole-number field of the state: it shows the field and
// writes it through its setter, which notifies. The range is the field's (stateRange).
SliderRowDef stateSliderRow(const char* key, FieldRange range, int divisions, Int (GlobalState::*get)() const,
                            void (GlobalState::*set)(Int), int sliderWidth = 0);

}  // namespace talmora
