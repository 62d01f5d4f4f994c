/*
 * Maps set keys to icon paths and translated names, and fills a KeyedPicker with one option per
 * ArtifactSet in enumeration order, marking the side's current set. Title, object name and current
 * set all follow whether picker is "A"; any other value is treated as B.
 */
#include "components/artifact_set_picker.h"

#include "calc/global_state.h"
#include "catalogue/enums.h"
#include "platform/translator.h"
#include "services/catalogue_access.h"

namespace talmora {

QString artifactSetIconPath(const std::string& key) {
  const auto icon = artifactSetIcon(key);
  // An empty path when the catalogue has no icon for the key.
  return icon ? qstr(*icon) : QString();
}

QString artifactSetName(const std::string& key) {
  const auto set = enumFromName<ArtifactSet>(key);
  // A key that names no ArtifactSet gives an empty name.
  return set ? translate(qstr(info(*set).setName)) : QString();
}

ArtifactSetPicker::ArtifactSetPicker(QWidget* anchor, const std::string& picker,
                                     std::function<void(const std::string&)> onPick)
    : KeyedPicker(anchor, picker == "A" ? translate("Select Artifact 2-Set A:") : translate("Select Artifact 2-Set B:"),
                  std::move(onPick)) {
  setObjectName(picker == "A" ? "artifactSetPickerA" : "artifactSetPickerB");
  const GlobalState& gs = GlobalState::instance();
  const std::string& current = picker == "A" ? gs.artifactSetA() : gs.artifactSetB();
  for (ArtifactSet set : allValues<ArtifactSet>()) {
    const std::string key(name(set));
    const QString setName = artifactSetName(key);
    // The translated name is passed twice, and the last argument marks the set this side holds
    // now.
    addOption(key, artifactSetIconPath(key), setName, QSize(100, 100), setName, rarityColor(5), key == current);
  }
}

}  // namespace talmora
