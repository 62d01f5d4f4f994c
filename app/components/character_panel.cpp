#include "components/character_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/character.h"
#include "catalogue/managers.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/navigation.h"
#include "services/state_bridge.h"
#include "widgets/image_view.h"
#include "widgets/stop_slider.h"

namespace talmora {

namespace {

struct SliderDef {
  const char* key;
  FieldRange range;
  int divisions;
  Int (GlobalState::*get)() const;
  void (GlobalState::*set)(Int);
};

const std::array<SliderDef, CharacterBasic::rowCount>& sliderDefs() {
  static const std::array<SliderDef, CharacterBasic::rowCount> defs = {{
      {"Lv", stateRange::level, 9, &GlobalState::level, &GlobalState::setLevel},
      {"Normal Attack Lv", stateRange::natkLv, 14, &GlobalState::natkLv, &GlobalState::setNatkLv},
      {"Elemental Skill Lv", stateRange::eskillLv, 14, &GlobalState::eskillLv, &GlobalState::setEskillLv},
      {"Elemental Burst Lv", stateRange::eburstLv, 14, &GlobalState::eburstLv, &GlobalState::setEburstLv},
      {"Constellation", stateRange::cons, 6, &GlobalState::cons, &GlobalState::setCons},
  }};
  return defs;
}

// An open book, drawn in one colour.
QIcon bookIcon(const QColor& color, int size) {
  QPixmap pm(size * 2, size * 2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(2.0 * size / 24.0, 2.0 * size / 24.0);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  QPainterPath left;
  left.moveTo(11, 6);
  left.cubicTo(9, 4.5, 5, 4, 2, 4.5);
  left.lineTo(2, 19);
  left.cubicTo(5, 18.5, 9, 19, 11, 20.5);
  left.closeSubpath();
  QPainterPath right;
  right.moveTo(13, 6);
  right.cubicTo(15, 4.5, 19, 4, 22, 4.5);
  right.lineTo(22, 19);
  right.cubicTo(19, 18.5, 15, 19, 13, 20.5);
  right.closeSubpath();
  p.drawPath(left);
  p.drawPath(right);
  p.end();
  pm.setDevicePixelRatio(2.0);
  return QIcon(pm);
}

CharacterPtr lookupCharacter(const std::string& id) {
  try {
    return CharacterManager::getCharacter(id);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

CharacterBasic::CharacterBasic(double panelHeight, QWidget* parent) : QFrame(parent), panelHeight_(panelHeight) {
  setObjectName("characterBasic");
  setAutoFillBackground(true);

  splash_ = new ImageView(this);
  splash_->setObjectName("characterSplash");
  splash_->setFit(ImageFit::cover);
  splash_->setAttribute(Qt::WA_TransparentForMouseEvents);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet("QScrollArea { background: transparent; }");
  scroll_->viewport()->setAutoFillBackground(false);
  content_ = new QWidget(scroll_);
  content_->setAutoFillBackground(false);
  auto* col = new QVBoxLayout(content_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  // Wiki button, as wide as the panel.
  wiki_ = new QPushButton(content_);
  wiki_->setObjectName("wikiButton");
  wiki_->setIconSize(QSize(30, 30));
  wiki_->setCursor(Qt::PointingHandCursor);
  QFont wf = wiki_->font();
  wf.setPixelSize(25);
  wiki_->setFont(wf);
  connect(wiki_, &QPushButton::clicked, this, [this] { openPage(this, PageId::wiki); });
  auto* wikiWrap = new QVBoxLayout();
  wikiWrap->setContentsMargins(10, 10, 10, 10);
  wikiWrap->addWidget(wiki_);
  col->addLayout(wikiWrap);

  // Element icon and name.
  auto* nameBox = new QFrame(content_);
  nameBox->setObjectName("nameBox");
  nameBox->setStyleSheet("QFrame#nameBox { background: rgba(0,0,0,76); border-radius: 10px; }");
  auto* nameRow = new QHBoxLayout(nameBox);
  nameRow->setContentsMargins(10, 10, 10, 10);
  nameRow->setAlignment(Qt::AlignCenter);
  elementIcon_ = new ImageView(nameBox);
  elementIcon_->setObjectName("elementIcon");
  elementIcon_->setFit(ImageFit::contain);
  elementIcon_->setImageSize(100, 100);
  nameRow->addWidget(elementIcon_);
  name_ = new QLabel(nameBox);
  name_->setObjectName("characterName");
  QFont nf = name_->font();
  nf.setPixelSize(40);
  name_->setFont(nf);
  name_->setStyleSheet("color: white; background: transparent;");
  name_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  name_->setWordWrap(true);
  nameRow->addWidget(name_);
  auto* nameWrap = new QVBoxLayout();
  nameWrap->setContentsMargins(10, 10, 10, 10);
  nameWrap->addWidget(nameBox);
  col->addLayout(nameWrap);

  col->addSpacing(200);

  // Sliders.
  auto* sliderBox = new QFrame(content_);
  sliderBox->setObjectName("sliderBox");
  sliderBox->setStyleSheet("QFrame#sliderBox { background: rgba(255,255,255,204); border-radius: 10px; }");
  sliderBox->setFixedHeight(400);
  auto* rows = new QVBoxLayout(sliderBox);
  rows->setContentsMargins(10, 10, 10, 10);
  rows->setSpacing(0);
  rows->setAlignment(Qt::AlignCenter);
  for (int i = 0; i < rowCount; ++i) {
    const SliderDef& def = sliderDefs()[static_cast<std::size_t>(i)];
    SliderRow& row = rows_[static_cast<std::size_t>(i)];
    row.text = new QLabel(sliderBox);
    row.text->setObjectName(QStringLiteral("characterRowText%1").arg(i));
    row.text->setFixedWidth(240);
    row.text->setAlignment(Qt::AlignCenter);
    QFont f = row.text->font();
    f.setPixelSize(20);
    row.text->setFont(f);
    row.text->setStyleSheet("color: black; background: transparent;");
    row.text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row.slider = new StopSlider(static_cast<double>(def.range.low), static_cast<double>(def.range.high), def.divisions, sliderBox);
    row.slider->setObjectName(QStringLiteral("characterSlider%1").arg(i));
    row.slider->setFixedWidth(200);
    rows->addWidget(row.text, 0, Qt::AlignHCenter);
    rows->addWidget(row.slider, 0, Qt::AlignHCenter);
    // Each stop reached writes the whole number at or below it and notifies.
    connect(row.slider, &StopSlider::valueChanged, this, [set = def.set](double v) {
      (GlobalState::instance().*set)(truncateToInt(v));
    });
  }
  auto* sliderWrap = new QVBoxLayout();
  sliderWrap->setContentsMargins(10, 10, 10, 10);
  sliderWrap->addWidget(sliderBox);
  col->addLayout(sliderWrap);
  col->addStretch(1);

  scroll_->setWidget(content_);
  outer->addWidget(scroll_);
  splash_->lower();

  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &CharacterBasic::refresh);
  connect(&Translator::instance(), &Translator::localeChanged, this, &CharacterBasic::refresh);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, &CharacterBasic::applyTheme);
  applyTheme();
  refresh();
}

void CharacterBasic::applyTheme() {
  const ThemeColors& t = ThemeSwitcher::instance().colors();
  QPalette p = palette();
  p.setColor(QPalette::Window, t.secondary);
  setPalette(p);
  QColor fill = t.primary;
  fill.setAlpha(70);
  wiki_->setStyleSheet(QStringLiteral("QPushButton#wikiButton { background: rgba(%1,%2,%3,%4); color: white; "
                                      "border: none; border-radius: 10px; padding: 24px 8px; }")
                           .arg(fill.red())
                           .arg(fill.green())
                           .arg(fill.blue())
                           .arg(fill.alpha()));
  wiki_->setIcon(bookIcon(Qt::white, 30));
}

void CharacterBasic::refresh() {
  const GlobalState& gs = GlobalState::instance();
  const QString lang = Translator::instance().languageCode();

  // The splash of the state's character; the theme colour stands in when there is none.
  CharacterPtr shown = lookupCharacter(gs.currentCharacter());
  splash_->setSource(shown ? QString::fromStdString(shown->entity.imagelargeurl) : QString());
  splash_->setVisible(splash_->hasImage());

  // Icon and name of the calculated character.
  CharacterPtr current = lookupCharacter(vals().currentcharacter);
  const std::string_view icon = current ? info(current->elementType).icon : std::string_view();
  elementIcon_->setSource(QString::fromUtf8(icon.data(), static_cast<qsizetype>(icon.size())));
  elementIcon_->setVisible(!icon.empty());
  name_->setText(current ? QString::fromStdString(current->getName(lang.toStdString())) : QString());

  wiki_->setText(translate("Talmora Wiki"));
  for (int i = 0; i < rowCount; ++i) {
    const SliderDef& def = sliderDefs()[static_cast<std::size_t>(i)];
    SliderRow& row = rows_[static_cast<std::size_t>(i)];
    const Int value = (gs.*def.get)();
    const QString text = QString::number(value);
    row.text->setText(translate(def.key) + ": " + text);
    row.slider->setValue(static_cast<double>(value));
    row.slider->setValueLabel(text);
  }
  updateHeight();
}

void CharacterBasic::setPanelHeight(double height) {
  panelHeight_ = height;
  updateHeight();
}

void CharacterBasic::updateHeight() {
  QWidget* win = window();
  const bool wide = win && win != this && win->width() > 1200;
  if (wide) {
    setFixedHeight(static_cast<int>(panelHeight_));
  } else {
    setFixedHeight(content_->sizeHint().height());
  }
}

void CharacterBasic::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  splash_->setGeometry(rect());
  splash_->setImageSize(width(), height());
  splash_->move(0, 0);
}

void CharacterBasic::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  QWidget* win = window();
  if (win != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = win != this ? win : nullptr;
    if (watchedWindow_) watchedWindow_->installEventFilter(this);
  }
  updateHeight();
}

bool CharacterBasic::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::Resize) updateHeight();
  return QFrame::eventFilter(watched, event);
}

}  // namespace talmora
