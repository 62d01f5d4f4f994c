#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

#include "components/artifact_set_picker.h"
#include "widgets/tap_card.h"

class QLabel;

namespace talmora {

class ImageView;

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
