/*
 * Defines a detail page's frame and the parts that fill it. In a DetailFrame, a scroll area's
 * canvas holds a column that starts as a spinner row above a stretch. setContent inserts the page
 * at the top of that column once, and showFailure swaps the spinner for a message. The header band
 * is a child of the canvas kept out of the column, so it floats at (0, 0) over the body; relayout
 * sizes it from the window's width on every resize and show. addDetailFrame, loadDetail,
 * makeStatsBox and the colour helpers wrap these steps. extractPageColors delivers its colours
 * later, through a callback.
 */
#include "pages/wiki_frame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "catalogue/logging.h"
#include "pages/wiki_style.h"
#include "platform/image_palette.h"
#include "platform/responsive_grid.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "widgets/busy_spinner.h"
#include "widgets/display_helpers.h"
#include "widgets/image_view.h"
#include "widgets/scroll_area.h"
#include "widgets/stop_slider.h"

namespace talmora {

void extractPageColors(QObject* context, const std::string& imagePath,
                       std::function<void(const QColor& dark, const QColor& light)> apply) {
  // An empty path sends no request, so apply is never called.
  if (imagePath.empty()) return;
  PaletteLoader::load(
      QUrl(imageAddress(qstr(imagePath), true)),
      [apply = std::move(apply)](const std::optional<ImagePalette>& palette) {
        if (!palette) return;
        // A missing vibrant swatch falls back to black.
        const QColor dark = palette->darkVibrant.value_or(QColor(Qt::black));
        const QColor light = palette->lightVibrant.value_or(QColor(Qt::black));
        logging::logger().info("Dark Color: " + colorHex(dark).toStdString());
        logging::logger().info("Light Color: " + colorHex(light).toStdString());
        apply(dark, light);
      },
      context);
}

void applyPageColors(DetailFrame* frame, const std::vector<GradientBox*>& boxes, QLabel* name, const QColor& dark,
                     const QColor& light) {
  // The dark colour goes to the band and the boxes; the light one only tints the ground, at 20 %.
  frame->setHeaderColor(dark);
  frame->setTint(light);
  for (GradientBox* b : boxes) b->setColor(dark);
  // This runs after setTint, so the name is checked against the ground just tinted.
  if (name)
    name->setStyleSheet(
        QStringLiteral("color: %1;").arg(readableOn(dark, frame->palette().color(QPalette::Window)).name()));
}

DetailFrame* addDetailFrame(QWidget* page, const std::string& kind, const std::string& id, const QString& name,
                            const QString& imagePath, bool remoteImage) {
  logging::logger().info("navigate to " + kind + ": " + id);
  // The page gets a zero-margin layout of its own; a page that already has a layout cannot take
  // this one.
  auto* col = new QVBoxLayout(page);
  col->setContentsMargins(0, 0, 0, 0);
  auto* frame = new DetailFrame(page);
  frame->setHeader(name, imagePath, remoteImage);
  col->addWidget(frame);
  return frame;
}

bool loadDetail(DetailFrame* frame, const std::string& kind, const std::function<void()>& load) {
  try {
    load();
    return true;
  } catch (const std::exception& e) {
    logging::logger().error("load " + kind + " detail exception: " + e.what());
    static constexpr const char* kFailure = "This entry could not be read from the catalogue.";
    frame->showFailure(translate(kFailure));
    // The failure label is the context, so this retranslation ends when the label is destroyed.
    QObject::connect(&Translator::instance(), &Translator::localeChanged, frame->failure(),
                     [label = frame->failure()] { label->setText(translate(kFailure)); });
    return false;
  }
}

StatsBox makeStatsBox(QWidget* parent, const QColor& color, std::size_t levels, int start) {
  StatsBox s;
  s.box = new GradientBox(color, parent);
  s.box->setObjectName("statsBox");
  auto* v = new QVBoxLayout(s.box);
  v->setContentsMargins(0, 6, 0, 10);
  // With no levels, level and rows stay null and callers must check them; the box shows only the
  // muted line.
  if (levels == 0) {
    auto* none = noDataLine(s.box);
    s.box->keepReadable(none, kMutedWhite);
    none->setContentsMargins(10, 4, 10, 4);
    v->addWidget(none);
    return s;
  }
  s.level = new LevelRow(s.box);
  // Positions run from 0 to levels − 1. With 7 levels that is 0..6; with 1 level it is 0..0, which
  // hides the slider.
  s.level->setRange(0, int(levels) - 1, start);
  s.rows = new StatRowsView(s.box);
  v->addWidget(s.level);
  v->addWidget(s.rows);
  return s;
}

void setCellHeights(const std::vector<QWidget*>& cells, std::optional<double> height) {
  for (QWidget* c : cells) {
    if (height) {
      // The height is truncated, so 120.7 becomes 120.
      c->setFixedHeight(int(*height));
    } else {
      // Resetting both limits undoes an earlier setFixedHeight.
      c->setMinimumHeight(0);
      c->setMaximumHeight(QWIDGETSIZE_MAX);
    }
  }
}

// Goes to the program-wide GridSettings. It is set in the constructor and in every relayout, so
// these breakpoints hold whenever a detail frame lays out.
void applyDetailBreakpoints() { GridSettings::instance().setBreakpoints({600, 905, 905, 905}); }

GradientBox::GradientBox(const QColor& color, QWidget* parent) : QFrame(parent), color_(color) {
  // paintEvent draws its own gradient, so the styled background is turned off.
  setAttribute(Qt::WA_StyledBackground, false);
}

void GradientBox::setColor(const QColor& color) {
  // An unchanged colour skips the restyle and the repaint.
  if (color == color_) return;
  color_ = color;
  restyle();
  update();
}

// Both ends pass through groundUnderWhite; the light end starts from lighter(150).
QColor GradientBox::lightEnd() const { return groundUnderWhite(color_.lighter(150)); }
QColor GradientBox::darkEnd() const { return groundUnderWhite(color_); }

// Labels are held by QPointer, so restyle skips any that have been deleted.
void GradientBox::keepReadable(QLabel* label, const QColor& text) {
  readable_.emplace_back(label, text);
  restyle();
}

void GradientBox::restyle() {
  const QColor light = lightEnd(), dark = darkEnd();
  for (const auto& [label, text] : readable_) {
    if (!label) continue;
    // Read against whichever end it reads worse on.
    const QColor ground = contrastRatio(text, light) < contrastRatio(text, dark) ? light : dark;
    // HexArgb keeps any alpha that readableOn returns.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(readableOn(text, ground).name(QColor::HexArgb)));
  }
}

void GradientBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(rect().topLeft(), rect().bottomRight());
  g.setColorAt(0, lightEnd());
  g.setColorAt(1, darkEnd());
  QPainterPath path;
  // The half-pixel inset keeps the antialiased edge inside the widget; the corner radius is 8.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  p.fillPath(path, g);
}

LevelRow::LevelRow(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 4, 10, 4);
  label_ = new QLabel(this);
  label_->setObjectName("levelLabel");
  label_->setFixedWidth(100);
  label_->setStyleSheet("color: white;");
  // A placeholder range of 0..1 until setRange is called.
  slider_ = new StopSlider(0, 1, 1, this);
  slider_->setActiveColor(Qt::white);
  slider_->setInactiveColor(QColor(255, 255, 255, 90));
  row->addWidget(label_);
  row->addWidget(slider_, 1);
  // The slider reports a double, and it is truncated to an int.
  connect(slider_, &StopSlider::valueChanged, this, [this](double v) { emit moved(int(v)); });
}

void LevelRow::setRange(int min, int max, int value) {
  slider_->setVisible(max > min);
  // The third argument is max − min, so 1..10 passes 9. When max <= min the slider is hidden, but
  // it is still given the value.
  if (max > min) slider_->setRange(min, max, max - min);
  slider_->setValue(value);
}

void LevelRow::setText(const QString& text) { label_->setText(text); }
QString LevelRow::text() const { return label_->text(); }

StatRowsView::StatRowsView(QWidget* parent) : QWidget(parent) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(10, 0, 10, 0);
  col->setSpacing(2);
}

void StatRowsView::setRows(const std::vector<wiki::StatRow>& rows) {
  // Relies on the QVBoxLayout the constructor installed.
  auto* col = static_cast<QVBoxLayout*>(layout());
  // Lines only grow; lines past the current count are hidden and reused on a later call.
  while (rows_.size() < rows.size()) {
    auto* line = new QWidget(this);
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 2, 0, 2);
    auto* l = new QLabel(line);
    auto* v = new QLabel(line);
    l->setStyleSheet("color: white;");
    v->setStyleSheet("color: white;");
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    h->addWidget(l, 1);
    h->addWidget(v);
    col->addWidget(line);
    rows_.emplace_back(l, v);
  }
  count_ = int(rows.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Each line is found as its label's parent widget.
    QWidget* line = rows_[i].first->parentWidget();
    if (i < rows.size()) {
      rows_[i].first->setText(statLabel(rows[i]));
      rows_[i].second->setText(qstr(rows[i].value));
    }
    line->setVisible(i < rows.size());
  }
}

// Any index past the rows shown gives an empty string.
QString StatRowsView::labelAt(int i) const { return i < count_ ? rows_[std::size_t(i)].first->text() : QString(); }
QString StatRowsView::valueAt(int i) const { return i < count_ ? rows_[std::size_t(i)].second->text() : QString(); }

DetailFrame::DetailFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("wikiDetail");
  setAutoFillBackground(true);
  applyDetailBreakpoints();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = makeScrollArea(this, {.seeThrough = true});
  canvas_ = new QWidget(scroll_);
  column_ = new QVBoxLayout(canvas_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // The spinner row sits first in the column with a stretch under it; content is later inserted at
  // index 0, above it.
  spinnerRow_ = new QWidget(canvas_);
  auto* sr = new QHBoxLayout(spinnerRow_);
  sr->setContentsMargins(0, 100, 0, 0);
  spinner_ = new BusySpinner(QColor(0x42, 0x42, 0x42), spinnerRow_);
  sr->addWidget(spinner_, 0, Qt::AlignLeft | Qt::AlignTop);
  sr->addStretch(1);
  column_->addWidget(spinnerRow_);
  column_->addStretch(1);
  scroll_->setWidget(canvas_);
  canvas_->setAutoFillBackground(false);  // setWidget turns it on
  outer->addWidget(scroll_);

  // A child of the canvas but not of column_, so it overlaps the body's top and is moved and sized
  // by hand in relayout.
  header_ = new QWidget(canvas_);
  header_->setObjectName("headerBand");
  header_->setAutoFillBackground(true);
  header_->setFixedHeight(100);
  auto* hr = new QHBoxLayout(header_);
  hr->setContentsMargins(16, 0, 0, 0);
  headerName_ = new QLabel(header_);
  headerName_->setObjectName("headerName");
  QFont f = headerName_->font();
  f.setPixelSize(28);
  f.setBold(true);
  headerName_->setFont(f);
  headerName_->setWordWrap(true);  // long names take two lines inside the band
  // A minimum width of 1 lets the wrapped name shrink instead of widening the band.
  headerName_->setMinimumWidth(1);
  headerName_->setStyleSheet("color: white;");
  headerImage_ = new ImageView(header_);
  headerImage_->setImageSize(100, 100);
  headerImage_->setFit(ImageFit::contain);
  headerImage_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  hr->addWidget(headerName_, 1);
  hr->addWidget(headerImage_);
  header_->raise();
  // Black until page colours arrive.
  setHeaderColor(Qt::black);
  setTint(Qt::black);
  // Filters its own events so that a Show also runs relayout.
  installEventFilter(this);
}

// Falls back to its own size when there is no window.
QSize DetailFrame::windowSize() const { return window() ? window()->size() : size(); }

void DetailFrame::setHeader(const QString& name, const QString& imagePath, bool remoteImage) {
  headerName_->setText(name);
  // A header without a picture keeps the band and the name.
  headerImage_->setVisible(!imagePath.isEmpty());
  // The source is set even when the path is empty and the picture is hidden.
  headerImage_->setSource(imageAddress(imagePath, remoteImage), remoteImage);
}

void DetailFrame::setHeaderName(const QString& name) { headerName_->setText(name); }

void DetailFrame::setHeaderColor(const QColor& color) {
  headerColor_ = color;
  QPalette p = header_->palette();
  // The band's ground is groundUnderWhite of the colour, not the colour itself.
  p.setColor(QPalette::Window, groundUnderWhite(color));
  header_->setPalette(p);
}

void DetailFrame::setTint(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, tintOverWhite(color, 0.2));
  setPalette(p);
}

void DetailFrame::setContent(QWidget* content) {
  // Only the first content is taken; later calls change nothing.
  if (content_) return;
  content_ = content;
  content->setParent(canvas_);
  column_->insertWidget(0, content, 1);
  spinnerRow_->hide();
  // With spinner_ null, loading() reports false from here on.
  spinner_->deleteLater();
  spinner_ = nullptr;
  // The newly inserted content would otherwise stack above the band.
  header_->raise();
  relayout();
}

void DetailFrame::showFailure(const QString& message) {
  // Nothing happens once content is set or a failure is already shown.
  if (content_ || failure_) return;
  failure_ = new QLabel(message, spinnerRow_);
  failure_->setObjectName("detailFailure");
  failure_->setWordWrap(true);
  failure_->setStyleSheet("color: #424242;");
  // Inserted at index 0, ahead of the spinner it replaces.
  static_cast<QHBoxLayout*>(spinnerRow_->layout())->insertWidget(0, failure_, 1);
  spinner_->hide();
  spinner_->deleteLater();
  spinner_ = nullptr;
}

void DetailFrame::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  relayout();
}

bool DetailFrame::eventFilter(QObject* o, QEvent* e) {
  // The filter is installed only on the frame itself, so these are the frame's own Show events.
  if (e->type() == QEvent::Show) relayout();
  return QWidget::eventFilter(o, e);
}

void DetailFrame::relayout() {
  applyDetailBreakpoints();
  const QSize win = windowSize();
  // The band's width follows the window's width through detailColumnWidth, not the frame's own
  // width.
  header_->setFixedWidth(int(wiki::detailColumnWidth(win.width())));
  header_->move(0, 0);
  header_->raise();
  // The hook runs after the band is sized, with the same window size.
  if (hook_) hook_(win);
}

}  // namespace talmora
