/*
 * Sets a widget's text size and colour through its font and palette, and makes labels selectable
 * only once the user first presses them. One shared event filter watches each such label; on the
 * first press or double click it turns on mouse selection and removes itself from that label. It
 * then lets the press through, so that same press starts the selection.
 */
#include "widgets/text_style.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace talmora {

void setTextStyle(QWidget* widget, int pixelSize, const QColor& colour) {
  QFont f = widget->font();
  f.setPixelSize(pixelSize);
  widget->setFont(f);
  // An invalid colour returns here and leaves the palette as it was.
  if (!colour.isValid()) return;
  QPalette p = widget->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  widget->setPalette(p);
}

namespace {

// Switches selection on at the first press, before the label sees the press, so the
// same press starts the selection.
class SelectOnPress : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      if (auto* label = qobject_cast<QLabel*>(watched)) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->removeEventFilter(this);
      }
    }
    // Returning false lets the label get this press after selection is on, so the press is not
    // lost.
    return false;
  }
};

}  // namespace

void makeSelectable(QLabel* label) {
  // One filter serves every label. It is made on the first call and owned by the application, so a
  // QApplication must already exist.
  static SelectOnPress* filter = new SelectOnPress(qApp);
  label->setCursor(Qt::IBeamCursor);
  label->installEventFilter(filter);
}

QLabel* selectableText(QWidget* parent, int pixelSize) {
  auto* l = new QLabel(parent);
  l->setTextFormat(Qt::PlainText);
  makeSelectable(l);
  setTextStyle(l, pixelSize, Qt::black);
  return l;
}

}  // namespace talmora
