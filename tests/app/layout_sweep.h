#pragma once

// The sweep over the whole main window: one window per size and language, every
// character the drawer offers switched inside it (its own switches, weapon passive and
// set effects on), then again with large figures. Each case walks every text the window
// draws, in widgets and in painted rows alike, and names each fault:
// - a figure elided or cut by its box (a name may be elided: its whole text is a tooltip);
// - a text or control outside the card it belongs to, or cut by a box that does not
//   scroll (a row that scrolls sideways may run past its edge, with its scroll bar);
// - a focusable control that no scrolling brings into view;
// - a figure with float noise (more than 12 significant digits);
// - a figure of a painted row (a damage title or value, an analysis row) out of view at
//   rest, before any sideways scroll: only bars may run past a row's edge;
// - a row that moves sideways under an up and down turn of the wheel over it or its bar;
// - a text that holds a figure or a name below the readable contrast against its ground
//   (once per element theme, in each language);
// - a message bar of each kind that lies over a figure or a control, in the window and in
//   the damage card dialog (once per language).
// The panel analysis dialog of each character is walked too, against the screen the
// window fills. The window as it starts (in each language), each page (each wiki tab with
// a filter chosen, a tile's page, the other pages) and each dialog come to rest: once what
// they started has run out, nothing paints or lays itself out for half a second. A
// screenshot of each failing case is saved and its path printed, and the faults are
// counted by kind.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QTextDocumentFragment>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calc/variables.h"
#include "catalogue/managers.h"
#include "components/analysis_dialog.h"
#include "components/damage_card_dialog.h"
#include "components/floating_action.h"
#include "components/side_panel.h"
#include "options/actions.h"
#include "options/options_panel.h"
#include "pages/wiki_grid_page.h"
#include "pages/wiki_page.h"
#include "pages/wiki_tile_grid.h"
#include "platform/clipboard.h"
#include "platform/message_bar.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "shell/application.h"
#include "record/user_actions.h"
#include "services/artifact_rating.h"
#include "services/build_application.h"
#include "services/navigation.h"
#include "services/paste_build.h"
#include "shell/panels.h"
#include "shell_fixture.h"
#include "support/at_rest.h"
#include "widgets/analysis_option_view.h"
#include "widgets/chip.h"
#include "widgets/damage_card_canvas.h"
#include "widgets/fit_label.h"
#include "widgets/h_scroll_row.h"
#include "widgets/paint/card_frame.h"
#include "widgets/paint/held_update.h"
#include "widgets/paint/layout_hold.h"
#include "widgets/row_list.h"
#include "widgets/stat_card.h"
#include "widgets/tappable.h"

namespace talmora::test::sweep {

struct Fault {
  QString text;    // the text, or what the control is
  QString reason;  // what is wrong with it
  QPointer<QWidget> widget;
};

// More than 12 significant digits in a decimal: "45.251999999999995".
inline QString floatNoise(const QString& text) {
  static const QRegularExpression number(QStringLiteral("\\d+\\.\\d+"));
  for (const QRegularExpressionMatch& m : number.globalMatch(text)) {
    QString digits = m.captured();
    digits.remove(QLatin1Char('.'));
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    if (digits.size() > 12) return m.captured();
  }
  return {};
}

inline bool holdsFigure(const QString& text) {
  static const QRegularExpression digit(QStringLiteral("\\d"));
  return text.contains(digit);
}

// Whether the part of `full` that `shown` leaves out holds a figure.
inline bool losesFigure(const QString& full, const QString& shown) {
  if (shown == full) return false;
  QString kept = shown;
  if (kept.endsWith(QChar(0x2026))) kept.chop(1);
  return holdsFigure(full.startsWith(kept) ? full.mid(kept.size()) : full);
}

// What kind of fault a reason tells, for the count by kind: the reason without its
// figures, quoted texts, measures and the widget it names.
inline QString faultKind(const QString& reason) {
  static const QRegularExpression details(QStringLiteral("\\[.*\\]|\"[^\"]*\"|\\([^)]*\\)|\\d+"));
  return QString(reason).remove(details).simplified();
}

// The names a text may hold in a language: characters, weapons and artifact sets.
inline QSet<QString> catalogueNames(const QString& lang) {
  QSet<QString> names;
  const std::string code = lang.toStdString();
  for (const auto& [key, c] : CharacterManager::getCharacters()) names.insert(QString::fromStdString(c->getName(code)));
  for (const auto& [key, w] : WeaponManager::getWeapons()) names.insert(QString::fromStdString(w->getName(code)));
  for (const auto& [key, a] : ArtifactManager::getArtifacts()) names.insert(QString::fromStdString(a->getName(code)));
  names.remove(QString());
  return names;
}

inline QString plainText(const QLabel* l) {
  if (l->textFormat() == Qt::PlainText || !Qt::mightBeRichText(l->text())) return l->text();
  return QTextDocumentFragment::fromHtml(l->text()).toPlainText();
}

// The rounded card a card widget paints, inside its margin.
inline bool cardRect(const QWidget* w, QRect* card) {
  if (!dynamic_cast<const CardSurface*>(w)) return false;
  const int margin = qobject_cast<const StatCardFrame*>(w) ? 10 : 0;
  *card = w->rect().adjusted(margin, margin, -margin, -margin);
  return true;
}

// Whether a widget is one the walk checks for its place: a text or a control.
inline bool isLeaf(const QWidget* w) {
  if (qobject_cast<const QScrollBar*>(w)) return false;
  if (const auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty();
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const RowList*>(w) ||
         qobject_cast<const StatSectionLines*>(w) || qobject_cast<const AnalysisOptionView*>(w);
}

// A scroll area whose viewport is `w`.
inline const QAbstractScrollArea* scrollAreaOf(const QWidget* viewport) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget());
  return area && area->viewport() == viewport ? area : nullptr;
}

// A turn down of the wheel at `at` (in `top`), passed up from `target` until one takes it,
// as the pointer's turn is: a widget takes it when it handles the event and leaves it
// accepted. A scroll area itself handles none (its viewport does) and leaves the flag as
// it came.
inline void turnDown(QWidget* top, QWidget* target, QPoint at) {
  for (QWidget* c = target; c; c = c->parentWidget()) {
    const QPoint local = c->mapFrom(top, at);
    QWheelEvent turn(local, c->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    if (QApplication::sendEvent(c, &turn) && turn.isAccepted()) break;
    if (c->isWindow() || c->testAttribute(Qt::WA_NoMousePropagation)) break;
  }
}

// Something that scrolls sideways: where a turn over it starts, and its sideways scroll.
struct SidewaysRow {
  QString name;
  QWidget* over;
  QPoint at;  // in `over`
  std::function<int()> value;
  std::function<void(int)> setValue;

  // Turns the wheel down over the row, from the top of every column around it, and puts
  // everything back: where the row then stood, and whether a column around it moved.
  std::pair<int, bool> turnDown(QWidget* top) const {
    QWidget* under = over->childAt(at);
    QWidget* target = under ? under : over;
    std::vector<std::pair<QScrollBar*, int>> columns;
    for (QWidget* p = target; p && p != top; p = p->parentWidget())
      if (auto* a = qobject_cast<QAbstractScrollArea*>(p)) {
        columns.emplace_back(a->verticalScrollBar(), a->verticalScrollBar()->value());
        a->verticalScrollBar()->setValue(0);
      }
    const int before = value();
    sweep::turnDown(top, target, over->mapTo(top, at));
    const int after = value();
    setValue(before);
    bool scrolled = false;
    for (auto& [bar, was] : columns) {
      scrolled |= bar->value() != 0;
      bar->setValue(was);
    }
    return {after, scrolled};
  }
};

// Every row of a window that scrolls sideways now: horizontal scroll bars, painted rows,
// sideways strips and scroll areas.
inline std::vector<SidewaysRow> sidewaysRows(QWidget* top) {
  std::vector<SidewaysRow> rows;
  for (QWidget* w : top->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->window() != top) continue;
    if (auto* bar = qobject_cast<QScrollBar*>(w); bar && bar->orientation() == Qt::Horizontal && bar->maximum() > 0)
      rows.push_back({QStringLiteral("horizontal scroll bar"), bar, bar->rect().center(),
                      [bar] { return bar->value(); }, [bar](int v) { bar->setValue(v); }});
    if (auto* list = qobject_cast<RowList*>(w))
      for (int row = 0; row < list->rowCount(); ++row)
        if (list->rowShown(row) && list->scrollMaximum(row) > 0)
          rows.push_back({list->text(row, 0), list, list->viewRect(row).center(),
                          [list, row] { return list->scrollValue(row); },
                          [list, row](int v) { list->setScrollValue(row, v); }});
    if (auto* row = qobject_cast<HScrollRow*>(w); row && row->horizontalScrollBar()->maximum() > 0) {
      QScrollBar* bar = row->horizontalScrollBar();
      rows.push_back({describe(row), row->content(), row->content()->mapFrom(row, QPoint(row->width() / 2, 2)),
                      [bar] { return bar->value(); }, [bar](int v) { bar->setValue(v); }});
    }
    if (const QAbstractScrollArea* area = scrollAreaOf(w); area && area->horizontalScrollBar()->maximum() > 0) {
      QScrollBar* bar = area->horizontalScrollBar();
      rows.push_back(
          {describe(area), w, w->rect().center(), [bar] { return bar->value(); }, [bar](int v) { bar->setValue(v); }});
    }
  }
  return rows;
}

// Walks a window's texts and controls. `screen` is the size of the screen the main
// window fills; a dialog must fit it too.
class Walk {
public:
  explicit Walk(QSize screen) : screen_(screen) {}

  std::vector<Fault> faults;

  void window(QWidget* top) {
    const QList<QWidget*> all = top->findChildren<QWidget*>();
    std::vector<std::pair<QWidget*, QRect>> fields;
    for (QWidget* w : all) {
      if (!w->isVisible() || w->width() <= 0 || w->height() <= 0) continue;
      texts(w);
      if (isLeaf(w)) place(w);
      if (auto* area = qobject_cast<QScrollArea*>(w)) band(area);
      if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) wheel(top, area);
      if (isField(w)) fields.emplace_back(w, QRect(w->mapTo(top, QPoint()), w->size()));
    }
    sideways(top);
    // Fields keep a gap between them.
    for (std::size_t i = 0; i < fields.size(); ++i)
      for (std::size_t j = i + 1; j < fields.size(); ++j)
        if (fields[i].second.adjusted(-1, -1, 1, 1).intersects(fields[j].second))
          add(fieldName(fields[i].first), QStringLiteral("touches the field \"%1\"").arg(fieldName(fields[j].first)),
              fields[i].first);
  }

  // Every text that holds a figure or a name reads on its ground: kTextContrast, or 3 : 1
  // for large text (24 px, or 18.66 px bold). The ground is read from a picture of the
  // column the text lies in, whole (scrolled at rest), or of the window.
  void contrast(QWidget* top, const QSet<QString>& names) {
    struct Ink {
      QString text;
      QRect box;      // in `w`
      QColor colour;  // invalid: read from the picture, its strongest pixel
      int px;
      bool bold;
      QWidget* w;
    };
    const auto wanted = [&names](const QString& t) { return holdsFigure(t) || names.contains(t.trimmed()); };
    std::vector<Ink> inks;
    for (QWidget* w : top->findChildren<QWidget*>()) {
      if (!w->isVisible() || w->window() != top || w->width() <= 0 || w->height() <= 0) continue;
      const int px = QFontInfo(w->font()).pixelSize();
      const bool bold = w->font().bold();
      if (auto* l = qobject_cast<QLabel*>(w)) {
        auto* f = qobject_cast<FitLabel*>(w);
        const QString text = f ? f->shownText() : plainText(l);
        if (text.isEmpty() || !l->pixmap().isNull() || !wanted(f ? f->text() : text)) continue;
        // A rich text may colour its own parts.
        const bool ownColours = l->textFormat() != Qt::PlainText && Qt::mightBeRichText(l->text());
        const QColor declared = ownColours ? QColor()
                                           : l->palette().color(l->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                                l->foregroundRole());
        inks.push_back({text, l->contentsRect(), declared, f ? f->shownPixelSize() : px, bold, w});
      } else if (auto* list = qobject_cast<RowList*>(w)) {
        for (int row = 0; row < list->rowCount(); ++row) {
          if (!list->rowShown(row)) continue;
          for (int i = 0; i < list->textCount(row); ++i) {
            const QString shown = list->shownText(row, i);
            if (shown.isEmpty() || !wanted(list->text(row, i))) continue;
            const QColor c = list->textColour(row, i);
            inks.push_back({shown, list->textRect(row, i) & list->viewRect(row),
                            c.isValid() ? c : list->palette().color(QPalette::WindowText), list->textPixelSize(row, i),
                            false, w});
          }
        }
      } else if (auto* lines = qobject_cast<StatSectionLines*>(w)) {
        for (const auto& [text, box] : lines->legendTexts())
          if (wanted(text)) inks.push_back({text, box, QColor(), px, bold, w});
      } else if (auto* option = qobject_cast<AnalysisOptionView*>(w)) {
        for (int row = 0; row < static_cast<int>(option->option().rows.size()); ++row)
          inks.push_back({option->rowTexts(row).join(QLatin1Char(' ')), option->rowRect(row).toAlignedRect(), QColor(),
                          px, false, w});
      } else if (auto* chip = qobject_cast<Chip*>(w)) {
        if (wanted(chip->look().text)) inks.push_back({chip->look().text, chip->rect(), QColor(), px, bold, w});
      }
    }
    if (inks.empty()) return;
    const QImage window = top->grab().toImage();
    std::map<QWidget*, QImage> columns;
    for (const Ink& ink : inks) {
      // The content of the innermost column around, drawn whole over the ground the
      // window shows behind it; else the window as shown.
      QWidget* root = ink.w;
      const QAbstractScrollArea* column = nullptr;
      for (; root != top; root = root->parentWidget()) {
        column = root->parentWidget() ? scrollAreaOf(root->parentWidget()) : nullptr;
        if (column && column->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) break;
        column = nullptr;
      }
      auto it = columns.find(root);
      if (it == columns.end()) {
        QImage picture = window;
        if (column) {
          const QWidget* view = column->viewport();
          picture = QImage(root->size(), QImage::Format_ARGB32);
          picture.fill(groundOf(window, QRect(view->mapTo(top, QPoint()), view->size())));
          root->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        it = columns.emplace(root, picture).first;
      }
      // The part shown at rest: a text that a row or strip around it cuts off scrolls into
      // view; one read from the picture counts only where it shows whole.
      QRect box = QRect(ink.w->mapTo(root, ink.box.topLeft()), ink.box.size());
      for (QWidget* p = ink.w; p != root; p = p->parentWidget()) box &= QRect(p->mapTo(root, QPoint()), p->size());
      box &= it->second.rect();
      if (box.width() < 2 || box.height() < 2 || (!ink.colour.isValid() && box.size() != ink.box.size())) continue;
      const QColor ground = groundOf(it->second, box);
      QColor text = ink.colour;
      if (!text.isValid()) {
        double best = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
          for (int x = box.left(); x <= box.right(); ++x)
            if (const QColor c = it->second.pixelColor(x, y); contrastRatio(c, ground) > best) {
              best = contrastRatio(c, ground);
              text = c;
            }
      }
      const bool large = ink.px >= 24 || (ink.bold && ink.px * 3 >= 56);
      const double least = large ? 3.0 : kTextContrast;
      const double ratio = contrastRatio(text, ground);
      if (ratio < least - 0.005)
        add(ink.text,
            QStringLiteral("contrast %1 : 1 below %2 : 1 (%3 on %4)")
                .arg(ratio, 0, 'f', 2)
                .arg(least, 0, 'f', 1)
                .arg(text.name(QColor::HexArgb), ground.name()),
            ink.w);
    }
  }

  // Nothing that holds a figure, and no control, lies under a message bar of `kind`.
  void uncovered(QWidget* top, const MessageBar* bar, const QString& kind) {
    const QRect under(bar->mapTo(top, QPoint()), bar->size());
    for (QWidget* w : top->findChildren<QWidget*>()) {
      if (!w->isVisible() || w->window() != top || w == bar || bar->isAncestorOf(w)) continue;
      std::vector<std::pair<QString, QRectF>> items;  // in `w`
      if (isControl(w)) {
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        items.emplace_back(b && !b->text().isEmpty() ? b->text() : describe(w), w->rect());
      } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (holdsFigure(plainText(l))) items.emplace_back(plainText(l), l->contentsRect());
      } else if (auto* list = qobject_cast<RowList*>(w)) {
        for (int row = 0; row < list->rowCount(); ++row)
          for (int i = 0; list->rowShown(row) && i < list->textCount(row); ++i)
            if (holdsFigure(list->shownText(row, i)))
              items.emplace_back(list->text(row, i), list->textRect(row, i) & list->viewRect(row));
      } else if (auto* lines = qobject_cast<StatSectionLines*>(w)) {
        for (const auto& [text, box] : lines->legendTexts())
          if (holdsFigure(text)) items.emplace_back(text, box);
      } else if (auto* canvas = qobject_cast<DamageCardCanvas*>(w)) {
        const double k = canvas->displayScale();
        for (const DamageCardCanvas::DrawnText& t : canvas->drawnTexts())
          if (holdsFigure(t.text)) items.emplace_back(t.text, QRectF(t.box.topLeft() * k, t.box.size() * k));
      }
      for (const auto& [text, box] : items) {
        QRect seen(w->mapTo(top, box.toAlignedRect().topLeft()), box.toAlignedRect().size());
        for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
          seen &= QRect(p->mapTo(top, QPoint()), p->size());
        if (seen.intersects(under))
          add(text, QStringLiteral("under the %1 bar (%2 in %3)").arg(kind, rectText(seen & under), rectText(under)),
              w);
      }
    }
  }

private:
  // What the user works: a button, a field, a slider, a tile that takes clicks (not a
  // scroll bar).
  static bool isControl(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w)) return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const Tappable*>(w);
  }

  // The ground of a box: its most frequent colour.
  static QColor groundOf(const QImage& picture, const QRect& box) {
    std::map<QRgb, int> counts;
    const QRect r = box & picture.rect();
    const int step = std::max(1, r.width() * r.height() / 4000);
    for (int i = 0; i < r.width() * r.height(); i += step)
      ++counts[picture.pixel(r.left() + i % r.width(), r.top() + i / r.width())];
    if (counts.empty()) return Qt::white;
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return QColor::fromRgba(most->first);
  }

  // A field the user types in or picks from; a field's own editor is part of it.
  static bool isField(const QWidget* w) {
    if (w->inherits("talmora::NumberField") || qobject_cast<const QComboBox*>(w)) return true;
    return qobject_cast<const QLineEdit*>(w) && !w->parentWidget()->inherits("talmora::NumberField") &&
           !qobject_cast<const QComboBox*>(w->parentWidget());
  }
  static QString fieldName(const QWidget* w) {
    if (auto* label = w->findChild<FitLabel*>()) return label->text();
    return describe(w);
  }

  // A column that has to scroll holds no empty band between its parts.
  void band(QScrollArea* area) {
    QWidget* content = area->widget();
    if (!content || area->verticalScrollBar()->maximum() <= 0) return;
    std::vector<QWidget*> parts;
    for (QObject* o : content->children()) {
      auto* part = qobject_cast<QWidget*>(o);
      if (part && part->isVisible() && !part->isWindow() && part->height() < content->height() * 9 / 10)
        parts.push_back(part);
    }
    std::sort(parts.begin(), parts.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    int covered = -1;
    for (QWidget* part : parts) {
      if (covered >= 0 && part->y() - covered > kBand)
        add(describe(part),
            QStringLiteral("an empty band of %1 px above it, in a column that has to scroll %2 px")
                .arg(part->y() - covered)
                .arg(area->verticalScrollBar()->maximum()),
            part);
      covered = std::max(covered, part->geometry().bottom() + 1);
    }
  }
  static constexpr int kBand = 100;

  // A turn of the wheel over a column that can scroll scrolls it, or the view around it.
  void wheel(QWidget* top, QAbstractScrollArea* area) {
    QScrollBar* own = area->verticalScrollBar();
    if (own->maximum() <= 0) return;
    QRect seen(area->viewport()->mapTo(top, QPoint()), area->viewport()->size());
    for (QWidget* p = area->parentWidget(); p && !seen.isEmpty(); p = p->parentWidget())
      seen &= QRect(p->mapTo(top, QPoint()), p->size());
    if (seen.isEmpty()) return;
    // A point over the column's own content, not over a control that takes the wheel itself.
    QPoint at;
    QWidget* target = nullptr;
    for (int i = 1; i < 6 && !target; ++i)
      for (int j = 1; j < 6 && !target; ++j) {
        const QPoint p(seen.left() + seen.width() * j / 6, seen.top() + seen.height() * i / 6);
        QWidget* under = top->childAt(p);
        bool own = false, takes = false;
        for (QWidget* c = under; c; c = c->parentWidget()) {
          own |= c == area;
          takes |= qobject_cast<QAbstractSlider*>(c) || qobject_cast<QComboBox*>(c) ||
                   qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QLineEdit*>(c);
        }
        if (own && !takes) {
          at = p;
          target = under;
        }
      }
    if (!target) return;
    std::vector<std::pair<QScrollBar*, int>> bars;
    for (QWidget* p = target; p; p = p->parentWidget())
      if (auto* a = qobject_cast<QAbstractScrollArea*>(p))
        bars.emplace_back(a->verticalScrollBar(), a->verticalScrollBar()->value());
    // From the top of every column around, a turn down moves one of them.
    for (auto& [bar, value] : bars) bar->setValue(0);
    turnDown(top, target, at);
    bool moved = false;
    for (auto& [bar, value] : bars) {
      moved |= bar->value() != 0;
      bar->setValue(value);
    }
    if (!moved)
      add(describe(area),
          QStringLiteral("the wheel over it scrolls nothing, while it can scroll %1 px").arg(own->maximum()), area);
  }

  // An up and down turn of the wheel over a row that scrolls sideways, or over its bar,
  // leaves the row where it stands: every horizontal scroll bar, painted row, sideways
  // strip and sideways scroll area of the window.
  void sideways(QWidget* top) {
    const std::vector<SidewaysRow> rows = sidewaysRows(top);
    for (const SidewaysRow& r : rows) {
      const int before = r.value();
      const int after = r.turnDown(top).first;
      if (after != before)
        add(r.name,
            QStringLiteral("moved sideways by %1 px under an up and down turn of the wheel").arg(after - before),
            r.over);
    }
  }

  void add(const QString& text, const QString& reason, QWidget* w) {
    faults.push_back({text, reason + QStringLiteral(" [") + describe(w) + QLatin1Char(']'), w});
  }

  void noise(const QString& text, QWidget* w) {
    const QString n = floatNoise(text);
    if (!n.isEmpty()) add(text, QStringLiteral("float noise ") + n, w);
  }

  void texts(QWidget* w) {
    if (auto* f = qobject_cast<FitLabel*>(w)) {
      noise(f->text(), w);
      // A field's label names what is typed in it: whole, as beside the manual fields.
      if (f->parentWidget()->inherits("talmora::NumberField") && f->shownText() != f->text())
        add(f->text(), QStringLiteral("field label elided: \"%1\"").arg(f->shownText()), w);
      if (losesFigure(f->text(), f->shownText()))
        add(f->text(), QStringLiteral("figure elided: \"%1\"").arg(f->shownText()), w);
      if (f->sizeHint().height() > f->height() + 1)
        add(f->text(),
            QStringLiteral("cut top and bottom (%1 of %2 px high)").arg(f->height()).arg(f->sizeHint().height()), w);
      return;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
      const QString text = plainText(l);
      if (text.isEmpty() || !l->pixmap().isNull()) return;
      noise(text, w);
      if (l->wordWrap()) {
        const int need = l->heightForWidth(l->width());
        if (need > l->height() + 1)
          add(text, QStringLiteral("cut below (%1 of %2 px high)").arg(l->height()).arg(need), w);
      } else {
        const QSize need = l->sizeHint();
        if (need.width() > l->width() + 1)
          add(text, QStringLiteral("cut (%1 of %2 px wide)").arg(l->width()).arg(need.width()), w);
        else if (need.height() > l->height() + 2)
          add(text, QStringLiteral("cut top and bottom (%1 of %2 px high)").arg(l->height()).arg(need.height()), w);
      }
      return;
    }
    if (auto* c = qobject_cast<Chip*>(w)) {
      noise(c->look().text, w);
      const int need = c->heightForWidth(c->width());
      if (need > c->height() + 1)
        add(c->look().text, QStringLiteral("chip text cut (%1 of %2 px high)").arg(c->height()).arg(need), w);
      return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      const QString text = QString(b->text()).remove(QLatin1Char('&'));
      if (text.isEmpty()) return;
      noise(text, w);
      const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
      const int need = b->fontMetrics().horizontalAdvance(text) + icon;
      if (need > b->width()) add(text, QStringLiteral("cut (%1 of %2 px wide)").arg(b->width()).arg(need), w);
      return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      noise(e->text(), w);
      const int need = e->fontMetrics().horizontalAdvance(e->text());
      if (need > e->width() - 8)
        add(e->text(), QStringLiteral("does not fit its field (%1 of %2 px wide)").arg(e->width() - 8).arg(need), w);
      return;
    }
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
      QStyleOptionComboBox opt;
      opt.initFrom(cb);
      opt.editable = cb->isEditable();
      opt.frame = cb->hasFrame();
      opt.currentText = cb->currentText();
      const QRect field = cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb);
      noise(cb->currentText(), w);
      const QString shown = cb->fontMetrics().elidedText(cb->currentText(), Qt::ElideRight, field.width());
      if (losesFigure(cb->currentText(), shown))
        add(cb->currentText(), QStringLiteral("figure elided: \"%1\"").arg(shown), w);
      return;
    }
    if (auto* list = qobject_cast<RowList*>(w)) {
      rowTexts(list);
      return;
    }
    if (auto* lines = qobject_cast<StatSectionLines*>(w)) {
      const bool scrolls = qobject_cast<HScrollRow*>(lines->parentWidget()) != nullptr;
      for (const auto& [text, box] : lines->legendTexts()) {
        noise(text, w);
        if (!scrolls && (box.right() > lines->width() || box.left() < 0))
          add(text, QStringLiteral("runs past the card's edge"), w);
      }
      return;
    }
    if (auto* option = qobject_cast<AnalysisOptionView*>(w)) {
      noise(option->targetLine(), w);
      for (int row = 0; row < static_cast<int>(option->option().rows.size()); ++row) {
        const QStringList texts = option->rowTexts(row);
        for (const QString& t : texts) noise(t, w);
        const QRectF box = option->rowRect(row);
        if (!box.isEmpty() && (box.left() < -0.5 || box.right() > option->width() + 0.5))
          add(texts.join(QLatin1Char(' ')),
              QStringLiteral("analysis row wider than its option (%1 of %2 px)")
                  .arg(qRound(box.width()))
                  .arg(option->width()),
              w);
      }
    }
  }

  void rowTexts(RowList* list) {
    for (int row = 0; row < list->rowCount(); ++row) {
      if (!list->rowShown(row)) continue;
      const bool scrolls = list->scrollMaximum(row) > 0;
      for (int i = 0; i < list->textCount(row); ++i) {
        const QString full = list->text(row, i);
        const QString shown = list->shownText(row, i);
        if (shown.isEmpty()) continue;
        noise(shown, list);
        if (losesFigure(full, shown)) add(full, QStringLiteral("figure elided: \"%1\"").arg(shown), list);
        const QRect r = list->textRect(row, i);
        if (!scrolls && (r.left() < -1 || r.right() > list->width()))
          add(full, QStringLiteral("runs past the card's edge without a scroll bar"), list);
        // Before any sideways scroll every figure shows whole: only bars run past the row.
        const QRect view = list->viewRect(row);
        const QRect atRest = r.translated(list->scrollValue(row), 0);
        if (holdsFigure(shown) && (atRest.left() < view.left() - 1 || atRest.right() > view.right() + 1))
          add(full,
              QStringLiteral("figure out of view at rest (%1 px past its row)")
                  .arg(std::max(view.left() - atRest.left(), atRest.right() - view.right())),
              list);
      }
    }
  }

  // Follows a text or control up to its window: every box it lies in either holds it or
  // scrolls to it, and every card it lies in holds it.
  void place(QWidget* w) {
    const bool focusable = (w->focusPolicy() & Qt::TabFocus) && w->isEnabled();
    const QString what = [w] {
      if (auto* l = qobject_cast<QLabel*>(w)) return plainText(l);
      if (auto* f = qobject_cast<Chip*>(w)) return f->look().text;
      if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) return b->text();
      if (auto* o = qobject_cast<AnalysisOptionView*>(w)) return o->targetLine();
      return QString();
    }();
    const QString name = what.isEmpty() ? describe(w) : what;
    QRect r = w->rect();
    QWidget* c = w;
    while (!c->isWindow()) {
      QWidget* p = c->parentWidget();
      r.translate(c->pos());
      if (const QAbstractScrollArea* area = scrollAreaOf(p)) {
        // Reachable where the scroll range reaches, then shown somewhere in the viewport.
        const QPoint at =
            r.topLeft() + QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
        const QRect reach(0, 0, p->width() + area->horizontalScrollBar()->maximum(),
                          p->height() + area->verticalScrollBar()->maximum());
        if (!reach.adjusted(-1, -1, 1, 1).contains(QRect(at, r.size()))) {
          add(name,
              focusable ? QStringLiteral("cannot be scrolled into view") : QStringLiteral("beyond its scroll range"),
              w);
          return;
        }
        r = QRect(p->pos(), r.size().boundedTo(p->size()));
        c = const_cast<QAbstractScrollArea*>(area);
        continue;
      }
      if (auto* row = qobject_cast<HScrollRow*>(p); row && c == row->content()) {
        const QScrollBar* bar = row->horizontalScrollBar();
        const int reach = row->width() + (bar ? bar->maximum() : 0);
        const int x = r.x() + (bar ? bar->value() : 0);
        if (x < -1 || x + r.width() > reach + 1 || r.top() < -1 || r.bottom() > row->height()) {
          add(name, QStringLiteral("beyond its row's scroll range"), w);
          return;
        }
        r = QRect(0, r.y(), std::min(r.width(), row->width()), r.height());
        c = row;
        continue;
      }
      QRect card;
      if (cardRect(p, &card) && !card.adjusted(-1, -1, 1, 1).contains(r)) {
        add(name, QStringLiteral("outside its card (%1 in %2)").arg(rectText(r), rectText(card)), w);
        return;
      }
      if (!p->rect().adjusted(-1, -1, 1, 1).contains(r)) {
        add(name,
            QStringLiteral("%1 (%2 in %3 %4)")
                .arg(focusable ? QStringLiteral("cannot be scrolled into view") : QStringLiteral("cut by its box"),
                     rectText(r), describe(p), rectText(p->rect())),
            w);
        return;
      }
      c = p;
    }
    // A dialog stands on the screen at best from its top-left corner.
    const QRect limit = c->inherits("QDialog") ? QRect(QPoint(), screen_) & c->rect() : c->rect();
    if (!limit.adjusted(-1, -1, 1, 1).contains(r))
      add(name,
          QStringLiteral("%1 (%2 on a screen of %3 x %4)")
              .arg(focusable ? QStringLiteral("cannot be scrolled into view") : QStringLiteral("off the screen"),
                   rectText(r))
              .arg(screen_.width())
              .arg(screen_.height()),
          w);
  }

  static QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  }

  QSize screen_;
};

// The state comes to rest: once what it started has run out (see finishQueuedWork),
// nothing paints and nothing is laid out for `ms` ms. Adds a fault for each widget that
// did, or that kept moving while the state was left to settle.
inline void rest(Walk& walk, int ms = 500) {
  std::map<QString, int> restless;
  finishQueuedWork(5000, &restless);
  RestWatch watch;
  QTest::qWait(ms);
  for (const auto& [what, times] : restless)
    walk.faults.push_back({what, QStringLiteral("kept moving: %1 times while left to settle").arg(times), {}});
  for (const auto& [what, times] : watch.moved)
    walk.faults.push_back({what, QStringLiteral("%1 times in %2 ms at rest").arg(times).arg(ms), {}});
}

// Lets the state reach every panel: the bridge's turn, held updates, layouts.
inline void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    runHeldUpdates();
    settleLayouts();
  }
  QCoreApplication::processEvents();
}

// Switches on what the character's, its weapon's and its sets' tiles offer: every switch
// chip and check box on, every stack slider at its top, until nothing new shows.
inline void switchEverythingOn() {
  for (int round = 0; round < 12; ++round) {
    const options::OptionsModel model = options::buildOptionsModel();
    std::vector<const options::ControlModel*> off;
    for (const options::SectionModel& section : model.sections) {
      if (section.key == options::kUsualSection || section.key == options::kManualSection) continue;
      options::OptionsModel one;
      one.sections.push_back(section);
      for (const options::ControlModel* c : one.controls()) {
        const bool isOff =
            ((c->kind == options::Kind::switchChip || c->kind == options::Kind::checkBox) && !c->selected) ||
            (c->kind == options::Kind::slider && c->position < c->max);
        if (isOff && c->source) off.push_back(c);
      }
      for (const options::ControlModel* c : off) {
        if (c->kind == options::Kind::switchChip) options::tap(*c->source);
        if (c->kind == options::Kind::checkBox) options::check(*c->source, true);
        if (c->kind == options::Kind::slider) options::slide(*c->source, c->max);
      }
      if (!off.empty()) break;  // the pointers point into this section's copy: a new round reads anew
    }
    if (off.empty()) return;
  }
}

inline void setLargeFigures(bool on) {
  vals().manualatkOn = on;
  vals().manualatk = on ? 9999 : 0;
  vals().manualCDpercentOn = on;
  vals().manualCDpercent = on ? 999 : 0;
}

// Brings a widget into view in every scroll area around it, innermost first.
inline void showInView(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w, 0, 0);
  settle();
}

// Saves a screenshot of a failing case, the first fault brought into view, and lists
// its faults; false when it has none.
inline bool record(const Walk& walk, QWidget* window, const QString& file, const QString& name, QStringList& report,
                   std::map<QString, int>& kinds) {
  if (walk.faults.empty()) return false;
  for (const Fault& f : walk.faults) ++kinds[faultKind(f.reason)];
  if (QWidget* first = walk.faults.front().widget) showInView(first);
  window->grab().toImage().save(file, "PNG", 80);
  report << name + QStringLiteral(": ") + file;
  for (const Fault& f : walk.faults) report << QStringLiteral("  \"") + f.text + QStringLiteral("\": ") + f.reason;
  return true;
}

// The texts of the three failure bars the default build meets, by kind: a paste that is
// not a build, a rating answer that is not one, and a rating request with no server.
inline std::vector<std::pair<QString, QString>> messageTexts(QWidget* from, ShellEnv& env) {
  std::vector<std::pair<QString, QString>> out;
  Clipboard::setText(QStringLiteral("not a build"));
  pasteBuild(from);
  if (MessageBar* bar = MessageBarHost::shown()) out.emplace_back(QStringLiteral("paste error"), bar->text());
  MessageBarHost::of(from)->hideCurrent();
  for (const auto& [kind, address] :
       {std::pair{QStringLiteral("rating failure"), env.server.baseUrl()},
        std::pair{QStringLiteral("network failure"), QStringLiteral("http://127.0.0.1:9")}}) {
    AppSettings::instance().setOverride(AppSettings::kRatingService, address);
    std::optional<RatingOutcome> outcome;
    fetchstat(
        from, [&outcome](const RatingOutcome& o) { outcome = o; }, std::chrono::seconds(5));
    if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 6000) || outcome->ok) continue;
    out.emplace_back(kind, outcome->fault);
  }
  AppSettings::instance().clearOverride(AppSettings::kRatingService);
  return out;
}

// Opens every page of the window in turn: each tab of the wiki with a filter chosen (a
// rarity, where the tab has chips) and the page of its first tile, then the other pages,
// calling `atRest` on each; back at the calculator after.
inline void visitPages(QWidget* from, const std::function<void(QWidget*, const QString&)>& atRest) {
  PageStack* pages = PageStack::of(from);
  QVERIFY(pages);
  const auto back = [pages] {
    while (pages->depth() > 1) pages->pop();
    settle();
  };
  openPage(from, PageId::wiki);
  settle();
  auto* wiki = pages->currentWidget()->findChild<WikiPage*>();
  QVERIFY(wiki);
  const std::pair<int, std::optional<wiki::Chip>> tabs[] = {
      {0, wiki::Chip{wiki::ChipKind::rarity, 4}}, {1, wiki::Chip{wiki::ChipKind::rarity, 5}}, {2, std::nullopt}};
  for (const auto& [tab, chip] : tabs) {
    wiki->setCurrentTab(tab);
    settle();
    WikiGridPage* grid = wiki->currentGrid();
    QVERIFY(grid);
    QString name = QStringLiteral("wiki tab %1").arg(tab);
    if (chip) {
      grid->toggleChip(*chip);
      settle();
      name += QStringLiteral(" %1-star chip").arg(chip->value);
    }
    atRest(pages->window(), name);
    if (grid->model()->rowCount() == 0) continue;
    grid->openTile(0);
    settle();
    atRest(pages->window(), name + QStringLiteral(" first tile's page"));
    pages->pop();
    settle();
  }
  back();
  for (const PageId id : {PageId::donate, PageId::website, PageId::vozazAzed, PageId::video}) {
    openPage(from, id);
    settle();
    atRest(pages->window(), QString::fromLatin1(pageTitle(id)));
    back();
  }
}

inline void sweepLanguages() {
  QTest::addColumn<QString>("locale");
  QTest::newRow("en") << "en";
  QTest::newRow("zh") << "zh_CN";
  QTest::newRow("ja") << "ja";
}

// One window of `size` in the language of the row: every character, at rest and with
// large figures. Fails with every fault named.
inline void run(QSize size) {
  QFETCH(QString, locale);
  QElapsedTimer clock;
  clock.start();
  ShellEnv env;
  setupApplication();
  Translator::instance().setLocale(locale, nullptr);
  const QString lang = locale.left(2);
  const QString dir = QDir::tempPath() + QStringLiteral("/talmora-sweep");
  QDir().mkpath(dir);

  MainWindow w;
  MainFrame* frame = showLoaded(w, size);
  QVERIFY(frame);
  frame->openDrawer();
  settle();
  auto* side = frame->findChild<SidePanel*>();
  QVERIFY(side);
  std::vector<std::string> characters = side->shownCharacters();
  QVERIFY(!characters.empty());
  frame->closeDrawer();
  QTRY_VERIFY_WITH_TIMEOUT(frame->drawerSlide()->state() == QAbstractAnimation::Stopped && !frame->drawerSettling(),
                           kEventWaitMs);
  auto* menu = frame->findChild<FloatingAction*>();
  QVERIFY(menu);

  QStringList report;
  std::map<QString, int> kinds;
  int cases = 0, failing = 0;
  const QString sizeText = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
  // The screenshots of an earlier run of this window go.
  for (const QString& old : QDir(dir).entryList({sizeText + QLatin1Char('-') + lang + QStringLiteral("-*.png")}))
    QFile::remove(dir + QLatin1Char('/') + old);
  const QString prefix = dir + QLatin1Char('/') + sizeText + QLatin1Char('-') + lang + QLatin1Char('-');

  // Each state that differs comes to rest: the window as it starts in each language;
  // each page and each dialog in the first language; not each character's build (they
  // share their panels).
  const bool firstLanguage = lang == QLatin1String("en");
  const auto atRest = [&](QWidget* top, const QString& state) {
    Walk walk(size);
    rest(walk);
    ++cases;
    QString file = state;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    failing += record(walk, top, prefix + QStringLiteral("rest-") + file + QStringLiteral(".png"),
                      QStringLiteral("%1-%2 %3 at rest").arg(sizeText, lang, state), report, kinds)
                   ? 1
                   : 0;
  };
  atRest(&w, QStringLiteral("main window"));
  if (firstLanguage) visitPages(frame, atRest);

  // The message bars, as the default build shows them.
  const std::vector<std::pair<QString, QString>> bars = messageTexts(frame, env);
  QCOMPARE(bars.size(), std::size_t(3));
  for (const bool inCard : {false, true}) {
    QWidget* top = &w;
    if (inCard) {
      auto* card = new DamageCardDialog(&w);
      card->setAttribute(Qt::WA_DeleteOnClose);
      card->open();
      top = card;
      settle();
      if (firstLanguage) atRest(card, QStringLiteral("damage card dialog"));
    }
    for (const auto& [kind, text] : bars) {
      MessageBar* bar = MessageBarHost::of(top)->show(text, MessageKind::error);
      settle();
      Walk walk(size);
      walk.uncovered(top, bar, kind);
      const QString name = QStringLiteral("%1-%2-%3 bar%4")
                               .arg(sizeText, lang, kind, inCard ? QStringLiteral(" in the damage card") : QString());
      ++cases;
      failing +=
          record(walk, top, prefix + kind + (inCard ? QStringLiteral("-card") : QString()) + QStringLiteral(".png"),
                 name, report, kinds)
              ? 1
              : 0;
      MessageBarHost::of(top)->hideCurrent();
      settle();
    }
    if (inCard) top->close();
    settle();
  }

  const QSet<QString> names = catalogueNames(lang);
  std::set<ElementType> themed;  // the element themes whose contrast is walked
  for (const std::string& id : characters) {
    for (const bool large : {false, true}) {
      selectCharacter(id, userActionHooks());
      switchEverythingOn();
      setLargeFigures(large);
      GlobalState::instance().updateBuff();
      settle();
      Walk walk(size);
      walk.window(&w);
      const CharacterPtr character = CharacterManager::findCharacter(id);
      const bool themes = !large && character && themed.insert(character->elementType).second;
      if (themes) walk.contrast(&w, names);
      const QString name = QStringLiteral("%1-%2-%3-%4")
                               .arg(sizeText, lang, QString::fromStdString(id),
                                    large ? QStringLiteral("large") : QStringLiteral("rest"));
      ++cases;
      bool failed = record(walk, &w, dir + QLatin1Char('/') + name + QStringLiteral(".png"), name, report, kinds);
      // The panel analysis, against the screen.
      if (!large) {
        AnalysisDialog* dialog = menu->showAnalysis();
        settle();
        if (firstLanguage && id == characters.front()) atRest(dialog, QStringLiteral("panel analysis dialog"));
        Walk inDialog(size);
        inDialog.window(dialog);
        if (themes) inDialog.contrast(dialog, names);
        failed |= record(inDialog, dialog, dir + QLatin1Char('/') + name + QStringLiteral("-analysis.png"),
                         name + QStringLiteral(" panel analysis"), report, kinds);
        dialog->close();
        settle();
      }
      failing += failed ? 1 : 0;
    }
  }
  qInfo().noquote() << sizeText << lang << cases << "cases," << failing << "failing, in" << clock.elapsed() << "ms";
  if (!report.isEmpty()) qInfo().noquote() << report.join(QLatin1Char('\n'));
  for (const auto& [kind, count] : kinds) qInfo().noquote() << sizeText << lang << count << "x" << kind;
  QVERIFY2(report.isEmpty(), qPrintable(QStringLiteral("%1 of %2 cases with faults").arg(failing).arg(cases)));
}

}  // namespace talmora::test::sweep
