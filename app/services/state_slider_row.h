#pragma once

#include "calc/global_state.h"
#include "widgets/slider_row.h"

namespace talmora {

// A slider row bound to a whole-number field of the state (stateField): it shows the
// field and writes it through its setter, which notifies; its range is the field's.
SliderRowDef stateSliderRow(const char* key, const IntField& field, int divisions, int sliderWidth = 0);

}  // namespace talmora
