#pragma once

#include <QStackedWidget>
#include <QString>

#include <functional>

namespace talmora {

// The full pages that open over the window.
enum class PageId { wiki, donate, website, vozazAzed, video };

using PageFactory = std::function<QWidget*(QWidget* parent)>;

// Replaces the builder of a page; an empty factory restores the placeholder page.
// `title`, when given, is the translation key of the pushed page's title in place
// of pageTitle's.
void setPageFactory(PageId id, PageFactory factory, const char* title = nullptr);
// The English title of a page (a translation key).
const char* pageTitle(PageId id);
// Builds a page: the registered factory's, else a placeholder titled after the page.
QWidget* createPage(PageId id, QWidget* parent);

// The window's stack of pages: the home page at the bottom, pages pushed over it
// with a bar holding a back button and the page's title.
class PageStack : public QStackedWidget {
  Q_OBJECT
public:
  explicit PageStack(QWidget* parent = nullptr);

  // The stack of the window holding `widget`, or nullptr.
  static PageStack* of(QWidget* widget);

  // Shows `page` over the current one; `onClosed` runs when it is popped.
  void push(QWidget* page, const QString& title, std::function<void()> onClosed = {});
  // Removes the top page (never the home page).
  void pop();
  int depth() const { return count(); }

signals:
  void pagePushed(QWidget* page);
  void pagePopped();

private:
  QList<std::function<void()>> onClosed_;
};

// Opens one of the full pages over the window holding `from`.
void openPage(QWidget* from, PageId id, std::function<void()> onClosed = {});

}  // namespace talmora
