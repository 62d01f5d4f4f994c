/*
 * Shows the damage card in a dialog and saves it as a picture. The constructor builds the canvas,
 * note field and save button. It then calls refresh() to build the card, and fitTo() to size the
 * dialog for its screen. Each accepted note edit stores the note in the state and calls refresh()
 * again. The save button calls saveCard(), which captures the canvas, writes a PNG and shows the
 * result in a message bar. openDamageCard() first fetches the rating while a loading bar shows,
 * then opens the dialog whatever the answer.
 */
#include "components/damage_card_dialog.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

#include "calc/variables.h"
#include "lines/damage_card.h"
#include "platform/app_settings.h"
#include "platform/dismiss_cover.h"
#include "platform/message_bar.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "record/user_actions.h"
#include "services/artifact_rating.h"
#include "services/catalogue_access.h"
#include "widgets/damage_card_canvas.h"
#include "widgets/filled_button.h"
#include "widgets/glyph_icon.h"
#include "widgets/scroll_area.h"

namespace talmora {

namespace {

// Counts user-perceived characters rather than UTF-16 units. Each boundary after the start ends
// one grapheme, so an "e" followed by a combining accent counts as one.
int graphemeCount(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int n = 0;
  while (finder.toNextBoundary() != -1) ++n;
  return n;
}

QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A failed encode gives an empty array, which saveCard() treats as "nothing to save".
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

}  // namespace

QString damageCardFileName(const QString& characterId, const QDateTime& when) {
  QString id = characterId;
  // Non-ASCII letters pass isLetterOrNumber, so the 0x7E test also turns them into "_". Only ASCII
  // letters, digits, "-" and "_" are kept, so an id "a/b" becomes "a_b".
  for (QChar& c : id)
    if (!(c.isLetterOrNumber() || c == '-' || c == '_') || c.unicode() > 0x7E) c = '_';
  return id + when.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".png");
}

DamageCardDialog::DamageCardDialog(QWidget* parent)
    : QDialog(parent),
      canvas_(new DamageCardCanvas),
      scroll_(makeScrollArea(
          this, {.horizontal = Qt::ScrollBarAsNeeded, .vertical = Qt::ScrollBarAlwaysOff, .resizable = false})),
      note_(new QLineEdit(this)),
      save_(new FilledButton(this)) {
  setObjectName(QStringLiteral("damageCardDialog"));
  setWindowTitle(translate("Character Damage Card"));

  scroll_->setWidget(canvas_);
  // The scroll bar's height is added so that a sideways bar never covers the bottom of the card.
  scroll_->setFixedHeight(DamageCardCanvas::kHeight + scroll_->horizontalScrollBar()->sizeHint().height());
  scroll_->setMaximumWidth(DamageCardCanvas::kWidth + 2);

  note_->setObjectName(QStringLiteral("cardNote"));
  note_->setPlaceholderText(translate("Anything to Note:"));
  note_->setFixedSize(200, 50);
  note_->setTextMargins(5, 5, 5, 5);
  QFont f = note_->font();
  f.setPixelSize(15);
  note_->setFont(f);
  connect(note_, &QLineEdit::textEdited, this, &DamageCardDialog::onNoteEdited);

  const ThemeColors& theme = ThemeSwitcher::instance().colors();
  save_->setObjectName(QStringLiteral("saveCard"));
  save_->setIcon(glyphIcon(Glyph::download, theme.onPrimary));
  save_->setIconSize(QSize(24, 24));
  save_->setText(translate("Save Card"));
  save_->setMinimumSize(200, 40);
  save_->setLook({.fill = theme.primary, .text = theme.onPrimary});
  // The capture runs later, not inside the click, and its result reaches listeners through the
  // saved signal.
  connect(save_, &QPushButton::clicked, this, [this] {
    // The capture waits a moment so that the canvas has painted.
    QTimer::singleShot(std::chrono::milliseconds(10), this, [this] { emit saved(saveCard()); });
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 18);
  column->setSpacing(10);
  column->addWidget(scroll_);
  column->addWidget(note_, 0, Qt::AlignHCenter);
  column->addWidget(save_, 0, Qt::AlignHCenter);
  refresh();
  // The strip of its bars (the rating's failure shows as it opens), before the card is
  // sized around it.
  MessageBarHost::of(this)->giveStrip();
  // Runs after the strip is given, so the room the strip takes is already in the margins that
  // cardScaleFor() subtracts.
  if (const QScreen* s = screen()) fitTo(s->availableGeometry().size());
}

// Takes the room left after the margins, the note, the button, the window frame and the scroll
// bar. The smaller of the width and height ratios wins. If the width allows 0.8 and the height
// 0.6, the scale is 0.6. The clamp keeps the card between a tenth of its size and its full size,
// never larger.
double DamageCardDialog::cardScaleFor(const QSize& available) {
  // The column's margins and the strip a message bar takes.
  const QMargins m = layout()->contentsMargins() + contentsMargins();
  // Two spacings sit between the three column items below the card.
  const int below = layout()->spacing() * 2 + note_->height() + save_->minimumHeight();
  const double w = available.width() - m.left() - m.right() - kFrame.width();
  const double h = available.height() - m.top() - m.bottom() - below - kFrame.height() -
                   scroll_->horizontalScrollBar()->sizeHint().height();
  return std::clamp(std::min(w / DamageCardCanvas::kWidth, h / DamageCardCanvas::kHeight), 0.1, 1.0);
}

void DamageCardDialog::fitTo(const QSize& available) {
  canvas_->setDisplayScale(cardScaleFor(available));
  const int bar = scroll_->horizontalScrollBar()->sizeHint().height();
  scroll_->setFixedHeight(canvas_->height() + bar);
  scroll_->setMaximumWidth(canvas_->width() + 2);
  // The minimum width is capped at 320, so a wide card in a narrow window scrolls sideways instead
  // of forcing the dialog wider.
  scroll_->setMinimumWidth(std::min(canvas_->width() + 2, 320));
  // Activates the layout so the new fixed sizes count before sizeHint() is read for the height.
  layout()->activate();
  const QMargins m = layout()->contentsMargins() + contentsMargins();
  resize(canvas_->width() + 2 + m.left() + m.right(), sizeHint().height());
}

void DamageCardDialog::refresh() {
  const QString language = Translator::instance().languageCode();
  lines::DamageCardModel model = lines::currentDamageCard(language.toStdString());
  // Builds the footer text with two lookups: translation keys through translate(), and character
  // ids through their display name in the current language.
  const std::string footer = model.footer.text(
      [](std::string_view key) {
        return translate(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))).toStdString();
      },
      [&](lines::NameOf, std::string_view id) {
        return characterDisplayName(std::string(id), language).toStdString();
      });
  // The element is copied first because the model is moved into setModel() in the same call.
  const ElementType element = model.element;
  canvas_->setModel(std::move(model),
                    damageCardLook(element, AppSettings::instance().website(), QString::fromStdString(footer)));
}

void DamageCardDialog::onNoteEdited(const QString& text) {
  // An over-long edit is undone by putting back the last accepted text. The cursor steps back one
  // place, where it stood before the usual single-character insert. Example: typing into a
  // 50-character note at position 10 leaves the cursor at 11, which becomes 10 again. The cursor
  // is clamped to the old length first.
  if (graphemeCount(text) > kNoteLength) {
    // Refused: the field keeps what it held.
    const int cursor = std::min(note_->cursorPosition(), static_cast<int>(lastNote_.size()));
    note_->setText(lastNote_);
    note_->setCursorPosition(std::max(0, cursor - 1));
    return;
  }
  lastNote_ = text;
  setCardNote(text.toStdString());
  refresh();
}

// The picture is taken at the device pixel ratio, so its size does not depend on the display scale
// set by fitTo().
SavedFile DamageCardDialog::saveCard() {
  const QImage image = canvas_->picture(devicePixelRatioF());
  const QByteArray bytes = image.isNull() ? QByteArray() : pngBytes(image);
  if (bytes.isEmpty()) return {};  // no picture: nothing saved, nothing shown
  const QString name =
      damageCardFileName(QString::fromStdString(vals().currentcharacter), QDateTime::currentDateTime());
  SavedFile result = saveToDownloads(name, bytes);
  MessageBarHost* host = MessageBarHost::of(this);
  // Success shows the path for three seconds. A failure shows its translated reason as an error
  // bar.
  if (result.ok) {
    host->show(translate("Saved") + QStringLiteral(" to ") + result.path, MessageKind::confirm,
               std::chrono::seconds(3));
  } else {
    host->show(translate("Error: ") + translate(result.error), MessageKind::error);
  }
  return result;
}

void openDamageCard(QWidget* anchor, std::function<void(DamageCardDialog*)> opened) {
  MessageBar* loading = showMessage(anchor, translate("Loading....."), MessageKind::info);
  // The QPointer becomes null if the loading bar was deleted before the rating answers.
  QPointer<MessageBar> loadingBar(loading);
  fetchstat(anchor, [anchor, loadingBar, opened = std::move(opened)](const RatingOutcome& outcome) {
    dismissMessage(loadingBar.data());
    // The dialog is owned by the anchor's window and deletes itself on close. Any rating fault
    // shows on the dialog's own bar, after it opens.
    auto* dialog = new DamageCardDialog(anchor->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    DismissCover::open(dialog);
    if (!outcome.ok) MessageBarHost::of(dialog)->show(outcome.fault, MessageKind::error);
    if (opened) opened(dialog);
  });
}

}  // namespace talmora
