#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lines/stat_card.h"
#include "widgets/animated_bar.h"
#include "widgets/paint/card_frame.h"
#include "widgets/paint/shaped_text.h"
#include "widgets/paint/text_style.h"

class QLabel;
class QBoxLayout;
class QVariantAnimation;

namespace talmora {

class StatSectionLines;
template <typename Policy>
class KeyedList;

// The look of a stat card: white at 80 % opacity, corners rounded 10, inner padding
// and outer margin 10 (the margin is the widget's own border, showing the ground).
class StatCardFrame : public CardSurface {
  Q_OBJECT
public:
  explicit StatCardFrame(QWidget* parent = nullptr);
  // The column inside the padding.
  QBoxLayout* content() const { return content_; }

private:
  QBoxLayout* content_;
};

// A legend row as shown: a 10 × 10 square in the row's colour beside its label above
// its value.
class StatLegendRow {
public:
  QString label() const { return label_; }
  QString value() const { return value_; }
  QColor colour() const { return colour_; }

private:
  friend class StatSectionLines;
  QString label_, value_;
  ShapedText labelShape_, valueShape_;  // shaped once, for the widths and every paint
  QColor colour_;
  int labelWidth_ = 0, valueWidth_ = 0;
};

// A bar segment, 20 high. It moves to a new length and colour over the bar animation
// (500 ms, ease-in), starting from where it stands.
class StatSegment {
public:
  StatSegment() = default;
  StatSegment(const StatSegment&) = delete;
  StatSegment& operator=(const StatSegment&) = delete;
  ~StatSegment();

  double length() const { return motion_.length; }  // as drawn now
  double target() const { return motion_.toLength; }
  QColor colour() const { return motion_.colour; }  // as drawn now
  bool isAnimating() const;

private:
  friend class StatSectionLines;
  BarMotion motion_;
  QVariantAnimation* anim_ = nullptr;
};

// The lines of a section in one painted widget: the legend line, the bar line and the
// striped line, each as high as its content (none: 0), as wide as the widest. A value
// change repaints; the widget's size changes with its lines, and sets the range of the
// sideways strip that shows it.
class StatSectionLines : public QWidget {
  Q_OBJECT
public:
  static constexpr int kBarHeight = 20;

  explicit StatSectionLines(QWidget* parent = nullptr);
  ~StatSectionLines() override;

  // Shows a section's lines; returns how many rows and segments were made.
  int apply(const lines::StatSectionModel& model, const std::function<QString(const lines::LabelText&)>& labeler,
            bool animate);

  std::vector<StatLegendRow*> rows() const;
  StatSegment* segment(int key) const;
  std::optional<int> stripedWidth() const { return striped_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Where a legend row's label or value text is drawn (empty: no such row).
  QRect textBox(int key, bool value) const;
  // Every legend text as drawn, with its box (for layout checks).
  std::vector<std::pair<QString, QRect>> legendTexts() const;
  // The label a legend text became when pressed (nullptr: still painted); `value`
  // picks the value under the label.
  QLabel* pressedLabel(int key, bool value) const;

signals:
  // Its size changed: the strip that shows it sizes it (no layout holds it).
  void sizeChanged();

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  // A legend text where it is drawn: its row key, label or value, box and text.
  struct TextBox {
    int key;
    bool value;
    QRect box;
    const QString* text;
    const ShapedText* shape;
  };
  std::vector<TextBox> textBoxes() const;
  const TextBox* textAt(const std::vector<TextBox>& boxes, const QPoint& pos) const;
  // Labels made by presses follow their texts, or go with their rows.
  void syncLabels();

  void setSegment(StatSegment& s, double length, const QColor& colour, bool animate);
  void measure(StatLegendRow& row);
  int textHeight() const;
  int rowHeight() const;
  int naturalWidth() const;
  // Sets the size after a change of lines or widths.
  void fit();

  std::map<int, std::unique_ptr<StatLegendRow>> rows_;
  std::vector<int> order_;  // legend keys in shown order
  std::map<int, std::unique_ptr<StatSegment>> segments_;
  std::vector<int> segmentOrder_;  // segment keys in shown order
  std::optional<int> striped_;
  QSize size_;
  std::map<std::pair<int, bool>, QLabel*> labels_;  // texts turned into labels by a press
  PressedLabel pressed_;
};

// Draws a stat card model: the title, then per section its headline, legend line, bar
// line, striped line and gap. apply() updates in place: a section, legend row or
// segment is kept while its key stays, and a kept segment animates from its previous
// width; rows and segments are made and dropped only where they come and go. A section
// that goes waits hidden, and comes back when its key does, shown as a new one.
class StatCardView : public StatCardFrame {
  Q_OBJECT
public:
  // Turns a label into its shown text (translation and catalogue names).
  using Labeler = std::function<QString(const lines::LabelText&)>;

  explicit StatCardView(Labeler labeler, QWidget* parent = nullptr);
  ~StatCardView() override;

  void apply(lines::StatCardModel model, bool animate = true);
  // Shows the texts of the last model again (after a language change).
  void retranslate();

  QString title() const;
  // For tests: the shown parts of a section ("" / nullptr / empty when it has none).
  QString headline(const std::string& section) const;
  std::vector<StatLegendRow*> legendRows(const std::string& section) const;
  StatSegment* segment(const std::string& section, int key) const;
  // The width of the striped bar, when the section shows one.
  std::optional<int> stripedBar(const std::string& section) const;
  // How many sections, legend rows and segments were made so far.
  int madeWidgets() const { return made_; }

private:
  struct Sections;

  // The shown section of a key; nullptr when none shows.
  QWidget* sectionBox(const std::string& section) const;

  Labeler labeler_;
  QLabel* title_;
  std::string titleKey_;
  QBoxLayout* sections_;
  std::unique_ptr<KeyedList<Sections>> list_;  // a section that goes waits hidden, by key
  lines::StatCardModel last_;
  int made_ = 0;
};

}  // namespace talmora
