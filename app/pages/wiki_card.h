#pragma once

// The card of a talent or a constellation: image, name, description, a label
// box over the top-left corner and, for a talent with levels, the level row and
// the multiplier box joined under it.

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

#include "wiki/wiki_detail.h"

class QLabel;
class QVBoxLayout;

namespace talmora {

class GradientBox;
class ImageView;
class LevelRow;

struct CardSpec {
  QString label;      // "Talents1", "Constellation3"
  QString imagePath;  // on the image host
  QString name;
  QString description;  // hidden when empty
  int maxLevel = 0;     // 0: no levels
};

class WikiCard : public QWidget {
  Q_OBJECT
public:
  WikiCard(const CardSpec& spec, const QColor& pageColor, const QColor& elementColor, QWidget* parent = nullptr);

  // Replaces the label, name and description (after a language switch).
  void setTexts(const CardSpec& spec);
  // Shows `level` and its rows (talents with levels only).
  void setLevel(int level, const std::vector<wiki::MultiplierRow>& rows);
  // Rows are at least this wide.
  void setRowMinWidth(int width);

  LevelRow* levelRow() const { return levelRow_; }
  QLabel* labelBox() const { return labelBox_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* descriptionLabel() const { return description_; }
  // Shown rows: label and value, and whether the row is striped.
  int rowCount() const { return shownRows_; }
  QString rowLabel(int i) const;
  QString rowValue(int i) const;
  bool rowStriped(int i) const;

signals:
  void levelChanged(int level);

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  // The multiplier box's fill, under the rows that are not striped.
  QColor boxColor() const;

  struct RowWidgets {
    QWidget* line;
    QLabel* label;
    QLabel* value;
    bool striped;
  };

  QColor pageColor_;
  GradientBox* body_;
  QLabel* labelBox_;
  QLabel* name_;
  QLabel* description_;
  LevelRow* levelRow_ = nullptr;
  QWidget* box_ = nullptr;
  QVBoxLayout* boxRows_ = nullptr;
  std::vector<RowWidgets> rows_;
  int shownRows_ = 0;
  int rowMinWidth_ = 0;
};

}  // namespace talmora
