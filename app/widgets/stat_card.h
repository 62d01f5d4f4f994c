#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lines/stat_card.h"

class QLabel;
class QVBoxLayout;

namespace talmora {

class AnimatedBarStack;

// The look of a stat card: white at 80 % opacity, corners rounded 10, inner padding
// and outer margin 10 (the margin is the widget's own transparent border).
class StatCardFrame : public QWidget {
  Q_OBJECT
public:
  explicit StatCardFrame(QWidget* parent = nullptr);
  // The column inside the padding.
  QVBoxLayout* content() const { return content_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QVBoxLayout* content_;
};

// A legend row: a 10 × 10 square in the row's colour beside its label above its value.
class StatLegendRow : public QWidget {
  Q_OBJECT
public:
  explicit StatLegendRow(QWidget* parent = nullptr);
  void setTexts(const QString& label, const QString& value);
  void setColour(const QColor& colour);
  QString label() const;
  QString value() const;

private:
  QWidget* square_;
  QLabel* label_;
  QLabel* value_;
};

// The striped bar that stands for a negative source: slanted white and blue 300 stripes.
class StripedBar : public QWidget {
  Q_OBJECT
public:
  explicit StripedBar(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// Draws a stat card model: the title, then per section its headline, legend line, bar
// line, striped line and gap. apply() updates in place: a section, legend row or
// segment keeps its widget while its key stays, and a kept segment animates from its
// previous width; widgets are made and dropped only where rows come and go.
class StatCardView : public StatCardFrame {
  Q_OBJECT
public:
  // Turns a label into its shown text (translation and catalogue names).
  using Labeler = std::function<QString(const lines::LabelText&)>;

  explicit StatCardView(Labeler labeler, QWidget* parent = nullptr);
  ~StatCardView() override;

  void apply(const lines::StatCardModel& model, bool animate = true);
  // Shows the texts of the last model again (after a language change).
  void retranslate();

  QString title() const;
  // For tests: the shown pieces of a section ("" / nullptr / empty when it has none).
  QString headline(const std::string& section) const;
  std::vector<StatLegendRow*> legendRows(const std::string& section) const;
  AnimatedBarStack* segment(const std::string& section, int key) const;
  StripedBar* stripedBar(const std::string& section) const;
  int madeWidgets() const { return made_; }

private:
  struct Section;

  Section& makeSection(const lines::StatSectionModel& model);
  void applySection(Section& s, const lines::StatSectionModel& model, bool animate);

  Labeler labeler_;
  QLabel* title_;
  std::string titleKey_;
  QVBoxLayout* sections_;
  std::map<std::string, Section*> shown_;
  lines::StatCardModel last_;
  int made_ = 0;
};

}  // namespace talmora
