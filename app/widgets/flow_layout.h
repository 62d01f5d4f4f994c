#pragma once

#include <QLayout>
#include <QList>

#include "widgets/paint/heights_by_width.h"

namespace talmora {

// A row of widgets that wraps onto more lines when narrow. Each line is aligned to the
// left, the centre or the right; items are centred across their line. An item wider
// than the whole row gets the row's width (and the height it asks for at that width).
class FlowLayout : public QLayout {
public:
  enum class LineAlign { left, centre, right };

  FlowLayout(QWidget* parent, int spacing, int runSpacing, LineAlign align = LineAlign::left);
  ~FlowLayout() override;

  void setLineAlign(LineAlign align);
  void setSpacings(int spacing, int runSpacing);

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int i) const override;
  QLayoutItem* takeAt(int i) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  void invalidate() override;

private:
  // Places the items when `place` is set; returns the height used.
  int arrange(const QRect& rect, bool place) const;

  QList<QLayoutItem*> items_;
  int spacing_;
  int runSpacing_;
  LineAlign align_;
  // Until the items or spacings change.
  mutable HeightsByWidth<2> heights_;
};

}  // namespace talmora
