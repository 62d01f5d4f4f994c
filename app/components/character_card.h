#pragma once

#include <QString>

#include <string>

#include "widgets/tappable.h"

namespace talmora {

class ImageView;

// What a card of an imported avatar shows and imports into.
struct CardTarget {
  std::string imageId;   // the catalogue entry whose picture the card shows
  std::string targetId;  // the character the import writes: the avatar's id or "diy"
  bool operator==(const CardTarget&) const = default;
};

// Travellers show their hydro picture and import into the custom character; an
// unsupported character imports into the custom character; an id the catalogue
// lacks shows the custom character and imports into it.
CardTarget cardTargetFor(const std::string& avatarId);

// One imported character: its picture in a 100 by 100 rounded box with a shadow.
// A click emits tapped().
class CharacterCard : public Tappable {
  Q_OBJECT
public:
  CharacterCard(int index, const std::string& avatarId, QWidget* parent = nullptr);

  int index() const { return index_; }
  const CardTarget& target() const { return target_; }
  QString imagePath() const;

  QSize sizeHint() const override;

signals:
  void tapped(int index, const QString& targetId);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int index_;
  CardTarget target_;
  ImageView* image_;
};

}  // namespace talmora
