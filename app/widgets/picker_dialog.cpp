/*
 * Builds a picker shown as a dimmed cover over the anchor's window, with a centred white card that
 * holds a title, an optional notice and a scrolling column of options. The cover's dismiss
 * callback and a pick both end in closeDialog, which runs only once, emits closed and deletes the
 * dialog. open sizes the card to the window, collects the PickerOption children and focuses the
 * current one. The dialog then filters the options' key presses for arrow, Home/End and type-ahead
 * moves, and its parent's resizes to fit the card again. KeyedPicker ties each option to a string
 * key and passes the picked key to its callback.
 */
#include "widgets/picker_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/focus_scope.h"
#include "platform/message_bar.h"
#include "widgets/image_view.h"
#include "widgets/picker_option.h"
#include "widgets/scroll_area.h"

namespace talmora {

PickerDialog::PickerDialog(QWidget* anchor, const QString& title)
    : DismissCover(anchor ? anchor->window() : nullptr, [this] { closeDialog(); }) {
  setObjectName("pickerDialog");
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::StrongFocus);

  card_ = new QFrame(this);
  card_->setObjectName("pickerCard");
  card_->setStyleSheet("QFrame#pickerCard { background: white; border-radius: 8px; }");
  auto* col = new QVBoxLayout(card_);
  col->setContentsMargins(0, 20, 0, 12);
  col->setSpacing(8);
  title_ = new QLabel(title, card_);
  title_->setObjectName("dialogTitle");
  QFont tf = title_->font();
  tf.setPixelSize(20);
  title_->setFont(tf);
  title_->setStyleSheet("color: black; background: transparent;");
  title_->setContentsMargins(24, 0, 24, 0);
  col->addWidget(title_);
  notice_ = new MessageText(card_);
  notice_->setObjectName("dialogNotice");
  notice_->setContentsMargins(24, 0, 24, 0);
  notice_->setStyleSheet("color: #c62828; background: transparent; font-size: 14px;");
  notice_->hide();
  col->addWidget(notice_);

  scroll_ = makeScrollArea(card_, {.horizontal = Qt::ScrollBarAsNeeded});
  auto* inner = new QWidget(scroll_);
  inner->setObjectName("pickerOptions");
  inner->setStyleSheet("QWidget#pickerOptions { background: white; }");
  options_ = new QVBoxLayout(inner);
  options_->setContentsMargins(12, 4, 12, 4);
  options_->setSpacing(6);
  options_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  scroll_->setWidget(inner);
  col->addWidget(scroll_, 1);

  // Watching the parent lets a window resize fit the card again; closeDialog removes this filter.
  if (parentWidget()) parentWidget()->installEventFilter(this);
  hide();
}

QString PickerDialog::title() const { return title_->text(); }

void PickerDialog::setNotice(const QString& text) {
  // Nothing is done when the text and the visibility it would get are already in place; with room
  // kept, the notice stays shown even when empty.
  if (text == notice_->message() && notice_->isVisibleTo(this) == (!text.isEmpty() || noticeRoom_)) return;
  notice_->setMessage(text);
  notice_->setVisible(!text.isEmpty() || noticeRoom_);
  notice_->setAccessibleDescription(text);
}

void PickerDialog::keepNoticeRoom() {
  noticeRoom_ = true;
  notice_->keepLines(kMessageRoomLines);
  notice_->show();
}

QString PickerDialog::notice() const { return notice_->message(); }

void PickerDialog::fitToWindow() {
  QWidget* host = parentWidget();
  if (!host) return;
  setGeometry(host->rect());
  const QSize content = options_->parentWidget()->sizeHint();
  // Example: options 300 wide in a window 1000 wide give a card 340 wide. The card is never
  // narrower than 280, and is otherwise capped at the window width less 48.
  const int w = std::clamp(content.width() + 40, 280, std::max(280, width() - 48));
  int noticeRoom = 0;
  if (noticeRoom_) {
    notice_->ensurePolished();
    // The room counts the layout spacing that the shown notice adds as well as its own height.
    noticeRoom = notice_->sizeHint().height() + card_->layout()->spacing();
  }
  const int h =
      std::clamp(content.height() + title_->sizeHint().height() + noticeRoom + 60, 120, std::max(120, height() - 48));
  card_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void PickerDialog::open() {
  fitToWindow();
  show();
  raise();
  // Key handling covers only the options present at this point, in child order.
  keyOptions_ = options_->parentWidget()->findChildren<PickerOption*>();
  for (PickerOption* option : keyOptions_) option->installEventFilter(this);
  const auto current = std::find_if(keyOptions_.begin(), keyOptions_.end(), [](auto* o) { return o->isCurrent(); });
  if (current != keyOptions_.end()) {
    focusOption(*current);
  } else if (!keyOptions_.isEmpty()) {
    focusOption(keyOptions_.first());
  } else if (!moveFocusWithin(this, true)) {
    setFocus(Qt::PopupFocusReason);
  }
}

void PickerDialog::focusOption(PickerOption* option) {
  if (!option) return;
  option->setFocus(Qt::OtherFocusReason);
  scroll_->ensureWidgetVisible(option, 0, 8);
}

bool PickerDialog::optionKey(PickerOption* option, QKeyEvent* event) {
  const qsizetype i = keyOptions_.indexOf(option);
  const qsizetype last = keyOptions_.size() - 1;
  qsizetype to = -1;
  switch (event->key()) {
    case Qt::Key_Up:
    // Moves stop at the ends rather than wrapping: Up on the first option stays on it.
    case Qt::Key_Left: to = std::max<qsizetype>(0, i - 1); break;
    case Qt::Key_Down:
    case Qt::Key_Right: to = std::min(last, i + 1); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = last; break;
    default: break;
  }
  if (to >= 0) {
    typed_.clear();
    focusOption(keyOptions_[to]);
    return true;
  }
  const QString text = event->text();
  if (text.isEmpty() || !text.at(0).isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  // A lone space is left to the option, where it picks; inside typed text it becomes part of the
  // search.
  if (text == QStringLiteral(" ") && typed_.isEmpty()) return false;  // Space picks
  // Letters add up while each comes within kTypeAheadMs of the last, and a longer gap starts
  // afresh. Example: a quick "b" then "r" focuses the first option whose text starts with "br".
  if (!typedClock_.isValid() || typedClock_.elapsed() > kTypeAheadMs) typed_.clear();
  typedClock_.start();
  typed_ += text;
  for (PickerOption* o : keyOptions_) {
    if (o->text().startsWith(typed_, Qt::CaseInsensitive)) {
      focusOption(o);
      break;
    }
  }
  // Printable keys are taken even when no option matches.
  return true;
}

void PickerDialog::closeDialog() {
  // A second close, such as a dismiss arriving after a pick, does nothing.
  if (closing_) return;
  closing_ = true;
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  hide();
  emit closed();
  deleteLater();
}

void PickerDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, 138));
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (auto* option = qobject_cast<PickerOption*>(watched); option && keyOptions_.contains(option))
      return optionKey(option, static_cast<QKeyEvent*>(event));
  }
  // Only a resize while the dialog is shown fits the card again; open fits it anyway.
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) fitToWindow();
  return DismissCover::eventFilter(watched, event);
}

// ---- KeyedPicker ------------------------------------------------------------------

KeyedPicker::KeyedPicker(QWidget* anchor, const QString& title, std::function<void(const std::string&)> onPick)
    : PickerDialog(anchor, title), onPick_(std::move(onPick)) {}

void KeyedPicker::addOption(const std::string& key, const QString& imagePath, const QString& name, QSize imageSize,
                            const QString& tileName, const QColor& tileColour, bool current) {
  auto* opt = new PickerOption(imagePath, name, imageSize, optionsLayout()->parentWidget());
  opt->image()->setNameTile(tileName, tileColour);
  opt->setCurrent(current);
  opt->setProperty("optionId", QString::fromStdString(key));
  opt->setMinimumWidth(400);
  connect(opt, &PickerOption::clicked, this, [this, key] { choose(key); });
  optionsLayout()->addWidget(opt);
  keys_.push_back(key);
  options_.push_back(opt);
}

// An index out of range gives nullptr.
PickerOption* KeyedPicker::option(int index) const {
  return index >= 0 && index < static_cast<int>(options_.size()) ? options_[static_cast<std::size_t>(index)] : nullptr;
}

void KeyedPicker::choose(const std::string& key) {
  // A click once closing has begun is ignored, so onPick_ runs at most once.
  if (isClosing()) return;
  if (onPick_) onPick_(key);
  closeDialog();
}

}  // namespace talmora
