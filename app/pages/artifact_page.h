#pragma once

// An artifact set's wiki page: header, the pieces' pictures and the set
// bonuses, in the colours of the set's picture.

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

class ArtifactPage : public QWidget {
  Q_OBJECT
public:
  ArtifactPage(ArtifactPtr entry, QWidget* parent = nullptr);

  bool isLoading() const { return !set_; }
  DetailFrame* frame() const { return frame_; }
  const ArtifactPtr& set() const { return set_; }
  // The bonus cards' titles and texts, in order.
  QStringList bonusTitles() const;
  QStringList bonusTexts() const;
  // The names the pieces' pictures stand with, in order.
  QStringList pieceNames() const;
  QColor darkColor() const { return dark_; }
  QColor lightColor() const { return light_; }

private:
  void load();
  void buildContent();
  // Follows a language switch in place.
  void retranslate();
  void applyColors(const QColor& dark, const QColor& light);
  void layoutFor(QSize window);

  ArtifactPtr entry_;
  ArtifactPtr shown_;
  ArtifactPtr set_;
  std::string id_;
  QColor dark_ = Qt::black;
  QColor light_ = Qt::black;
  DetailFrame* frame_;
  QLabel* name_ = nullptr;
  std::vector<GradientBox*> cards_;
  std::vector<ImageView*> pieceViews_;
  std::vector<std::pair<QLabel*, QLabel*>> bonuses_;
  std::vector<QWidget*> cells_;
};

}  // namespace talmora
