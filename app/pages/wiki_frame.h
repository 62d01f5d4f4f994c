#pragma once

// The frame of the wiki's detail pages: a tinted page that scrolls as one, a
// header band over the body's top, the loading and failure states, and the
// boxes the pages fill (gradient box, level row, stat rows).

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wiki/wiki_detail.h"

class QScrollArea;
class QVBoxLayout;

namespace talmora {

class BusySpinner;
class ImageView;
class StopSlider;

// A box with a diagonal gradient of its colour: lighter at the top left, full
// at the bottom right, both ends dark enough for white text.
class GradientBox : public QFrame {
  Q_OBJECT
public:
  explicit GradientBox(const QColor& color, QWidget* parent = nullptr);
  void setColor(const QColor& color);
  QColor color() const { return color_; }
  // `label` in `text`, or the closest colour that reads on both ends, now and after
  // every change of colour.
  void keepReadable(QLabel* label, const QColor& text);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QColor lightEnd() const;
  QColor darkEnd() const;
  void restyle();

  QColor color_;
  std::vector<std::pair<QPointer<QLabel>, QColor>> readable_;
};

// A label 100 wide ("LV:90", "R1") and a slider with one stop per position; a
// single position shows no slider.
class LevelRow : public QWidget {
  Q_OBJECT
public:
  explicit LevelRow(QWidget* parent = nullptr);
  // Positions min..max in whole steps, standing at `value`.
  void setRange(int min, int max, int value);
  void setText(const QString& text);
  QString text() const;
  StopSlider* slider() const { return slider_; }
  QLabel* label() const { return label_; }

signals:
  void moved(int value);

private:
  QLabel* label_;
  StopSlider* slider_;
};

// Label-value rows updated in place.
class StatRowsView : public QWidget {
  Q_OBJECT
public:
  explicit StatRowsView(QWidget* parent = nullptr);
  void setRows(const std::vector<wiki::StatRow>& rows);
  int rowCount() const { return count_; }
  QString labelAt(int i) const;
  QString valueAt(int i) const;

private:
  std::vector<std::pair<QLabel*, QLabel*>> rows_;
  int count_ = 0;
};

class DetailFrame : public QWidget {
  Q_OBJECT
public:
  explicit DetailFrame(QWidget* parent = nullptr);

  void setHeader(const QString& name, const QString& imagePath, bool remoteImage);
  void setHeaderName(const QString& name);
  void setHeaderColor(const QColor& color);
  // The page's ground: `color` at 20 % over white.
  void setTint(const QColor& color);
  // Replaces the spinner with the page's content.
  void setContent(QWidget* content);
  // Replaces the spinner with a message.
  void showFailure(const QString& message);

  bool loading() const { return spinner_ != nullptr; }
  QWidget* canvas() const { return canvas_; }
  QWidget* header() const { return header_; }
  ImageView* headerPicture() const { return headerImage_; }
  QLabel* failure() const { return failure_; }
  QWidget* content() const { return content_; }
  // The window's size (the page follows the window, not itself).
  QSize windowSize() const;

  // Runs after every resize with the window's size.
  void setLayoutHook(std::function<void(QSize)> hook) { hook_ = std::move(hook); }

protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void relayout();

  QScrollArea* scroll_;
  QWidget* canvas_;
  QVBoxLayout* column_;
  QWidget* header_;
  QLabel* headerName_;
  ImageView* headerImage_;
  QWidget* spinnerRow_;
  BusySpinner* spinner_;
  QLabel* failure_ = nullptr;
  QWidget* content_ = nullptr;
  QColor headerColor_ = Qt::black;
  std::function<void(QSize)> hook_;
};

// Fills `page` with a detail frame and logs "navigate to <kind>: <id>".
DetailFrame* addDetailFrame(QWidget* page, const std::string& kind, const std::string& id, const QString& name,
                            const QString& imagePath, bool remoteImage);
// Runs `load`; when it throws, logs the error, shows the message in place of the
// spinner and gives false.
bool loadDetail(DetailFrame* frame, const std::string& kind, const std::function<void()>& load);

// A stats box: a gradient box with the level row over the stat rows, or the
// muted line when there are no level entries.
struct StatsBox {
  GradientBox* box = nullptr;
  LevelRow* level = nullptr;
  StatRowsView* rows = nullptr;
};
StatsBox makeStatsBox(QWidget* parent, const QColor& color, std::size_t levels, int start);

// Fixed height for every cell when given, else their natural heights.
void setCellHeights(const std::vector<QWidget*>& cells, std::optional<double> height);

// Extracts the dark and light vibrant colours of an entry's picture on the image
// host, once: logs "Dark Color: #rrggbb" and "Light Color: #rrggbb" and calls
// `apply` (black for an absent colour). An empty path sends nothing; a failure
// leaves the colours as they are and is not retried.
void extractPageColors(QObject* context, const std::string& imagePath,
                       std::function<void(const QColor& dark, const QColor& light)> apply);
// Gives a page a picture's colours: the header band and `boxes` in the dark one, the
// ground tinted by the light one, and `name` (when given) in the dark one as far as it
// reads on that ground.
void applyPageColors(DetailFrame* frame, const std::vector<GradientBox*>& boxes, QLabel* name, const QColor& dark,
                     const QColor& light);

// Sets the detail pages' breakpoints (600, 905, 905, 905) for the whole program.
void applyDetailBreakpoints();

}  // namespace talmora
