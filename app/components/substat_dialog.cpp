/*
 * Lets the user set an artifact slot's sub-stats in a picker dialog, one line per sub-stat kind
 * with a tick box, arrow buttons and a slider. Each control writes straight to the global state
 * through switchSubStat, stepSubStat or setSubStat and then calls refresh(). refresh() reads the
 * slot back and sets every line from it, and it also runs on each state change. The substats
 * helpers list the kinds that are not main-only and render a slot's ticked sub-stats as text
 * lines.
 */
#include "components/substat_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <string>

#include "calc/global_state.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "text/number_text.h"
#include "widgets/glyph_icon.h"
#include "widgets/stop_slider.h"

namespace talmora {

namespace substats {

const std::vector<ArtifactAttr>& kinds() {
  // Built once, on first call, in the order of allValues, leaving out main-only attributes.
  static const std::vector<ArtifactAttr> list = [] {
    std::vector<ArtifactAttr> out;
    for (ArtifactAttr attr : allValues<ArtifactAttr>()) {
      if (!info(attr).mainOnly) out.push_back(attr);
    }
    return out;
  }();
  return list;
}

QString displayName(ArtifactAttr attr) {
  return translate(qstr(info(attr).label)) + (info(attr).isPercent ? QStringLiteral("%") : QString());
}

// Gives one prompt line when no sub-stat is on; otherwise one "name:value" line for each ticked
// sub-stat, in allValues order.
QStringList summaryLines(ArtifactType slot) {
  const ArtifactAttribute& a = GlobalState::instance().getArtifactAttribute(slot);
  if (a.attrOnCount() == 0) return {translate("Please click to set stats")};
  QStringList lines;
  for (ArtifactAttr attr : allValues<ArtifactAttr>()) {
    if (info(attr).mainOnly || !a.isAttrOn(attr)) continue;
    lines << displayName(attr) + ":" + QString::fromStdString(formatShown(a.getAttrValue(attr)));
  }
  return lines;
}

}  // namespace substats

namespace {

QString fifthRefused() { return translate("An artifact has at most four sub-stats: untick one to add another"); }

QToolButton* arrowButton(bool right, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(right ? "rightArrow" : "leftArrow");
  b->setAutoRaise(true);
  b->setIconSize(QSize(30, 30));
  b->setFixedSize(40, 40);
  b->setCursor(Qt::PointingHandCursor);
  b->setAccessibleName(right ? "+" : "-");
  return b;
}

}  // namespace

// Lines are added for every kind from substats::kinds() before the first refresh(), which fills
// them from the state.
SubstatDialog::SubstatDialog(QWidget* anchor, ArtifactType slot)
    : PickerDialog(anchor, translate("Set artifact stats:")), slot_(slot) {
  setObjectName("substatDialog");
  for (ArtifactAttr attr : substats::kinds()) addLine(attr);
  keepNoticeRoom();
  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &SubstatDialog::refresh);
  refresh();
}

void SubstatDialog::addLine(ArtifactAttr attr) {
  const ArtifactAttrInfo& ai = info(attr);
  Line line;
  line.row = new QWidget(optionsLayout()->parentWidget());
  line.row->setObjectName(
      QStringLiteral("substat_%1").arg(QString::fromUtf8(ai.name.data(), static_cast<qsizetype>(ai.name.size()))));
  line.row->setMinimumWidth(400);
  auto* outer = new QHBoxLayout(line.row);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  line.check = new QCheckBox(line.row);
  line.check->setObjectName("substatCheck");
  line.check->setToolTip(translate("Tick to count this sub-stat in the stats"));
  line.check->setAccessibleName(translate("Count %1").arg(substats::displayName(attr)));
  outer->addWidget(line.check, 0, Qt::AlignVCenter);
  auto* title = new QVBoxLayout();
  title->setSpacing(0);
  auto* arrows = new QHBoxLayout();
  line.left = arrowButton(false, line.row);
  line.text = new QLabel(line.row);
  line.text->setObjectName("substatText");
  line.text->setAlignment(Qt::AlignCenter);
  line.text->setStyleSheet("color: black;");
  QFont tf = line.text->font();
  tf.setPixelSize(15);
  line.text->setFont(tf);
  line.right = arrowButton(true, line.row);
  arrows->addStretch(1);
  arrows->addWidget(line.left);
  arrows->addStretch(1);
  arrows->addWidget(line.text);
  arrows->addStretch(1);
  arrows->addWidget(line.right);
  arrows->addStretch(1);
  title->addLayout(arrows);
  // Percent stats slide freely; flat ones move in whole steps.
  const int divisions = ai.isPercent ? 0 : static_cast<int>(std::floor(ai.maxSubValue));
  line.slider = new StopSlider(0, ai.maxSubValue, divisions, line.row);
  line.slider->setObjectName("substatSlider");
  line.slider->installEventFilter(this);  // its arrow keys step as the arrow buttons
  title->addWidget(line.slider);
  outer->addLayout(title, 1);
  optionsLayout()->addWidget(line.row);

  const ArtifactType slot = slot_;
  // Uses clicked rather than toggled, so refresh() setting the tick does not write to the state. A
  // refused fifth sub-stat shows the notice, and refresh() puts the tick back to what the state
  // holds.
  connect(line.check, &QCheckBox::clicked, this, [this, slot, attr](bool on) {
    const bool done = switchSubStat(slot, attr, on);
    setNotice(done ? QString() : fifthRefused());
    refresh();
  });
  connect(line.left, &QToolButton::clicked, this, [this, slot, attr] {
    stepSubStat(slot, attr, -1);
    refresh();
  });
  connect(line.right, &QToolButton::clicked, this, [this, slot, attr] {
    stepSubStat(slot, attr, 1);
    refresh();
  });
  connect(line.slider, &StopSlider::valueChanged, this, [this, slot, attr](double v) {
    setSubStat(slot, attr, v);
    refresh();
  });
  lines_[attr] = line;
}

// Arrow keys on a slider step the value as the arrow buttons do and are consumed. Any other key,
// or an object that is not one of the sliders, goes to the base filter.
bool SubstatDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    for (const auto& [attr, line] : lines_) {
      if (watched != line.slider) continue;
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Right || key == Qt::Key_Up) {
        stepSubStat(slot_, attr, 1);
      } else if (key == Qt::Key_Left || key == Qt::Key_Down) {
        stepSubStat(slot_, attr, -1);
      } else {
        break;
      }
      refresh();
      return true;
    }
  }
  return PickerDialog::eventFilter(watched, event);
}

void SubstatDialog::refresh() {
  const ThemeColors& theme = ThemeSwitcher::instance().colors();
  const ArtifactAttribute& a = GlobalState::instance().getArtifactAttribute(slot_);
  const QString hover = QStringLiteral(
                            "QToolButton { border: none; border-radius: 20px; }"
                            "QToolButton:hover { background: %1; }")
                            .arg(theme.secondary.name());
  for (auto& [attr, line] : lines_) {
    // The value shown and set on the slider comes from getAttrValue with its second argument set
    // to true, the same value on every line.
    const double v = a.getAttrValue(attr, true);
    const QString value = QString::fromStdString(formatShown(v));
    {
      // Signals are blocked only while syncing the tick to the state.
      const QSignalBlocker block(line.check);
      line.check->setChecked(a.isAttrOn(attr));
    }
    line.text->setText(substats::displayName(attr) + ":" + value);
    line.slider->setValue(v);
    line.slider->setValueLabel(value);
    // Style and icons are reset only when the hover style differs from the one already set, that
    // is, on the first refresh and after the secondary colour changes; the icons then take the
    // primary colour of that same moment.
    if (line.left->styleSheet() != hover) {
      line.left->setStyleSheet(hover);
      line.right->setStyleSheet(hover);
      line.left->setIcon(glyphIcon(Glyph::arrowLeft, theme.primary, 30));
      line.right->setIcon(glyphIcon(Glyph::arrowRight, theme.primary, 30));
    }
  }
}

}  // namespace talmora
