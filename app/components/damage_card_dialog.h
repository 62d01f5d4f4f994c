#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>

#include "platform/file_saver.h"
#include "widgets/filled_button.h"

class QLineEdit;
class QPushButton;
class QScrollArea;

namespace talmora {

class DamageCardCanvas;

// The damage card in a dialog: the canvas (scrolled sideways in a narrow window), the
// note field and "Save Card". The card is built from the state when the dialog opens and
// again on every note change; the state does not change while the dialog is open,
// as its cover keeps the window beneath from the pointer and the keys.
class DamageCardDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int kNoteLength = 50;  // user-perceived characters

  explicit DamageCardDialog(QWidget* parent = nullptr);

  DamageCardCanvas* canvas() const { return canvas_; }
  QLineEdit* noteField() const { return note_; }
  QPushButton* saveButton() const { return save_; }
  QScrollArea* scrollArea() const { return scroll_; }

  // Rebuilds the card from the state.
  void refresh();
  // Sizes the dialog for a screen area of `available`, the strip of its message bars
  // included: the card at its size where it fits, else scaled down to fit (the saved
  // picture keeps its size). The dialog does this for its screen when it is made.
  void fitTo(const QSize& available);
  // Captures the whole canvas at the screen's pixel ratio and saves it as a PNG file
  // named by the character and the local time; shows where it went, or why not.
  SavedFile saveCard();

signals:
  // After each save attempt of the "Save Card" button.
  void saved(const talmora::SavedFile& result);

private:
  // Room the window's frame and title take around the dialog.
  static constexpr QSize kFrame{16, 40};

  double cardScaleFor(const QSize& available);
  void onNoteEdited(const QString& text);

  DamageCardCanvas* canvas_;
  QScrollArea* scroll_;
  QLineEdit* note_;
  FilledButton* save_;
  QString lastNote_;
};

// The name of a saved card: the id (path separators and other unsafe characters become
// "_"), the local time as "yyyyMMddHHmmss" and ".png".
QString damageCardFileName(const QString& characterId, const QDateTime& when);

// The "Character Damage Card" action: asks the rating service for the grade ("Loading....."
// meanwhile), then opens the card whatever the answer; a failed request shows its reason
// in a red bar below the card. `opened` gets the dialog.
void openDamageCard(QWidget* anchor, std::function<void(DamageCardDialog*)> opened = {});

}  // namespace talmora
