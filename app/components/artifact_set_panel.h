#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "widgets/picker_dialog.h"
#include "widgets/picker_option.h"
#include "widgets/tap_card.h"

class QLabel;

namespace talmora {

class ImageView;

// The icon path of a set key; "" when the key has none.
QString artifactSetIconPath(const std::string& key);
// The set's name in the interface language; "" for a key that names no set.
QString artifactSetName(const std::string& key);

// "Select Artifact 2-Set A:" (or B) with the 29 sets in order, each by its icon and
// translated name. Picking one calls onPick with its key, then closes the picker.
class ArtifactSetPicker : public PickerDialog {
  Q_OBJECT
public:
  ArtifactSetPicker(QWidget* anchor, const std::string& picker, std::function<void(const std::string&)> onPick);

  const std::vector<std::string>& keys() const { return keys_; }
  PickerOption* option(int index) const;
  void choose(const std::string& key);

private:
  std::vector<std::string> keys_;
  std::vector<PickerOption*> options_;
  std::function<void(const std::string&)> onPick_;
};

// The two set cards, set A on the left and set B on the right, each labelled
// "2 set"; a tap opens that side's picker.
class ArtifactSetRow : public QWidget {
  Q_OBJECT
public:
  explicit ArtifactSetRow(QWidget* parent = nullptr);

  ArtifactSetPicker* showPicker(const std::string& picker);
  ArtifactSetPicker* picker() const { return picker_; }
  void refresh();

  TapCard* card(int side) const { return cards_[side]; }
  ImageView* icon(int side) const { return icons_[side]; }
  QLabel* caption(int side) const { return captions_[side]; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  TapCard* cards_[2] = {};
  ImageView* icons_[2] = {};
  QLabel* captions_[2] = {};
  QPointer<ArtifactSetPicker> picker_;
  // The set keys and translation tables the cards last showed.
  struct Shown {
    std::string setA, setB;
    quint64 tables = 0;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> shown_;
};

}  // namespace talmora
