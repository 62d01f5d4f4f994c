/*
 * Lays out a clickable row: an optional leading widget, then a column with a word-wrapping title
 * and an initially hidden subtitle that takes the spare width, then an optional trailing widget.
 * The title's pixel size shrinks from 15 until its widest word fits the label's width. It is
 * refitted on each title change and on each resize of the label, which the event filter sees. The
 * enabled state drives the text colours, the cursor, the hover tint and whether presses and keys
 * emit clicked().
 */
#include "widgets/list_tile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/key_rules.h"
#include "widgets/paint/text_fit.h"

namespace talmora {

namespace {

constexpr int kTitlePx = 15;

}  // namespace

ListTile::ListTile(QWidget* parent) : QFrame(parent) {
  setFocusPolicy(Qt::StrongFocus);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(16, 6, 16, 6);
  row_->setSpacing(16);
  auto* texts = new QWidget(this);
  auto* col = new QVBoxLayout(texts);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(1);
  title_ = new QLabel(texts);
  QFont f = title_->font();
  f.setPixelSize(kTitlePx);
  title_->setFont(f);
  title_->setWordWrap(true);
  // A word wider than the room scales the title down instead of widening the tile.
  title_->setMinimumWidth(1);
  title_->installEventFilter(this);
  subtitle_ = new QLabel(texts);
  subtitle_->setWordWrap(true);
  subtitle_->hide();
  col->addWidget(title_);
  col->addWidget(subtitle_);
  row_->addWidget(texts, 1);
  setMinimumHeight(48);
  setCursor(Qt::PointingHandCursor);
  restyle();
}

void ListTile::setLeading(QWidget* leading) {
  // Replacing deletes the previous leading widget; the new one is inserted at index 0, before the
  // texts column.
  if (leading_) delete leading_;
  leading_ = leading;
  if (leading_) {
    leading_->setParent(this);
    row_->insertWidget(0, leading_, 0, Qt::AlignVCenter);
  }
}

void ListTile::setTrailing(QWidget* trailing) {
  if (trailing_) delete trailing_;
  trailing_ = trailing;
  if (trailing_) {
    trailing_->setParent(this);
    // It is appended after the texts column, which takes all the stretch, so the trailing widget
    // sits at the right edge.
    row_->addWidget(trailing_, 0, Qt::AlignVCenter);
  }
}

void ListTile::setTitle(const QString& title) {
  title_->setText(title);
  fitTitle();
}

void ListTile::fitTitle() {
  const int room = title_->contentsRect().width();
  // A room of 1 or less means the label has no real width yet (its minimum is 1); the resize
  // filter refits once it gets one.
  if (room <= 1) return;
  // The title flows onto more lines; only its widest word must keep to the room.
  const QStringList words = title_->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QFont f = title_->font();
  const auto widestWordAt = [&](int px) {
    f.setPixelSize(px);
    const QFontMetrics fm(f);
    int widest = 0;
    for (const QString& word : words) widest = std::max(widest, fm.horizontalAdvance(word));
    return widest;
  };
  // fitText gets the starting 15 px, the room and widestWordAt, which measures the widest
  // space-separated word at a given size; the px it returns becomes the title's size.
  const int px = fitText(kTitlePx, room, widestWordAt).px;
  // An unchanged size skips setFont and the relayout of the label that it would start.
  if (title_->font().pixelSize() == px) return;
  f.setPixelSize(px);
  title_->setFont(f);
}

bool ListTile::eventFilter(QObject* watched, QEvent* event) {
  if (watched == title_ && event->type() == QEvent::Resize) fitTitle();
  return QFrame::eventFilter(watched, event);
}

void ListTile::setSubtitle(const QString& subtitle, const QColor& color, int pixelSize) {
  subtitle_->setText(subtitle);
  subtitle_->setVisible(!subtitle.isEmpty());
  QFont f = subtitle_->font();
  f.setPixelSize(pixelSize);
  subtitle_->setFont(f);
  subtitleColor_ = color;
  restyle();
}

QString ListTile::title() const { return title_->text(); }
QString ListTile::subtitle() const { return subtitle_->text(); }

void ListTile::restyle() {
  const bool on = isEnabled();
  title_->setStyleSheet(on ? "color: rgba(0,0,0,222);" : "color: rgba(0,0,0,97);");
  // An invalid colour, which is setSubtitle's default, falls back to black at alpha 153.
  const QColor sub = subtitleColor_.isValid() ? subtitleColor_ : QColor(0, 0, 0, 153);
  subtitle_->setStyleSheet(QStringLiteral("color: %1;").arg(on ? sub.name(QColor::HexArgb) : "rgba(0,0,0,97)"));
}

void ListTile::mousePressEvent(QMouseEvent* event) {
  // The press is the tile's, which took the focus from it: it goes no further.
  if (isEnabled() && event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  QFrame::mousePressEvent(event);
}

void ListTile::mouseReleaseEvent(QMouseEvent* event) {
  // Only a release inside the tile counts, so pressing and then dragging off the tile cancels the
  // tap.
  if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QFrame::mouseReleaseEvent(event);
}

void ListTile::keyPressEvent(QKeyEvent* event) {
  // While disabled, or when pressByKey returns false for the key, the key goes on to QFrame.
  if (!isEnabled() || !pressByKey(event, [this] { emit clicked(); })) QFrame::keyPressEvent(event);
}

void ListTile::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QFrame::enterEvent(event);
}

void ListTile::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QFrame::leaveEvent(event);
}

void ListTile::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    restyle();
    setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  QFrame::changeEvent(event);
}

void ListTile::paintEvent(QPaintEvent* event) {
  if (hover_ && isEnabled()) {
    QPainter p(this);
    // The hover tint is painted first; QFrame then draws its frame over it.
    p.fillRect(rect(), QColor(0, 0, 0, 10));
  }
  QFrame::paintEvent(event);
}

}  // namespace talmora
