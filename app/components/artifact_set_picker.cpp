#include "components/artifact_set_picker.h"

#include <QVBoxLayout>

#include "calc/global_state.h"
#include "catalogue/enums.h"
#include "platform/translator.h"
#include "services/catalogue_access.h"
#include "widgets/image_view.h"

namespace talmora {

QString artifactSetIconPath(const std::string& key) {
  const auto icon = artifactSetIcon(key);
  return icon ? qstr(*icon) : QString();
}

QString artifactSetName(const std::string& key) {
  const auto set = enumFromName<ArtifactSet>(key);
  return set ? translate(qstr(info(*set).setName)) : QString();
}

ArtifactSetPicker::ArtifactSetPicker(QWidget* anchor, const std::string& picker,
                                     std::function<void(const std::string&)> onPick)
    : PickerDialog(anchor,
                   picker == "A" ? translate("Select Artifact 2-Set A:") : translate("Select Artifact 2-Set B:")),
      onPick_(std::move(onPick)) {
  setObjectName(picker == "A" ? "artifactSetPickerA" : "artifactSetPickerB");
  const GlobalState& gs = GlobalState::instance();
  const std::string& current = picker == "A" ? gs.artifactSetA() : gs.artifactSetB();
  for (ArtifactSet set : allValues<ArtifactSet>()) {
    const std::string key(name(set));
    const QString setName = artifactSetName(key);
    auto* opt = new PickerOption(artifactSetIconPath(key), setName, QSize(100, 100), optionsLayout()->parentWidget());
    opt->image()->setNameTile(setName, rarityColor(5));
    opt->setCurrent(key == current);
    opt->setProperty("optionId", QString::fromStdString(key));
    opt->setMinimumWidth(400);
    connect(opt, &PickerOption::clicked, this, [this, key] { choose(key); });
    optionsLayout()->addWidget(opt);
    keys_.push_back(key);
    options_.push_back(opt);
  }
}

PickerOption* ArtifactSetPicker::option(int index) const {
  return index >= 0 && index < static_cast<int>(options_.size()) ? options_[static_cast<std::size_t>(index)] : nullptr;
}

void ArtifactSetPicker::choose(const std::string& key) {
  if (isClosing()) return;
  if (onPick_) onPick_(key);
  closeDialog();
}

}  // namespace talmora
