#pragma once

#include <QSize>
#include <QString>

#include "widgets/tappable.h"

class QLabel;

namespace talmora {

class ImageView;

// A card with a picture and a text that acts as one option of a picker.
class PickerOption : public Tappable {
  Q_OBJECT
public:
  PickerOption(const QString& imagePath, const QString& text, QSize imageSize, QWidget* parent = nullptr);

  QString text() const;
  // Marks the option that is the current choice.
  void setCurrent(bool current);
  bool isCurrent() const { return current_; }
  ImageView* image() const { return image_; }

protected:
  void lookChanged() override;

private:
  ImageView* image_;
  QLabel* label_;
  bool current_ = false;
};

}  // namespace talmora
