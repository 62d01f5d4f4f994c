#pragma once

#include <QDialog>
#include <QList>

#include <string>
#include <vector>

#include "widgets/countdown_button.h"

class QLabel;
class QLineEdit;
class QHBoxLayout;
class QScrollArea;
class QToolButton;

namespace talmora {

class CharacterCard;
class UidImportDialog;

// Opens the import dialog over `parent`'s window; the import's message bars show over
// `parent`. One dialog at a time: a second call raises the open one.
UidImportDialog* showImportUidDialog(QWidget* parent);
// The open import dialog; nullptr when none is.
UidImportDialog* shownUidImportDialog();

// The dialog of the UID import (services/uid_import.h): the UID field, the import
// button, the row of character cards, the information text and, after a successful
// answer, the hint to click a card. It shows what the import says and hands it the
// user's edits, presses and clicks.
class UidImportDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int kCountdownSeconds = 100;

  explicit UidImportDialog(QWidget* parent = nullptr);

  QLineEdit* uidField() const { return field_; }
  ArgonTimerButton* importButton() const { return button_; }
  QList<CharacterCard*> cards() const;
  QLabel* hintLabel() const { return hint_; }
  QToolButton* closeButton() const { return close_; }
  QLabel* infoLabel() const { return info_; }

  // Reads the import's state again: field, cards and hint.
  void rebuild();

private:
  void rebuildCards();
  // The import button, its label, the logo strip and the hint in the current theme.
  void applyTheme();

  QLineEdit* field_;
  QToolButton* close_;
  ArgonTimerButton* button_;
  QLabel* importLabel_ = nullptr;
  QWidget* strip_ = nullptr;
  QScrollArea* cardScroll_;
  QWidget* cardRow_;
  QHBoxLayout* cardLayout_;
  QLabel* info_;
  QLabel* hint_;
  std::vector<std::string> shownIds_;
  // The button's state when the press being handled came; a request from elsewhere
  // counts as a press of the idle button.
  ButtonState pressedIn_ = ButtonState::Idle;
};

}  // namespace talmora
