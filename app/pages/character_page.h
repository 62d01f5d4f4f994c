#pragma once

// A character's wiki page: header, element and weapon badges, stats by level,
// talent cards and constellation cards.

#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "catalogue/managers.h"

class QLabel;
class QScrollArea;

namespace talmora {

class DetailFrame;
class GradientBox;
class ImageView;
class LevelRow;
class StatRowsView;
class WikiCard;

class CharacterPage : public QWidget {
  Q_OBJECT
public:
  // `entry` as the grid holds it, with or without its detail. The detail is
  // read on the next turn of the event loop.
  CharacterPage(CharacterPtr entry, QWidget* parent = nullptr);

  bool isLoading() const;
  DetailFrame* frame() const { return frame_; }
  // Loaded state (null while loading or after a failure).
  const CharacterPtr& character() const { return character_; }
  LevelRow* levelRow() const { return levelRow_; }
  StatRowsView* stats() const { return stats_; }
  const std::vector<WikiCard*>& talentCards() const { return talentCards_; }
  const std::vector<WikiCard*>& constellationCards() const { return constellationCards_; }
  QWidget* column(int i) const { return columns_[std::size_t(i)]; }
  int skillLevel(const std::string& talentId) const;

  // User actions: the level slider and a talent card's slider.
  void setLevelIndex(int index);
  void setTalentLevel(const std::string& talentId, int level);

private:
  void load();
  void buildContent();
  void layoutFor(QSize window);
  void showLevel();
  void showTalents();
  // Follows a language switch, keeping the chosen levels and the scroll.
  void retranslate();

  CharacterPtr entry_;
  CharacterPtr shown_;
  CharacterPtr character_;
  std::string id_;
  QColor elementColor_;
  QColor pageColor_;
  DetailFrame* frame_;
  LevelRow* levelRow_ = nullptr;
  StatRowsView* stats_ = nullptr;
  ImageView* largePicture_ = nullptr;
  QLabel* elementWord_ = nullptr;
  QLabel* weaponWord_ = nullptr;
  std::vector<std::pair<QLabel*, const char*>> headings_;
  std::vector<QWidget*> columns_;
  std::vector<QScrollArea*> cardScrolls_;
  std::vector<WikiCard*> talentCards_;
  std::vector<WikiCard*> constellationCards_;
  std::map<std::string, int> skillLevels_;
  int levelIndex_ = 0;
};

}  // namespace talmora
