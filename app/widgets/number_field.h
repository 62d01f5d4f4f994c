#pragma once

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;

namespace talmora {

// A number field: a small label inside the frame above the text. Every user edit is
// passed through the filter (previous text, typed text) -> text to keep; when the kept
// text differs from the previous one, edited() carries it. Texts set by the program
// emit nothing.
class NumberField : public QFrame {
  Q_OBJECT
public:
  using Filter = std::function<QString(const QString& previous, const QString& typed)>;

  explicit NumberField(QWidget* parent = nullptr);

  void setLabel(const QString& label);
  QString label() const;
  void setFilter(Filter filter) { filter_ = std::move(filter); }
  // Whether the keyboard should offer a decimal point.
  void setDecimal(bool decimal);
  void setFieldWidth(int width);

  // Shows a text; emits nothing.
  void setText(const QString& text);
  QString text() const;
  QLineEdit* editor() const { return edit_; }

signals:
  void edited(const QString& text);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void onTextEdited(const QString& typed);

  QLabel* label_;
  QLineEdit* edit_;
  Filter filter_;
  QString previous_;
};

}  // namespace talmora
