/*
 * Opens full pages over the main window and takes them off again. Page builders and title keys are
 * kept in two registries. openPage finds the PageStack above a widget, builds the page from its
 * factory or as a placeholder, and pushes it with the translated title. push wraps each page in a
 * holder whose bar has a back button wired to pop, and records one closing callback per push. pop
 * removes the top holder and runs its matching callback.
 */
#include "services/navigation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

#include "platform/theme.h"
#include "platform/translator.h"
#include "widgets/glyph_icon.h"

namespace talmora {

namespace {

std::map<PageId, PageFactory>& pageFactories() {
  // Function-local statics are built on first use, whatever order other statics start in.
  static std::map<PageId, PageFactory> f;
  return f;
}

std::map<PageId, const char*>& pageTitles() {
  static std::map<PageId, const char*> t;
  return t;
}

}  // namespace

void setPageFactory(PageId id, PageFactory factory, const char* title) {
  const bool registered = static_cast<bool>(factory);
  if (registered) {
    pageFactories()[id] = std::move(factory);
  } else {
    pageFactories().erase(id);
  }
  // A title is kept only alongside a factory. Registering again without a title, or clearing the
  // factory, drops any earlier title, so pageTitle's key is used instead.
  if (registered && title) {
    pageTitles()[id] = title;
  } else {
    pageTitles().erase(id);
  }
}

const char* pageTitle(PageId id) {
  switch (id) {
    case PageId::wiki: return "Wiki";
    case PageId::donate: return "Buy Me a Coffee";
    case PageId::website: return "Talmora toolbox";
    case PageId::vozazAzed: return "Vozaz Azed";
    case PageId::video: return "Recommended Video";
  }
  return "";
}

QWidget* createPage(PageId id, QWidget* parent) {
  auto it = pageFactories().find(id);
  if (it != pageFactories().end()) {
    // A factory that returns nullptr also falls back to the placeholder.
    if (QWidget* w = it->second(parent)) return w;
  }
  auto* page = new QWidget(parent);
  page->setObjectName("placeholderPage");
  page->setAutoFillBackground(true);
  return page;
}

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent) {}

PageStack* PageStack::of(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* s = qobject_cast<PageStack*>(w)) return s;
  }
  return nullptr;
}

void PageStack::push(QWidget* page, const QString& title, std::function<void()> onClosed) {
  auto* holder = new QWidget(this);
  holder->setAutoFillBackground(true);
  auto* col = new QVBoxLayout(holder);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* bar = new QWidget(holder);
  bar->setObjectName("pageBar");
  bar->setAutoFillBackground(true);
  bar->setFixedHeight(56);
  const ThemeColors& t = ThemeSwitcher::instance().colors();
  QPalette p = bar->palette();
  p.setColor(QPalette::Window, t.secondary);
  bar->setPalette(p);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 16, 0);
  auto* back = new QToolButton(bar);
  back->setObjectName("backButton");
  back->setAutoRaise(true);
  back->setIcon(glyphIcon(Glyph::back, t.onSecondary));
  back->setIconSize(QSize(24, 24));
  back->setFixedSize(48, 48);
  back->setAccessibleName(translate("Back"));
  connect(back, &QToolButton::clicked, this, &PageStack::pop);
  auto* label = new QLabel(title, bar);
  QFont f = label->font();
  f.setPixelSize(20);
  label->setFont(f);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(t.onSecondary.name()));
  row->addWidget(back);
  row->addWidget(label, 1);
  col->addWidget(bar);
  page->setParent(holder);
  col->addWidget(page, 1);
  addWidget(holder);
  // Each push appends exactly one callback, and pop takes the last one as it removes the top
  // holder, which keeps the two lists in step.
  onClosed_.append(std::move(onClosed));
  setCurrentWidget(holder);
  emit pagePushed(page);
}

void PageStack::pop() {
  if (count() <= 1) return;
  QWidget* top = widget(count() - 1);
  removeWidget(top);
  // The holder is deleted later because pop can run from the back button's clicked signal, and
  // that button lives inside the holder being removed.
  top->deleteLater();
  auto done = onClosed_.takeLast();
  setCurrentIndex(count() - 1);
  emit pagePopped();
  // The callback runs last, after the lower page is current and pagePopped has been emitted, so it
  // sees the stack in its new state.
  if (done) done();
}

void openPage(QWidget* from, PageId id, std::function<void()> onClosed) {
  PageStack* stack = PageStack::of(from);
  // Without a PageStack among the ancestors nothing opens, and onClosed never runs.
  if (!stack) return;
  const auto registered = pageTitles().find(id);
  // A registered title key wins over the built-in one, and the chosen key is then translated.
  const char* title = registered != pageTitles().end() ? registered->second : pageTitle(id);
  stack->push(createPage(id, stack), translate(title), std::move(onClosed));
}

}  // namespace talmora
