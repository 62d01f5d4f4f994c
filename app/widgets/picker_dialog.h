#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QList>
#include <QString>
#include <QColor>
#include <QSize>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "platform/dismiss_cover.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace talmora {

class MessageText;
class PickerOption;

// A modal sheet over the window: a dimmed backdrop and a centred card with a title
// above a scrolling column of options. It closes as every overlay does (DismissCover): a
// click on the backdrop or Escape closes it with no change. It deletes itself once closed. While open, Tab stays inside
// it. Among its picker options the arrow keys move the focus, Enter picks the focused one, and typing moves to the
// first option whose text starts with what was typed.
class PickerDialog : public DismissCover {
  Q_OBJECT
public:
  PickerDialog(QWidget* anchor, const QString& title);

  QVBoxLayout* optionsLayout() const { return options_; }
  QFrame* card() const { return card_; }
  QString title() const;

  // Shows the sheet over the anchor's window.
  void open();
  // Hides and deletes the sheet; emits closed() once.
  void closeDialog();
  bool isClosing() const { return closing_; }

  // A line under the title that says why something was refused; empty hides it.
  void setNotice(const QString& text);
  QString notice() const;
  // Keeps the notice's room from the start, as a dialog keeps its messages' (a text of
  // kMessageRoomLines lines, a longer one cut, whole on hover), so that a notice coming
  // or going moves nothing.
  void keepNoticeRoom();

  // The picker options in the order shown.
  const QList<PickerOption*>& keyboardOptions() const { return keyOptions_; }
  // Gives an option the focus and scrolls it into view.
  void focusOption(PickerOption* option);
  // The typed prefix the focus last followed; it starts afresh after a pause of kTypeAheadMs.
  QString typedPrefix() const { return typed_; }
  static constexpr int kTypeAheadMs = 1000;

signals:
  void closed();

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fitToWindow();
  bool optionKey(PickerOption* option, QKeyEvent* event);

  QFrame* card_;
  QLabel* title_;
  MessageText* notice_;
  bool noticeRoom_ = false;
  QScrollArea* scroll_;
  QVBoxLayout* options_;
  bool closing_ = false;
  QList<PickerOption*> keyOptions_;
  QString typed_;
  QElapsedTimer typedClock_;
};

// A picker of options named by keys: picking one (a press, Enter or choose()) calls
// onPick with its key, then closes the picker.
class KeyedPicker : public PickerDialog {
  Q_OBJECT
public:
  KeyedPicker(QWidget* anchor, const QString& title, std::function<void(const std::string&)> onPick);

  // The options' keys and options, in the order shown.
  const std::vector<std::string>& keys() const { return keys_; }
  PickerOption* option(int index) const;
  // Acts as a press of the option of that key.
  void choose(const std::string& key);

protected:
  // Adds the option of `key` at the end: its picture (a tile with `tileName` in
  // `tileColour` where the picture is missing) and its name.
  void addOption(const std::string& key, const QString& imagePath, const QString& name, QSize imageSize,
                 const QString& tileName, const QColor& tileColour, bool current);

private:
  std::vector<std::string> keys_;
  std::vector<PickerOption*> options_;
  std::function<void(const std::string&)> onPick_;
};

}  // namespace talmora
