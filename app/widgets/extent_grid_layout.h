#pragma once

#include <QLayout>
#include <QList>

namespace talmora {

// Cells that aim at a width: as many columns as needed for no cell to be wider than
// `extent`, the columns sharing the width with `spacing` between them. Rows start at
// the left; a row is as high as its highest item at the cell width.
class ExtentGridLayout : public QLayout {
public:
  ExtentGridLayout(QWidget* parent, int extent, int spacing);
  ~ExtentGridLayout() override;

  // Columns for a width: at least one.
  static int columnsFor(int width, int extent, int spacing);
  int columns() const { return columnsFor(geometry().width(), extent_, spacing_); }

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int i) const override;
  QLayoutItem* takeAt(int i) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

private:
  // Places the items when `place` is set; returns the height used.
  int arrange(const QRect& rect, bool place) const;

  QList<QLayoutItem*> items_;
  int extent_;
  int spacing_;
};

}  // namespace talmora
