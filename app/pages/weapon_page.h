#pragma once

// A weapon's wiki page: header, picture, type badge, stats by level and the
// passive by refinement, in the colours of the weapon's picture.

#include <QColor>
#include <QWidget>

#include <string>
#include <vector>

#include "catalogue/managers.h"

class QLabel;

namespace talmora {

class DetailFrame;
class GradientBox;
class ImageView;
class LevelRow;
class StatRowsView;

class WeaponPage : public QWidget {
  Q_OBJECT
public:
  WeaponPage(WeaponPtr entry, QWidget* parent = nullptr);

  bool isLoading() const { return !weapon_; }
  DetailFrame* frame() const { return frame_; }
  const WeaponPtr& weapon() const { return weapon_; }
  LevelRow* levelRow() const { return levelRow_; }
  StatRowsView* stats() const { return stats_; }
  // Null for a weapon of two stars or fewer.
  QWidget* refinementBox() const { return refinementBox_; }
  LevelRow* refinementRow() const { return refinementRow_; }
  QLabel* passiveName() const { return passiveName_; }
  QLabel* passiveText() const { return passiveText_; }
  // The passive's figures at each refinement, labelled.
  QLabel* passiveFigures() const { return passiveFigures_; }
  QColor darkColor() const { return dark_; }
  QColor lightColor() const { return light_; }

  void setLevelIndex(int index);
  void setRefinement(int level);

private:
  void load();
  void buildContent();
  void showLevel();
  void showPassive();
  // Follows a language switch, keeping the chosen level and refinement.
  void retranslate();
  void applyColors(const QColor& dark, const QColor& light);
  void layoutFor(QSize window);

  WeaponPtr entry_;
  WeaponPtr shown_;
  WeaponPtr weapon_;
  std::string id_;
  QColor dark_ = Qt::black;
  QColor light_ = Qt::black;
  DetailFrame* frame_;
  QLabel* name_ = nullptr;
  QLabel* typeWord_ = nullptr;
  ImageView* picture_ = nullptr;
  std::vector<GradientBox*> boxes_;
  LevelRow* levelRow_ = nullptr;
  StatRowsView* stats_ = nullptr;
  QWidget* refinementBox_ = nullptr;
  LevelRow* refinementRow_ = nullptr;
  QLabel* passiveName_ = nullptr;
  QLabel* passiveText_ = nullptr;
  QLabel* passiveFigures_ = nullptr;
  QLabel* passiveMissing_ = nullptr;
  std::vector<QWidget*> cells_;
  int levelIndex_ = 0;
  int refinement_ = 1;
};

}  // namespace talmora
