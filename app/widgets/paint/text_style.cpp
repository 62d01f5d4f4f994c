/*
 * Styles texts and makes labels selectable only when they are pressed. setTextStyle writes a pixel
 * size into the widget's font and, given a valid colour, that colour into its palette.
 * makeSelectable hands each label to one application-wide filter that switches the label to mouse
 * selection on its first press and then detaches from it. PressedLabel forwards a host widget's
 * press, its later moves and its release to the label it holds, mapping the position into that
 * label's coordinates, until a release or forget clears it.
 */
#include "widgets/paint/text_style.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "widgets/paint/text_label.h"

namespace talmora {

void setTextStyle(QWidget* widget, int pixelSize, const QColor& colour) {
  QFont f = widget->font();
  f.setPixelSize(pixelSize);
  widget->setFont(f);
  if (!colour.isValid()) return;
  QPalette p = widget->palette();
  // Both text roles get the colour, so it holds whichever of the two the widget draws its text
  // with.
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
        // The filter returns false, so this same press goes on to the label, which is now
        // selectable and starts the selection; after that the filter lets go of the label.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->removeEventFilter(this);
      }
    }
    return false;
  }
};

}  // namespace

void makeSelectable(QLabel* label) {
  // A single filter, owned by the application, serves every label, since it keeps no state of its
  // own.
  static SelectOnPress* filter = new SelectOnPress(qApp);
  label->setCursor(Qt::IBeamCursor);
  label->installEventFilter(filter);
}

void PressedLabel::press(QLabel* label, QMouseEvent* event) {
  host_->unsetCursor();
  label_ = label;
  forward(event);
}

// Moves with no button down are not forwarded, so plain pointer motion over the host never reaches
// the label.
bool PressedLabel::move(QMouseEvent* event) { return event->buttons() != Qt::NoButton && forward(event); }

bool PressedLabel::release(QMouseEvent* event) {
  if (!forward(event)) return false;
  // The label is cleared only after the release has been forwarded, so that the release still
  // reaches it.
  label_ = nullptr;
  return true;
}

void PressedLabel::hover(QMouseEvent* event, bool overText) {
  if (event->buttons() != Qt::NoButton) return;
  if (overText)
    host_->setCursor(Qt::IBeamCursor);
  else
    host_->unsetCursor();
}

void PressedLabel::forget(const QLabel* label) {
  if (label_ == label) label_ = nullptr;
}

bool PressedLabel::forward(QMouseEvent* event) {
  if (!label_) return false;
  // Only the local position is mapped from the host into the label; the scene and global positions
  // pass through unchanged.
  QMouseEvent mapped(event->type(), label_->mapFrom(host_, event->position()), event->scenePosition(),
                     event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                     event->pointingDevice());
  QCoreApplication::sendEvent(label_, &mapped);
  // The label's acceptance is copied back to the host's event.
  event->setAccepted(mapped.isAccepted());
  return true;
}

TextLabel* selectableText(QWidget* parent, int pixelSize) {
  auto* l = new TextLabel(parent);
  l->setTextFormat(Qt::PlainText);
  makeSelectable(l);
  setTextStyle(l, pixelSize, Qt::black);
  return l;
}

}  // namespace talmora
