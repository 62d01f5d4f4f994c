#include "components/uid_import_dialog.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "calc/global_state.h"
#include "catalogue/logging.h"
#include "components/character_card.h"
#include "components/home_page.h"
#include "platform/app_settings.h"
#include "platform/http_client.h"
#include "platform/message_bar.h"
#include "platform/preferences.h"
#include "platform/review_service.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "record/showcase.h"
#include "services/build_application.h"
#include "services/catalogue_access.h"
#include "version.h"
#include "widgets/image_view.h"

namespace talmora {

namespace {

using json = nlohmann::ordered_json;

const char* const kInfoText =
    "Uid begins with 2 or 5 are not supported.\r\n"
    "Please make sure you have made your profiles public in the game.\r\n"
    "Only characters fully equiped and support by this app will be shown.\r\n"
    "Only characters and artifacts mainsstat and substats will be set.\r\n";

QString withoutTrailingSlash(QString base) {
  while (base.endsWith('/')) base.chop(1);
  return base;
}

// Why a character's record was not imported.
QString refusalText(ShowcaseFault fault) {
  switch (fault) {
    case ShowcaseFault::noLevel: return translate("Nothing was imported: the character's record has no level");
    case ShowcaseFault::fewTalents:
      return translate("Nothing was imported: the character's record lacks its talent levels");
    case ShowcaseFault::noWeapon:
      return translate("Nothing was imported: the character's record has no weapon of a known type");
    case ShowcaseFault::artifactRank:
      return translate("Nothing was imported: an artifact's star rating or level is outside the range of its slot");
    case ShowcaseFault::none: break;
  }
  return {};
}

// Wide enough for ten digits of the field's font.
int uidFieldWidth(const QLineEdit* field) {
  const QMargins m = field->textMargins();
  const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
  return field->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + m.left() + m.right() + 2 * frame + 8;
}

}  // namespace

bool isValidUid(const QString& uid) {
  if (uid.isEmpty() || uid.size() > 10) return false;
  for (QChar c : uid)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

QByteArray showcaseUserAgent() { return QByteArray("Talmora_Damage_Visualizer") + kAppVersion + "windows"; }

QUrl showcaseUrl(const QString& uid, bool cnMode) {
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(uid));
  const auto& settings = AppSettings::instance();
  if (cnMode) {
    QString base = settings.showcaseMirror();
    if (!base.endsWith('/')) base += '/';
    return QUrl(base + encoded, QUrl::StrictMode);
  }
  return QUrl(withoutTrailingSlash(settings.showcaseService()) + QStringLiteral("/api/uid/") + encoded + '/',
              QUrl::StrictMode);
}

// ---- UidImport ------------------------------------------------------------------------

UidImport& UidImport::instance() {
  static UidImport* import = new UidImport();  // lives for the whole run
  return *import;
}

QWidget* UidImport::barTarget() const {
  if (host_) return host_;
  return dialog_;
}

UidImportDialog* UidImport::showImportUidDialog(QWidget* parent) {
  host_ = parent;
  if (currentUid_.isEmpty()) {
    // Only a stored value that is a UID fills the field.
    const QString stored = Preferences::instance().uid().value_or(QString());
    currentUid_ = isValidUid(stored) ? stored : QString();
  }
  if (dialog_) {
    dialog_->rebuild();
    dialog_->raise();
    dialog_->activateWindow();
    return dialog_;
  }
  dialog_ = new UidImportDialog(parent ? parent->window() : nullptr);
  dialog_->setAttribute(Qt::WA_DeleteOnClose);
  dialog_->open();
  return dialog_;
}

void UidImport::showBar(const QString& text, MessageKind kind) {
  if (QWidget* w = barTarget()) showMessage(w, text, kind);
}

void UidImport::request(ButtonState state) {
  auto* button = dialog_ ? dialog_->importButton() : nullptr;
  const QString uid = currentUid_;
  // Only digits ever reach the address.
  if (!isValidUid(uid)) {
    showBar(translate("Please enter a UID of 1 to 10 digits"), MessageKind::error);
    return;
  }
  if (button && state == ButtonState::Idle) button->startCountdown(kCountdownSeconds);

  auto& prefs = Preferences::instance();
  prefs.setUid(uid);
  prefs.sync();

  const QUrl url = showcaseUrl(uid, GlobalState::instance().cnMode());
  if (QWidget* w = barTarget()) loadingBar_ = showMessage(w, translate("Loading....."), MessageKind::info);
  const quint64 ticket = requests_.start();
  HttpClient::instance().get(
      url, {{"user-agent", showcaseUserAgent()}},
      [this, ticket, uid](const HttpResponse& r) {
        // Only the newest request speaks: an older one's answer or failure changes nothing.
        if (requests_.isNewest(ticket)) onAnswer(uid, r);
      },
      this);
}

void UidImport::failed(const QString& uid) {
  if (uid == answerUid_) return;  // the last answer is this player's: it stays
  showcaseData_.reset();
  avatarIds_.clear();
  answerUid_.clear();
  emit answerChanged();
}

void UidImport::onAnswer(const QString& uid, const HttpResponse& r) {
  // Every outcome replaces the "Loading....." bar.
  if (dialog_) dialog_->importButton()->stopCountdown();
  if (!r.answered()) {
    logging::logger().info("showcase request failed: " + r.errorText.toStdString());
    failed(uid);
    if (dialog_) dialog_->rebuild();
    showBar(translate(faultText(r)), MessageKind::error);
    emit requestFinished(0);
    return;
  }
  if (r.status != 200) {
    failed(uid);
    if (dialog_) dialog_->rebuild();
    showBar(translate(QStringLiteral("Failed to get ") + QString::number(r.status)), MessageKind::error);
    emit requestFinished(r.status);
    return;
  }
  json answer = json::parse(r.body.constData(), r.body.constData() + r.body.size(), nullptr, false);
  if (answer.is_discarded()) {
    failed(uid);
    if (dialog_) dialog_->rebuild();
    showBar(QStringLiteral("Error: ") + translate("The answer could not be read"), MessageKind::error);
    emit requestFinished(r.status);
    return;
  }
  const bool listed = answer.is_object() && answer.contains("avatarInfoList");
  if (listed) logging::logger().debug(answer["avatarInfoList"].dump());
  avatarIds_ = showcaseAvatarIds(answer);
  showcaseData_ = std::move(answer);
  answerUid_ = uid;
  if (dialog_) dialog_->rebuild();
  if (avatarIds_.empty()) {
    // A private profile sends no list; a public one may list no character.
    showBar(listed ? translate("No characters are shown: this profile shows no characters in the game")
                   : translate("No characters are shown: this profile does not share its characters. "
                               "Make the character details public in the game"),
            MessageKind::error);
  } else {
    dismissMessage(loadingBar_);
  }
  emit answerChanged();
  emit requestFinished(r.status);
  inappreview();
}

void UidImport::setPanelFromUid(const std::string& target, int index) {
  if (!showcaseData_ || index < 0) return;
  const json& avatar = showcaseAvatar(*showcaseData_, static_cast<std::size_t>(index));
  const ShowcaseImport im = mapShowcaseRecord(avatar, target);
  const bool applied = applyShowcaseImport(im, userActionHooks());
  if (applied) {
    if (QWidget* w = barTarget()) reportBuildApplied(w);
  } else {
    showBar(refusalText(im.fault), MessageKind::error);
  }
  if (dialog_) dialog_->rebuild();
}

void UidImport::inappreview() {
  QTimer::singleShot(reviewDelay_, this, [this] {
    const QString stored = Preferences::instance().lastReviewDate().value_or(QStringLiteral("2000-01-01"));
    QDateTime last = QDateTime::fromString(stored, Qt::ISODateWithMs);
    if (!last.isValid()) last = QDateTime::fromString(QStringLiteral("2000-01-01"), Qt::ISODate);
    auto& review = ReviewService::instance();
    if (!review.isAvailable()) {
      emit reviewFinished(false);
      return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 days = last.msecsTo(now) / (24LL * 3600 * 1000);
    if (days <= 364) {
      emit reviewFinished(false);
      return;
    }
    review.requestReview([this] {
      Preferences::instance().setLastReviewDate(QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
      emit reviewFinished(true);
    });
  });
}

void UidImport::reset() {
  if (dialog_) {
    dialog_->close();
    delete dialog_.data();
  }
  requests_.dropAll();
  currentUid_.clear();
  answerUid_.clear();
  showcaseData_.reset();
  avatarIds_.clear();
  host_ = nullptr;
  reviewDelay_ = std::chrono::milliseconds(10000);
}

// ---- UidImportDialog --------------------------------------------------------------------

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
      [](const ArgonTimerButton::StartOperation&, const ArgonTimerButton::StopOperation&, ButtonState state) {
        UidImport::instance().request(state);
      },
      body);
  button_->setObjectName(QStringLiteral("importButton"));
  col->addWidget(button_, 0, Qt::AlignHCenter);
  col->addSpacing(10);

  // 5. The card row.
  cardScroll_ = new QScrollArea(body);
  cardScroll_->setObjectName(QStringLiteral("cardRow"));
  cardScroll_->setFrameShape(QFrame::NoFrame);
  cardScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  cardScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  cardScroll_->setWidgetResizable(true);
  cardRow_ = new QWidget(cardScroll_);
  cardLayout_ = new QHBoxLayout(cardRow_);
  cardLayout_->setContentsMargins(0, 0, 0, 0);
  cardLayout_->setSpacing(4);
  cardLayout_->addStretch(1);
  cardScroll_->setWidget(cardRow_);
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
  applyTheme();
  rebuild();
}

void UidImportDialog::applyTheme() {
  const ThemeColors& colors = ThemeSwitcher::instance().colors();
  button_->setColor(colors.primary);
  importLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onPrimary.name()));
  QPalette sp = strip_->palette();
  sp.setColor(QPalette::Window, colors.primary);
  strip_->setPalette(sp);
  hint_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onError.name()));
}

QList<CharacterCard*> UidImportDialog::cards() const {
  return cardRow_->findChildren<CharacterCard*>(QString(), Qt::FindDirectChildrenOnly);
}

void UidImportDialog::rebuild() {
  const auto& im = UidImport::instance();
  if (field_->text() != im.currentUid()) field_->setText(im.currentUid());
  rebuildCards();
  hint_->setVisible(im.hasShowcaseData());
}

void UidImportDialog::rebuildCards() {
  const auto& ids = UidImport::instance().avatarIds();
  if (ids == shownIds_ && cards().size() == static_cast<qsizetype>(ids.size())) return;
  for (CharacterCard* card : cards()) {
    cardLayout_->removeWidget(card);
    delete card;
  }
  shownIds_ = ids;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto* card = new CharacterCard(static_cast<int>(i), ids[i], cardRow_);
    cardLayout_->insertWidget(static_cast<int>(i), card);
    connect(card, &CharacterCard::tapped, this, [](int index, const QString& target) {
      UidImport::instance().setPanelFromUid(target.toStdString(), index);
    });
  }
}

}  // namespace talmora
