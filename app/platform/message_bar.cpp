#include "platform/message_bar.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBackingStore>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/focus_ring.h"
#include "platform/theme.h"

namespace talmora {

QColor messageBackground(MessageKind kind) {
  switch (kind) {
    case MessageKind::error: return shades::red().main();
    case MessageKind::info: return shades::blue().main();
    case MessageKind::confirm: break;
  }
  return ThemeSwitcher::instance().colors().primary;
}

MessageText::MessageText(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
}

void MessageText::setMessage(const QString& text) {
  message_ = text;
  setAccessibleName(text);
  fit();
}

void MessageText::keepLines(int lines) {
  if (lines == lines_) return;
  lines_ = std::max(0, lines);
  setWordWrap(lines_ == 0);
  setSizePolicy(QSizePolicy::Preferred, lines_ == 0 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
  fit();
  updateGeometry();
}

int MessageText::roomHeight() const {
  // Lines of each script the program writes in, whose fonts may stand taller than the
  // label's own.
  const QStringList probe(lines_, QStringLiteral(u"Ag\u6F22\u3042"));
  const QRect text = fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop,
                                                probe.join(QLatin1Char('\n')));
  const QMargins m = contentsMargins();
  return text.height() + m.top() + m.bottom();
}

QSize MessageText::sizeHint() const {
  if (lines_ == 0) return QLabel::sizeHint();
  // Any width will do: the text is cut to the one it is given.
  const QMargins m = contentsMargins();
  return {fontMetrics().averageCharWidth() * 12 + m.left() + m.right(), roomHeight()};
}

QSize MessageText::minimumSizeHint() const {
  if (lines_ == 0) return QLabel::minimumSizeHint();
  const QMargins m = contentsMargins();
  return {fontMetrics().averageCharWidth() * 4 + m.left() + m.right(), roomHeight()};
}

bool MessageText::hasHeightForWidth() const { return lines_ == 0 && QLabel::hasHeightForWidth(); }

int MessageText::heightForWidth(int width) const { return lines_ == 0 ? QLabel::heightForWidth(width) : roomHeight(); }

void MessageText::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  if (lines_ > 0) fit();
}

void MessageText::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange && lines_ > 0) fit();
}

void MessageText::fit() {
  if (lines_ == 0) {
    QLabel::setText(message_);
    setToolTip(QString());
    return;
  }
  // The lines as the text wraps at the width shown; the last kept one takes the rest of
  // the text, cut with "…" where it does not fit.
  const int width = std::max(1, contentsRect().width());
  QString text = message_;
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(text, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList shown;
  bool cut = false;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (static_cast<int>(shown.size()) == lines_ - 1) {
      const QString rest = text.mid(line.textStart()).replace(QChar::LineSeparator, QLatin1Char(' ')).trimmed();
      const QString last = fontMetrics().elidedText(rest, Qt::ElideRight, width);
      cut = last != rest;
      shown << last;
      break;
    }
    shown << text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed();
  }
  layout.endLayout();
  QLabel::setText(shown.join(QLatin1Char('\n')));
  setToolTip(cut ? message_ : QString());
}

MessageBar::MessageBar(const QString& text, MessageKind kind, QWidget* parent)
    : QFrame(parent), kind_(kind), background_(messageBackground(kind)), text_(textOn(background_)) {
  setObjectName(QStringLiteral("messageBar"));
  setAttribute(Qt::WA_StyledBackground, true);
  applyColors();
  label_ = new MessageText(this);
  label_->setMessage(text);
  close_ = new QToolButton(this);
  close_->setText(QStringLiteral("×"));
  close_->setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 8, 10);
  row->addWidget(label_, 1);
  row->addWidget(close_);
  connect(close_, &QToolButton::clicked, this, &MessageBar::closeClicked);
}

void MessageBar::applyColors() {
  setStyleSheet(QStringLiteral("#messageBar { background-color: %1; }"
                               "#messageBar QLabel { color: %2; font-size: 14px; }"
                               "#messageBar QToolButton { color: %2; border: none; font-size: 18px; }"
                               "#messageBar QToolButton#messageAction { font-size: 14px; font-weight: bold; "
                               "padding: 4px 8px; }")
                    .arg(background_.name(), text_.name()));
}

QString MessageBar::text() const { return label_->message(); }

void MessageBar::setText(const QString& text) { label_->setMessage(text); }

void MessageBar::keepLines(int lines) { label_->keepLines(lines); }

void MessageBar::setGround(const QColor& ground) {
  const QColor wanted = readableOn(messageBackground(kind_), ground, kEdgeContrast);
  if (wanted == background_) return;
  background_ = wanted;
  text_ = textOn(background_);
  applyColors();
}

QToolButton* MessageBar::addAction(const QString& text, std::function<void()> action) {
  if (!action_) {
    action_ = new QToolButton(this);
    action_->setObjectName(QStringLiteral("messageAction"));
    action_->setCursor(Qt::PointingHandCursor);
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->indexOf(close_), action_);
    setTabOrder(action_, close_);
    if (isVisible()) action_->show();  // the layout would show it only on the next turn
  }
  action_->setText(text);
  action_->disconnect(this);
  connect(action_, &QToolButton::clicked, this, std::move(action));
  return action_;
}

namespace {

// The host whose bar is on screen.
QPointer<MessageBarHost>& activeHost() {
  static QPointer<MessageBarHost> host;
  return host;
}

// What a user clicks: buttons, fields, sliders, and tiles that show the hand cursor.
bool isControl(const QWidget* w) {
  if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
      qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
      qobject_cast<const QAbstractSpinBox*>(w))
    return true;
  return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

// The shown part of every control of `window` but `bar`'s, in the window's coordinates.
std::vector<QRect> shownControls(QWidget* window, const QWidget* bar) {
  std::vector<QRect> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w == bar || bar->isAncestorOf(w) || !w->isVisibleTo(window) || !isControl(w)) continue;
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
      r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());  // clipped by its scroll areas and frames
    r &= window->rect();
    if (!r.isEmpty()) out.push_back(r);
  }
  return out;
}

// The widest stretch of [0, width) that no control in the rows [top, bottom) covers.
std::pair<int, int> widestGap(const std::vector<QRect>& controls, int top, int bottom, int width) {
  std::vector<std::pair<int, int>> taken;
  for (const QRect& r : controls)
    if (r.top() < bottom && r.bottom() >= top) taken.push_back({r.left(), r.right() + 1});
  std::sort(taken.begin(), taken.end());
  std::pair<int, int> best{0, 0};
  int x = 0;
  for (const auto& [from, to] : taken) {
    if (from - x > best.second - best.first) best = {x, from};
    x = std::max(x, to);
  }
  if (width - x > best.second - best.first) best = {x, width};
  return best;
}

// The colour most of `spot` (window coordinates) shows in what the window last drew (a
// change not drawn yet is not seen); invalid when the window keeps no picture.
QColor groundColor(QWidget* window, const QRect& spot) {
  QBackingStore* store = window->backingStore();
  const QWindow* handle = window->windowHandle();
  if (!store || !handle || !handle->isExposed()) return {};
  const QPaintDevice* device = store->paintDevice();
  if (!device || device->devType() != QInternal::Image) return {};
  const auto* shown = static_cast<const QImage*>(device);
  const qreal dpr = shown->devicePixelRatio();
  const QRect part = QRectF(QPointF(spot.topLeft()) * dpr, QSizeF(spot.size()) * dpr).toRect() & shown->rect();
  if (part.isEmpty()) return {};
  std::map<QRgb, int> counts;
  constexpr int kSteps = 12;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int x = part.left() + (2 * i + 1) * part.width() / (2 * kSteps);
      const int y = part.top() + (2 * j + 1) * part.height() / 6;
      ++counts[shown->pixel(x, y) | 0xff000000u];
    }
  }
  const auto most =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return QColor::fromRgb(most->first);
}

}  // namespace

MessageBarHost* MessageBarHost::of(QWidget* widget) {
  QWidget* window = widget->window();
  if (auto* host = window->findChild<MessageBarHost*>(QString(), Qt::FindDirectChildrenOnly)) return host;
  return new MessageBarHost(window);
}

MessageBarHost* MessageBarHost::forMessage(QWidget* widget) {
  // A modal dialog keeps the user from every other window: its bar must sit on it.
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) modal = of(widget)->dialogOver_;
  if (modal && modal->isVisible() && modal != widget->window()) return of(modal);
  return of(widget);
}

MessageBar* MessageBarHost::shown() {
  const QPointer<MessageBarHost>& host = activeHost();
  return host ? host->current() : nullptr;
}

MessageBarHost::MessageBarHost(QWidget* window) : QObject(window), window_(window), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &MessageBarHost::hideCurrent);
  window_->installEventFilter(this);
}

MessageBarHost::~MessageBarHost() = default;

MessageBar* MessageBarHost::show(const QString& text, MessageKind kind, std::chrono::milliseconds duration) {
  QPointer<MessageBarHost>& active = activeHost();
  if (active && active != this) active->hideCurrent();
  timer_->stop();
  if (current_) {
    current_->hide();
    current_->deleteLater();
  }
  auto* bar = new MessageBar(text, kind, window_);
  connect(bar, &MessageBar::closeClicked, this, [this, bar] { dismiss(bar); });
  if (growsBelow()) bar->keepLines(kMessageRoomLines);
  current_ = bar;
  active = this;
  watchRaiser();
  const int drawnTop = drawnBarTop_;
  place();
  // What the window shows along the bar's top edge: the content's foot, above where an
  // earlier bar, maybe a taller one, is still drawn in the window's last picture.
  const QRect spot = bar->geometry();
  const int top = drawnTop >= 0 ? std::min(spot.top(), drawnTop) : spot.top();
  const QRect edge = top >= 4 ? QRect(spot.left(), top - 4, spot.width(), 3) : spot;
  if (const QColor ground = groundColor(window_, edge); ground.isValid()) bar->setGround(ground);
  bar->show();
  bar->raise();
  // Controls that show later in this turn (the floating button at start-up) count too.
  QTimer::singleShot(0, bar, [this] { place(); });
  timer_->start(duration);
  emit currentChanged(bar);
  return bar;
}

void MessageBarHost::hideCurrent() {
  timer_->stop();
  QPointer<MessageBar> bar = current_;
  current_ = nullptr;  // first: giving the room back resizes the window's content
  raiser_ = nullptr;
  release();
  if (!bar) return;
  bar->hide();
  bar->deleteLater();
  emit currentChanged(nullptr);
}

void MessageBarHost::dismiss(MessageBar* bar) {
  if (bar && bar == current_) hideCurrent();
}

bool MessageBarHost::growsBelow() const { return qobject_cast<const QDialog*>(window_) != nullptr; }

void MessageBarHost::giveStrip() {
  if (!growsBelow() || reserved_ > 0) return;
  // A bar of the kept lines, with an action beside its "×".
  MessageBar probe(QStringLiteral("—"), MessageKind::info);
  probe.keepLines(kMessageRoomLines);
  probe.addAction(QStringLiteral("—"), [] {});
  probe.ensurePolished();
  reserve(probe.sizeHint().height());
}

void MessageBarHost::reserve(int height) {
  const bool grows = growsBelow();
  if (height == reserved_ || (grows && height < reserved_)) return;
  const int more = height - reserved_;
  QMargins m = window_->contentsMargins();
  m.setBottom(m.bottom() + more);
  reserved_ = height;
  window_->setContentsMargins(m);
  // A dialog not sized yet takes its size, strip included, as it shows.
  if (grows && (window_->isVisible() || window_->testAttribute(Qt::WA_Resized)))
    window_->resize(window_->width(), window_->height() + more);
}

void MessageBarHost::release() {
  if (reserved_ == 0 || growsBelow()) return;
  QMargins m = window_->contentsMargins();
  m.setBottom(std::max(0, m.bottom() - reserved_));
  reserved_ = 0;
  window_->setContentsMargins(m);
}

void MessageBarHost::watchRaiser() {
  for (const QPointer<QWidget>& view : raiserViews_)
    if (view) view->removeEventFilter(this);
  raiserViews_.clear();
  raiser_ = nullptr;
  QWidget* focus = growsBelow() ? nullptr : window_->focusWidget();
  if (!focus || !focus->isVisible() || qobject_cast<MessageBar*>(focus->parentWidget())) return;
  // Only a control the user sees: one scrolled out of view stays where it is.
  QRect shown(focus->mapTo(window_, QPoint(0, 0)), focus->size());
  for (QWidget* p = focus->parentWidget(); p && p != window_; p = p->parentWidget()) {
    shown &= QRect(p->mapTo(window_, QPoint(0, 0)), p->size());
    if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) raiserViews_ << area->viewport();
  }
  if ((shown & window_->rect()).isEmpty()) {
    raiserViews_.clear();
    return;
  }
  raiser_ = focus;
  for (const QPointer<QWidget>& view : raiserViews_) view->installEventFilter(this);
}

void MessageBarHost::keepRaiserInView() {
  if (raiser_ && current_ && raiser_->isVisible()) FocusRing::bringIntoView(raiser_);
}

void MessageBarHost::place() {
  if (!current_ || placing_) return;
  if (growsBelow()) {
    // The strip given before the dialog showed; one that showed without takes it now.
    giveStrip();
    const QRect spot(0, window_->height() - reserved_, window_->width(), reserved_);
    current_->setGeometry(spot);
    drawnBarTop_ = spot.top();
    return;
  }
  placing_ = true;
  // The bar never lies over the window's content: the content gives up a strip along the
  // bottom, as tall as the bar, and keeps it given while bars show. A control that the
  // content does not lay out (a floating button) may still stand in the strip: the bar
  // then takes the widest stretch beside it.
  const int width = window_->width();
  const auto heightAt = [this](int w) {
    const int h = current_->heightForWidth(w);
    return h > 0 ? h : current_->sizeHint().height();
  };
  reserve(heightAt(width));
  QRect spot(0, window_->height() - reserved_, width, reserved_);
  const std::vector<QRect> controls = shownControls(window_, current_);
  const auto [from, to] = widestGap(controls, spot.top(), spot.bottom() + 1, width);
  if (to - from < width && to - from >= std::min(width, 360)) {
    reserve(heightAt(to - from));  // narrower, so maybe taller
    spot = QRect(from, window_->height() - reserved_, to - from, reserved_);
  }
  current_->setGeometry(spot);
  drawnBarTop_ = spot.top();
  placing_ = false;
}

bool MessageBarHost::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == window_) {
      place();
    } else if (raiser_ && current_) {
      // A view around the raiser shrank: once its scroll range has followed.
      QMetaObject::invokeMethod(this, &MessageBarHost::keepRaiserInView, Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(watched, event);
}

MessageBar* showMessage(QWidget* widget, const QString& text, MessageKind kind, std::chrono::milliseconds duration) {
  return MessageBarHost::forMessage(widget)->show(text, kind, duration);
}

void dismissMessage(MessageBar* bar) {
  if (bar) MessageBarHost::of(bar)->dismiss(bar);
}

void dismissWithPage(MessageBar* bar, QWidget* from) {
  if (!bar || !from) return;
  // The window's page stack is the outermost stack of pages around `from`.
  QWidget* page = nullptr;
  QStackedWidget* stack = nullptr;
  for (QWidget* w = from; w->parentWidget(); w = w->parentWidget()) {
    if (auto* s = qobject_cast<QStackedWidget*>(w->parentWidget())) {
      stack = s;
      page = w;
    }
  }
  if (!stack || stack->indexOf(page) <= 0) return;
  const QPointer<QWidget> held(page);
  QObject::connect(stack, &QStackedWidget::widgetRemoved, bar, [bar, held, stack] {
    if (!held || stack->indexOf(held) < 0) dismissMessage(bar);
  });
  QObject::connect(page, &QObject::destroyed, bar, [bar] {
    if (MessageBarHost::shown() == bar) dismissMessage(bar);
  });
}

}  // namespace talmora
