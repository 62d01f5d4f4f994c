#pragma once

#include <QColor>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

#include "lines/panel_model.h"

class QLabel;
class QVBoxLayout;

namespace talmora {

class AnimatedBarStack;

// The palette colour of a model colour; invalid (no colour) for Swatch::none.
QColor paletteColor(const lines::Colour& colour);
// A label with each key piece in the interface language.
QString translatedLabel(const lines::LabelText& label);

// A sideways scrolling strip, as high as its content (plus the scroll bar while one
// shows) and as narrow as its parent allows.
class HScrollRow : public QScrollArea {
  Q_OBJECT
public:
  explicit HScrollRow(QWidget* parent = nullptr);
  QWidget* content() const { return content_; }
  QVBoxLayout* column() const { return column_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Only sideways turns scroll the row; the others go on to the column around it.
  void wheelEvent(QWheelEvent* event) override;

private:
  QWidget* content_;
  QVBoxLayout* column_;
};

// Text styles of the damage rows.
enum class RowText { selectable, plain };

// One hit: title, "Non-Crit:" value "Expectation:" value "Crit:" value, and three
// stacked bars (crit under expectation under non-crit). Updated in place by setRow.
class DamageBarRow : public HScrollRow {
  Q_OBJECT
public:
  explicit DamageBarRow(const lines::DamageRow& row, RowText text = RowText::selectable,
                        QWidget* parent = nullptr);
  // New texts, colours and bar widths; the bars animate from where they stand.
  void setRow(const lines::DamageRow& row, bool animate = true);
  void retranslate();

  QString title() const;
  // 0 non-crit, 1 expectation, 2 crit.
  QString valueText(int mode) const;
  QString captionText(int mode) const;  // "Non-Crit:" in the interface language
  QColor valueColor(int mode) const;
  // The bar of a mode (the value's layer in the stack).
  double barLength(int mode) const;
  double barTarget(int mode) const;
  AnimatedBarStack* bars() const { return bars_; }

private:
  lines::DamageRow row_;
  QLabel* title_;
  std::array<QLabel*, 3> captions_{};
  std::array<QLabel*, 3> values_{};
  AnimatedBarStack* bars_;
};

// A label row above one bar (value lines and stat bars).
class ValueBarRow : public HScrollRow {
  Q_OBJECT
public:
  explicit ValueBarRow(const lines::BarRow& row, RowText text = RowText::selectable,
                       QWidget* parent = nullptr);
  void setRow(const lines::BarRow& row, bool animate = true);
  void retranslate();

  QString title() const;
  AnimatedBarStack* bar() const { return bar_; }

private:
  lines::BarRow row_;
  QLabel* title_;
  AnimatedBarStack* bar_;
};

// A reaction entry: its label, then per value a "key: value" row above its bar.
// The number of values is fixed for the widget's life.
class ReactionBarRow : public HScrollRow {
  Q_OBJECT
public:
  explicit ReactionBarRow(const lines::ReactionRow& row, RowText text = RowText::selectable,
                          QWidget* parent = nullptr);
  // Takes a row with as many values as the widget was made with.
  void setRow(const lines::ReactionRow& row, bool animate = true);
  void retranslate();

  QString title() const;
  int valueCount() const { return static_cast<int>(parts_.size()); }
  QString keyText(int i) const;
  QString valueText(int i) const;
  AnimatedBarStack* bar(int i) const;

private:
  struct Part {
    QLabel* key = nullptr;
    QLabel* value = nullptr;
    AnimatedBarStack* bar = nullptr;
  };
  lines::ReactionRow row_;
  QLabel* title_;
  std::vector<Part> parts_;
};

}  // namespace talmora
