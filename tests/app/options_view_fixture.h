#pragma once

// Finding the options renderer's widgets by what they show.

#include <QString>

#include "widgets/chip.h"
#include "widgets/options_view.h"

namespace talmora::optionstest {

// The first shown chip whose text starts with `prefix`; nullptr when none does.
inline Chip* chipOf(OptionsView* view, const QString& prefix) {
  for (Chip* c : view->chips())
    if (c->look().text.startsWith(prefix)) return c;
  return nullptr;
}

}  // namespace talmora::optionstest
