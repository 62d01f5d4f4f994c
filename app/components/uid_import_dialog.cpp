/*
 * Builds and runs the UID import dialog. Only one dialog exists at a time: a function-local
 * QPointer holds it, so a second call raises that dialog instead of making another. The dialog
 * mirrors the UidImport singleton. Typing goes to setCurrentUid, the button and Enter call
 * request, and a card tap calls setPanelFromUid. The singleton's changed, requestStarted,
 * requestEnded and cleared signals drive rebuild, the count-down and closing. rebuild reads the
 * UID, avatar ids and showcase flag back each time, so the widgets keep no import state besides
 * the ids already shown.
 */
#include "components/uid_import_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/character_card.h"
#include "platform/dismiss_cover.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/uid_import.h"
#include "widgets/image_view.h"
#include "widgets/scroll_area.h"

namespace talmora {

namespace {

const char* const kInfoText =
    "Uid begins with 2 or 5 are not supported.\r\n"
    "Please make sure you have made your profiles public in the game.\r\n"
    "Only characters fully equiped and support by this app will be shown.\r\n"
    "Only characters and artifacts mainsstat and substats will be set.\r\n";

// Wide enough for ten digits of the field's font.
int uidFieldWidth(const QLineEdit* field) {
  const QMargins m = field->textMargins();
  const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
  return field->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + m.left() + m.right() + 2 * frame + 8;
}

// The QPointer clears itself when the dialog is destroyed, so it is null whenever no dialog is
// open, and callers can test it directly.
QPointer<UidImportDialog>& openDialog() {
  static QPointer<UidImportDialog> dialog;
  return dialog;
}

}  // namespace

UidImportDialog* showImportUidDialog(QWidget* parent) {
  // The import is given the new parent for its message bars on every call, including one that only
  // raises the open dialog.
  UidImport::instance().openView(parent);
  QPointer<UidImportDialog>& dialog = openDialog();
  // An open dialog is refreshed from the import's current state and brought to the front rather
  // than duplicated.
  if (dialog) {
    dialog->rebuild();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
  }
  // Parented to the top-level window rather than the calling widget, and deleted when closed; the
  // QPointer then drops back to null.
  dialog = new UidImportDialog(parent ? parent->window() : nullptr);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  DismissCover::open(dialog);
  return dialog;
}

UidImportDialog* shownUidImportDialog() { return openDialog(); }

UidImportDialog::UidImportDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("uidImportDialog"));
  setWindowTitle(translate("Import from uid"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setMinimumWidth(360);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 16, 0, 0);
  outer->setSpacing(0);

  auto* titleRow = new QHBoxLayout();
  titleRow->setContentsMargins(0, 0, 8, 0);
  auto* title = new QLabel(translate("Import from uid"), this);
  QFont tf = title->font();
  tf.setPixelSize(20);
  title->setFont(tf);
  title->setContentsMargins(24, 0, 24, 8);
  titleRow->addWidget(title, 1);
  // A close button of its own: the window frame may have none.
  close_ = new QToolButton(this);
  close_->setObjectName(QStringLiteral("closeButton"));
  close_->setText(QStringLiteral("×"));
  close_->setToolTip(translate("Close"));
  close_->setAccessibleName(translate("Close"));
  close_->setCursor(Qt::PointingHandCursor);
  close_->setStyleSheet(QStringLiteral("QToolButton { border: none; font-size: 22px; color: #555; }"));
  connect(close_, &QToolButton::clicked, this, &QDialog::reject);
  titleRow->addWidget(close_, 0, Qt::AlignTop);
  outer->addLayout(titleRow);

  auto* body = new QWidget(this);
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(8, 8, 8, 8);
  col->setSpacing(0);

  // 1. The UID field: digits only, at most 10.
  auto* fieldBox = new QWidget(body);
  auto* fieldLay = new QVBoxLayout(fieldBox);
  fieldLay->setContentsMargins(0, 0, 0, 0);
  fieldLay->setSpacing(0);
  auto* fieldLabel = new QLabel(QStringLiteral("UID:"), fieldBox);
  QFont lf = fieldLabel->font();
  lf.setPixelSize(11);
  fieldLabel->setFont(lf);
  field_ = new QLineEdit(fieldBox);
  field_->setObjectName(QStringLiteral("uidField"));
  field_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), field_));
  field_->setMaxLength(10);
  field_->setInputMethodHints(Qt::ImhDigitsOnly);
  field_->setTextMargins(5, 5, 5, 5);
  QFont ff = field_->font();
  ff.setPixelSize(15);
  field_->setFont(ff);
  field_->setFixedWidth(uidFieldWidth(field_));
  fieldBox->setFixedSize(field_->width(), 50);
  fieldLay->addWidget(fieldLabel);
  fieldLay->addWidget(field_);
  col->addWidget(fieldBox, 0, Qt::AlignHCenter);
  // textEdited fires only for user typing, not for setText, so the setText that rebuild may call
  // cannot loop back into setCurrentUid.
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
    UidImport::instance().setCurrentUid(text);
    rebuild();
  });
  col->addSpacing(10);

  // 3. The import button: a count-down while the request runs.
  auto* label = new QLabel(translate("import"));
  QFont bf = label->font();
  bf.setPixelSize(18);
  bf.setWeight(QFont::Light);
  label->setFont(bf);
  label->setAlignment(Qt::AlignCenter);
  importLabel_ = label;
  // Makes the round badge that shows the seconds left while the button counts down.
  auto loader = [](int secondsLeft) -> QWidget* {
    auto* circle = new QLabel(QString::number(secondsLeft));
    circle->setFixedSize(26, 26);
    circle->setAlignment(Qt::AlignCenter);
    circle->setStyleSheet(
        QStringLiteral("background: white; color: black; border-radius: 13px; font-size: 15px;"
                       " font-weight: 300; margin: 2px;"));
    return circle;
  };
  button_ = new ArgonTimerButton(
      label, ThemeSwitcher::instance().colors().primary, loader,
      [this](const ArgonTimerButton::StartOperation&, const ArgonTimerButton::StopOperation&, ButtonState state) {
        // While request runs, pressedIn_ records the state the button was pressed in. It is reset
        // to Idle afterwards, so a request started elsewhere also reads as a press of the idle
        // button.
        pressedIn_ = state;
        UidImport::instance().request();
        pressedIn_ = ButtonState::Idle;
      },
      body);
  button_->setObjectName(QStringLiteral("importButton"));
  // Enter in the field presses "import".
  connect(field_, &QLineEdit::returnPressed, button_, &QAbstractButton::click);
  col->addWidget(button_, 0, Qt::AlignHCenter);
  col->addSpacing(10);

  // 5. The card row.
  cardScroll_ = makeScrollArea(body, {.horizontal = Qt::ScrollBarAlwaysOn, .vertical = Qt::ScrollBarAlwaysOff});
  cardScroll_->setObjectName(QStringLiteral("cardRow"));
  cardRow_ = new QWidget(cardScroll_);
  cardLayout_ = new QHBoxLayout(cardRow_);
  cardLayout_->setContentsMargins(0, 0, 0, 0);
  cardLayout_->setSpacing(4);
  cardLayout_->addStretch(1);
  cardScroll_->setWidget(cardRow_);
  // The fixed height is the 106-pixel card row plus the always-on horizontal scroll bar's hinted
  // height and 4 pixels, so the bar never covers the cards.
  cardScroll_->setFixedHeight(106 + cardScroll_->horizontalScrollBar()->sizeHint().height() + 4);
  col->addWidget(cardScroll_);
  col->addSpacing(10);

  // 7. The information text.
  info_ = new QLabel(translate(kInfoText), body);
  info_->setWordWrap(true);
  col->addWidget(info_);
  col->addSpacing(10);

  // 9. The hint, once an answer is in.
  hint_ = new QLabel(translate("Click the character icon to set the stats"), body);
  QFont hf = hint_->font();
  hf.setPixelSize(15);
  hint_->setFont(hf);
  hint_->setWordWrap(true);
  col->addWidget(hint_);
  outer->addWidget(body);

  // The strip with the showcase service's logo.
  auto* strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("logoStrip"));
  strip->setFixedHeight(50);
  strip->setAutoFillBackground(true);
  strip_ = strip;
  auto* stripLay = new QHBoxLayout(strip);
  stripLay->setContentsMargins(0, 0, 0, 0);
  auto* logo = new ImageView(strip);
  logo->setFit(ImageFit::contain);
  logo->setSource(QStringLiteral("images/showcase_logo.png"));
  stripLay->addWidget(logo);
  outer->addWidget(strip);

  // An import can switch the theme while the dialog is open.
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, &UidImportDialog::applyTheme);
  auto& import = UidImport::instance();
  connect(&import, &UidImport::requestStarted, this, [this] {
    // A new count-down starts only when the press came while the button was idle, or when no press
    // is being handled.
    if (pressedIn_ == ButtonState::Idle) button_->startCountdown(kCountdownSeconds);
  });
  connect(&import, &UidImport::requestEnded, button_, &ArgonTimerButton::stopCountdown);
  connect(&import, &UidImport::changed, this, &UidImportDialog::rebuild);
  // A cleared import closes the dialog and deletes it at once.
  connect(&import, &UidImport::cleared, this, [this] {
    close();
    delete this;
  });
  import.setView(this);
  applyTheme();
  rebuild();
  // The caret starts in the field, where the typing goes.
  field_->setFocus(Qt::OtherFocusReason);
}

void UidImportDialog::applyTheme() {
  const ThemeColors& colors = ThemeSwitcher::instance().colors();
  button_->setColor(colors.primary);
  // The label's text colour follows the theme's on-primary colour so it stays readable on the
  // button's primary fill.
  importLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onPrimary.name()));
  QPalette sp = strip_->palette();
  sp.setColor(QPalette::Window, colors.primary);
  strip_->setPalette(sp);
  hint_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onError.name()));
}

QList<CharacterCard*> UidImportDialog::cards() const {
  // Only direct children of the row count, in creation order; the trailing stretch is not a
  // widget, so it is never returned.
  return cardRow_->findChildren<CharacterCard*>(QString(), Qt::FindDirectChildrenOnly);
}

void UidImportDialog::rebuild() {
  const auto& im = UidImport::instance();
  // Replaces the text only when it differs, so a rebuild triggered by the user's own typing leaves
  // the caret where it is.
  if (field_->text() != im.currentUid()) field_->setText(im.currentUid());
  rebuildCards();
  hint_->setVisible(im.hasShowcaseData());
}

void UidImportDialog::rebuildCards() {
  const auto& ids = UidImport::instance().avatarIds();
  // Same ids and the same number of cards means the row is already current, and it is kept as is.
  if (ids == shownIds_ && cards().size() == static_cast<qsizetype>(ids.size())) return;
  for (CharacterCard* card : cards()) {
    cardLayout_->removeWidget(card);
    delete card;
  }
  shownIds_ = ids;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto* card = new CharacterCard(static_cast<int>(i), ids[i], cardRow_);
    // Each card is inserted at its own index, which keeps the stretch added in the constructor
    // after the last card.
    cardLayout_->insertWidget(static_cast<int>(i), card);
    connect(card, &CharacterCard::tapped, this, [](int index, const QString& target) {
      // The card's index and target go to the import, which fills the panel from the showcase
      // entry.
      UidImport::instance().setPanelFromUid(target.toStdString(), index);
    });
  }
}

}  // namespace talmora
