#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "widgets/picker_dialog.h"
#include "widgets/picker_option.h"

namespace talmora {

// The icon path of a set key; "" when the key has none.
QString artifactSetIconPath(const std::string& key);
// The set's name in the interface language; "" for a key that names no set.
QString artifactSetName(const std::string& key);

// "Select Artifact 2-Set A:" (or B) with the 29 sets in order, each by its icon and
// translated name. Picking one calls onPick with its key, then closes the picker.
class ArtifactSetPicker : public KeyedPicker {
  Q_OBJECT
public:
  ArtifactSetPicker(QWidget* anchor, const std::string& picker, std::function<void(const std::string&)> onPick);
};

}  // namespace talmora
