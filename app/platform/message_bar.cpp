#include "platform/message_bar.h"

#include <QAbstractButton>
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
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/dismiss_cover.h"
#include "platform/focus_scope.h"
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

MessageBar::MessageBar(const QString& text, MessageKind kind, QWidget* parent)
    : QFrame(parent), kind_(kind), background_(messageBackground(kind)), text_(textOn(background_)) {
  setObjectName(QStringLiteral("messageBar"));
  setAttribute(Qt::WA_StyledBackground, true);
  applyColors();
  label_ = new QLabel(text, this);
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::PlainText);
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

QString MessageBar::text() const { return label_->text(); }

void MessageBar::setText(const QString& text) { label_->setText(text); }

void MessageBar::setGround(const QColor& ground) {
  const QColor own = messageBackground(kind_);
  const bool alike = std::abs(ground.red() - own.red()) < 48 && std::abs(ground.green() - own.green()) < 48 &&
                     std::abs(ground.blue() - own.blue()) < 48;
  const QColor wanted = alike ? own.darker(170) : own;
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

// The shown part of `w` in `window`'s coordinates: scroll areas and frames clip it.
QRect shownPart(QWidget* window, const QWidget* w) {
  QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
  for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
  return r & window->rect();
}

// What a bar must leave free in `window`, in its coordinates: every control but `bar`'s,
// and every overlay that holds the keyboard (a drawer, a menu) whole.
std::vector<QRect> takenPlaces(QWidget* window, const QWidget* bar) {
  std::vector<QRect> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w == bar || bar->isAncestorOf(w) || w->window() != window || !w->isVisibleTo(window) || !isControl(w)) continue;
    if (const QRect r = shownPart(window, w); !r.isEmpty()) out.push_back(r);
  }
  for (const FocusScope* scope : window->findChildren<FocusScope*>()) {
    const auto* overlay = qobject_cast<const QWidget*>(scope->parent());
    if (overlay && overlay->window() == window && overlay != window && overlay->isVisibleTo(window)) {
      if (const QRect r = shownPart(window, overlay); !r.isEmpty()) out.push_back(r);
    }
  }
  return out;
}

// Where `window` shows anything but a plain ground (a text, a figure, a picture, an edge)
// in `area`, leaving out `bar`; a band of rows is looked up at once for each column.
class Ink {
public:
  Ink(QWidget* window, const QRect& area, const QWidget* bar) : area_(area) {
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(window->palette().color(window->backgroundRole()));
    {
      QPainter painter(&picture);
      // A region renders from its top-left corner at the offset given.
      window->render(&painter, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
      for (QObject* o : window->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child == bar || child->isWindow() || !child->isVisibleTo(window)) continue;
        const QRegion part = QRegion(area.translated(-child->pos())) & child->rect();
        if (!part.isEmpty())
          child->render(&painter, child->pos() + part.boundingRect().topLeft() - area.topLeft(), part);
      }
    }
    const int w = area.width();
    sideways_.assign(static_cast<std::size_t>(w) * (area.height() + 1), 0);
    downward_ = sideways_;
    for (int y = 0; y < area.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      const auto* above = y > 0 ? reinterpret_cast<const QRgb*>(picture.constScanLine(y - 1)) : row;
      for (int x = 0; x < w; ++x) {
        // Where a pixel is unlike its left or upper neighbour, a ground ends or something is drawn.
        at(sideways_, x, y + 1) = at(sideways_, x, y) + (x > 0 && row[x] != row[x - 1] ? 1 : 0);
        at(downward_, x, y + 1) = at(downward_, x, y) + (row[x] != above[x] ? 1 : 0);
      }
    }
  }

  // Whether column `x` (window coordinates) shows one plain ground through the rows
  // [top, bottom), the same as the column to its left; the rows above may differ.
  bool plain(int x, int top, int bottom) const {
    const int from = std::clamp(top - area_.top(), 0, area_.height());
    const int to = std::clamp(bottom - area_.top(), 0, area_.height());
    const int column = x - area_.left();
    if (from >= to) return true;
    return at(sideways_, column, to) == at(sideways_, column, from) &&
           at(downward_, column, to) == at(downward_, column, from + 1);
  }

private:
  int& at(std::vector<int>& counts, int x, int y) { return counts[static_cast<std::size_t>(y) * area_.width() + x]; }
  int at(const std::vector<int>& counts, int x, int y) const {
    return counts[static_cast<std::size_t>(y) * area_.width() + x];
  }

  QRect area_;
  // Per row and column: how many pixels above, in that column, differ from their left
  // neighbour, and from their upper neighbour.
  std::vector<int> sideways_;
  std::vector<int> downward_;
};

// The widest stretch of [0, width) that lies free through the rows [top, bottom): no place
// in `taken` and nothing drawn.
std::pair<int, int> widestGap(const std::vector<QRect>& taken, const Ink& ink, int top, int bottom, int width) {
  std::vector<bool> free(static_cast<std::size_t>(width), true);
  for (const QRect& r : taken)
    if (r.top() < bottom && r.bottom() >= top)
      for (int x = std::max(0, r.left()); x <= std::min(width - 1, r.right()); ++x) free[x] = false;
  std::pair<int, int> best{0, 0};
  int from = 0;
  for (int x = 0; x <= width; ++x) {
    if (x < width && free[x] && ink.plain(x, top, bottom)) continue;
    if (x - from > best.second - best.first) best = {from, x};
    from = x + 1;
  }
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
  if (!modal) modal = DismissCover::dialogOver(widget->window());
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
  current_ = bar;
  active = this;
  place();
  // What the window shows where the bar goes, before the bar is over it.
  if (const QColor ground = groundColor(window_, bar->geometry()); ground.isValid()) bar->setGround(ground);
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
  release();
  if (!bar) return;
  bar->hide();
  bar->deleteLater();
  emit currentChanged(nullptr);
}

void MessageBarHost::dismiss(MessageBar* bar) {
  if (bar && bar == current_) hideCurrent();
}

void MessageBarHost::release() {
  if (reserved_ == 0) return;
  QMargins m = window_->contentsMargins();
  m.setBottom(std::max(0, m.bottom() - reserved_));
  reserved_ = 0;
  window_->setContentsMargins(m);
}

void MessageBarHost::place() {
  if (!current_ || placing_) return;
  placing_ = true;
  const int width = window_->width();
  const int height = window_->height();
  const auto heightAt = [this](int w) {
    const int h = current_->heightForWidth(w);
    return h > 0 ? h : current_->sizeHint().height();
  };
  QRect spot;
  // Once the content has given up its bottom strip, the bar keeps it: giving it back would
  // move the content under the bar again.
  if (reserved_ == 0 && width > 0 && height > 0) {
    const int least = std::min(width, 360);
    const std::vector<QRect> taken = takenPlaces(window_, current_);
    const int tallest = heightAt(least);
    const Ink ink(window_,
                  QRect(0, std::max(0, height / 2 - tallest), width, height - std::max(0, height / 2 - tallest)),
                  current_);
    for (int bottom = height; bottom >= height / 2 && spot.isNull(); bottom -= 4) {
      const int fullHeight = heightAt(width);
      auto [from, to] = widestGap(taken, ink, bottom - fullHeight, bottom, width);
      if (to - from == width) {
        spot = QRect(0, bottom - fullHeight, width, fullHeight);
      } else if (to - from >= least) {
        const int h = heightAt(to - from);  // narrower, so maybe taller
        const auto [from2, to2] = widestGap(taken, ink, bottom - h, bottom, width);
        if (from2 <= from && to2 >= to) spot = QRect(from, bottom - h, to - from, h);
      }
    }
  }
  if (spot.isNull()) {
    // No free place: the content gives up a strip along the bottom, as tall as the bar.
    const int h = heightAt(width);
    QMargins m = window_->contentsMargins();
    m.setBottom(m.bottom() - reserved_ + h);
    reserved_ = h;
    window_->setContentsMargins(m);
    spot = QRect(0, window_->height() - h, width, h);
  }
  current_->setGeometry(spot);
  placing_ = false;
}

bool MessageBarHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) place();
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
