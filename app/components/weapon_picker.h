#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace talmora {

class ImageView;

// A modal sheet over the window: a dimmed backdrop and a centred card with a title
// above a scrolling column of options. A click on the backdrop or Escape closes it
// with no change. It deletes itself once closed.
class PickerDialog : public QWidget {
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

signals:
  void closed();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fitToWindow();

  QFrame* card_;
  QLabel* title_;
  QScrollArea* scroll_;
  QVBoxLayout* options_;
  bool closing_ = false;
};

// A raised card with rounded corners whose whole face is tappable.
class TapCard : public QFrame {
  Q_OBJECT
public:
  explicit TapCard(QWidget* parent = nullptr, int radius = 10);

signals:
  void clicked();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  int radius_;
  bool hover_ = false;
};

// A card with a picture and a text that acts as one option of a picker.
class PickerOption : public QFrame {
  Q_OBJECT
public:
  PickerOption(const QString& imagePath, const QString& text, QSize imageSize, QWidget* parent = nullptr);

  QString text() const;
  ImageView* image() const { return image_; }

signals:
  void clicked();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void restyle();

  ImageView* image_;
  QLabel* label_;
  bool hover_ = false;
};

// One group of the weapon picker: the weapon-type word it is shown for and its
// weapon ids in the order shown; the group ends with the custom weapon (the word).
struct WeaponPickerGroup {
  const char* word;
  std::vector<const char*> ids;
};

// The five groups in the order bow, sword, claymore, pole, catalyst.
const std::vector<WeaponPickerGroup>& weaponPickerGroups();
// The options offered for a character's weapon-type word: the ids of every group
// whose word equals it (all groups for "diy"), each group closed by its type key.
std::vector<std::string> weaponPickerIds(const std::string& weaponWord);

// The picture path and the name in a language of a weapon id or type key; a
// weapon the catalogue lacks gives no picture and its id as name.
struct WeaponFace {
  QString imageUrl;
  QString name;
};
WeaponFace weaponFace(const std::string& id, const QString& languageCode);

// "Select Weapon:" with one option per weapon id of the current character's type.
// Picking an option calls onPick with its id, then closes the picker.
class WeaponPicker : public PickerDialog {
  Q_OBJECT
public:
  WeaponPicker(QWidget* anchor, const std::string& weaponWord, std::function<void(const std::string&)> onPick);

  const std::vector<std::string>& ids() const { return ids_; }
  PickerOption* option(int index) const;
  // Acts as a press of the option of that id.
  void choose(const std::string& id);

private:
  std::vector<std::string> ids_;
  std::vector<PickerOption*> options_;
  std::function<void(const std::string&)> onPick_;
};

}  // namespace talmora
