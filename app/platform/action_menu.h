#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace talmora {

// One entry of an action menu: an icon, a label and what pressing it does.
struct ActionMenuEntry {
  QIcon icon;
  QString label;
  std::function<void()> action;
};

// An expanding action menu: the round floating button itself, in the bottom-right
// corner of its host, that opens a column of labelled small buttons upward above
// itself over a dim overlay. Pressing an entry closes the menu and runs the entry's
// action; pressing the overlay, the button again or Escape closes it.
// From the keyboard: the menu opens with the focus on its first entry; the arrow keys
// move among the entries, Tab cycles through them, Enter or Space presses the focused
// one, and once closed the focus is back on what opened the menu.
class ActionMenu : public QAbstractButton {
  Q_OBJECT
  Q_CLASSINFO("accentRoles", "none")  // paints itself
public:
  // Floats over `host` (its parent), following its size.
  explicit ActionMenu(QWidget* host);
  ~ActionMenu() override;

  // Replaces the entries, first one at the top. An open menu shows the new ones.
  void setEntries(std::vector<ActionMenuEntry> entries);
  int entryCount() const { return static_cast<int>(entries_.size()); }
  QString entryLabel(int index) const;
  // The entry with this label; -1 when none has it.
  int indexOf(const QString& label) const;
  // Closes the menu, then runs the entry's action (as a press does).
  void trigger(int index);

  void open();
  void close();
  void toggle();
  bool isOpen() const;

  // The button's face shows and hides with it.
  void setVisible(bool visible) override;

  // The floating button's fill and its mark.
  void setColors(const QColor& background, const QColor& foreground);

  // The overlay holding the entries' rows while open.
  QWidget* overlay() const;
  // The button of an entry while open (nullptr otherwise).
  QAbstractButton* entryButton(int index) const;

signals:
  void openChanged(bool open);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The button paints nothing: its face, under it, draws it with its shadow.
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class Face;

  void place();
  void rebuildRows();
  void raiseButton();
  void paintButton(QPainter& p) const;
  void focusEntry(int index);
  bool entryKey(int index, QKeyEvent* event);

  QPointer<QWidget> host_;
  QPointer<QWidget> overlay_;
  QPointer<Face> face_;
  std::vector<ActionMenuEntry> entries_;
  std::vector<QPointer<QAbstractButton>> rows_;
  QColor background_{0x21, 0x96, 0xF3};
  QColor foreground_{Qt::white};
};

}  // namespace talmora
