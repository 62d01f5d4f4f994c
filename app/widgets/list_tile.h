#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QHBoxLayout;

namespace talmora {

// One row of a list: a leading picture or icon, a title, an optional subtitle and
// an optional trailing control. Emits clicked() on a tap, or Return, Enter or Space while
// it has focus, while enabled.
class ListTile : public QFrame {
  Q_OBJECT
public:
  explicit ListTile(QWidget* parent = nullptr);

  void setLeading(QWidget* leading);
  void setTrailing(QWidget* trailing);
  void setTitle(const QString& title);
  void setSubtitle(const QString& subtitle, const QColor& color = QColor(), int pixelSize = 12);
  QString title() const;
  QString subtitle() const;
  QLabel* titleLabel() const { return title_; }
  QLabel* subtitleLabel() const { return subtitle_; }

signals:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void restyle();
  void fitTitle();

  QHBoxLayout* row_;
  QWidget* leading_ = nullptr;
  QWidget* trailing_ = nullptr;
  QLabel* title_;
  QLabel* subtitle_;
  QColor subtitleColor_;
  bool hover_ = false;
};

}  // namespace talmora
