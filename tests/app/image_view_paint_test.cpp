// An image view paints its picture (or its stand-in) fitted to its box, the same on every
// paint, and follows each change of picture, size or option.

#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "platform/theme.h"
#include "widgets/image_view.h"

using namespace talmora;

Q_DECLARE_METATYPE(std::function<void(talmora::ImageView&)>)

namespace {

constexpr QPoint kOffset(5, 7);

// A backdrop that is not flat, so that a wrong blend or a missed pixel shows.
QImage backdrop() {
  QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x + y) % 256));
  }
  return image;
}

// The view drawn on the backdrop, as its parent's repaint draws it.
QImage rendered(ImageView& view) {
  QImage image = backdrop();
  QPainter p(&image);
  view.render(&p, kOffset, QRegion(), QWidget::DrawChildren);
  return image;
}

QImage drawn(const std::function<void(QPainter&)>& paint) {
  QImage image = backdrop();
  QPainter p(&image);
  p.translate(kOffset);
  paint(p);
  return image;
}

// A 40 x 20 picture with a different colour in every pixel, more transparent to the left.
QString writePicture(const QTemporaryDir& dir) {
  QImage picture(40, 20, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgba(x * 6, y * 12, 255 - x * 3, 100 + x * 4));
  }
  const QString file = dir.filePath("picture.png");
  picture.save(file);
  return file;
}

void drawPicture(QPainter& p, const QString& file, const QRectF& target, bool round) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setClipRect(QRect(0, 0, 30, 30));
  if (round) {
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, 30, 30));
    p.setClipPath(clip);
  }
  const QPixmap pixmap(file);
  p.drawPixmap(target, pixmap, pixmap.rect());
}

}  // namespace

class ImageViewPaintTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // A 40 x 20 picture in a 30 x 30 view lands where its fit and alignment put it.
  void pictureFitsItsBox_data() {
    QTest::addColumn<int>("fit");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("round");
    QTest::addColumn<QRectF>("target");
    const int centre = Qt::AlignCenter;
    QTest::newRow("cover") << int(ImageFit::cover) << centre << false << QRectF(-15, 0, 60, 30);
    QTest::newRow("cover in a circle") << int(ImageFit::cover) << centre << true << QRectF(-15, 0, 60, 30);
    QTest::newRow("cover from the left") << int(ImageFit::cover) << int(Qt::AlignLeft) << false << QRectF(0, 0, 60, 30);
    QTest::newRow("contain") << int(ImageFit::contain) << centre << false << QRectF(0, 7.5, 30, 15);
    QTest::newRow("contain at the bottom")
        << int(ImageFit::contain) << int(Qt::AlignBottom) << false << QRectF(0, 15, 30, 15);
    QTest::newRow("fill") << int(ImageFit::fill) << centre << true << QRectF(0, 0, 30, 30);
  }
  void pictureFitsItsBox() {
    QFETCH(int, fit);
    QFETCH(int, alignment);
    QFETCH(bool, round);
    QFETCH(QRectF, target);
    const QString file = writePicture(dir_);
    ImageView view;
    view.setSource(file);
    QVERIFY(view.hasImage());
    view.setFit(static_cast<ImageFit>(fit));
    view.setAlignment(Qt::Alignment(alignment));
    view.setRound(round);
    view.setImageSize(30);
    const QImage expected = drawn([&](QPainter& p) { drawPicture(p, file, target, round); });
    // Painted anew, then kept and painted from what was kept.
    for (int paint = 0; paint < 3; ++paint) QCOMPARE(rendered(view), expected);
  }

  // Without a picture: the name tile, or the neutral placeholder.
  void standInLooksTheSame_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("round");
    QTest::newRow("name tile") << QString("Long Sword Name") << QColor(0xB8, 0x86, 0x2B) << false;
    QTest::newRow("round light tile") << QString("Cryo") << QColor(0xE0, 0xF7, 0xFA) << true;
    QTest::newRow("see-through tile") << QString("Long Sword Name") << QColor(66, 133, 244, 128) << false;
    QTest::newRow("placeholder") << QString() << QColor() << false;
    QTest::newRow("round placeholder") << QString() << QColor() << true;
  }
  void standInLooksTheSame() {
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    QFETCH(bool, round);
    ImageView view;
    view.setSource("images/does-not-exist.png");
    if (colour.isValid()) view.setNameTile(name, colour);
    view.setRound(round);
    view.setImageSize(48, 40);
    const QImage expected = drawn([&](QPainter& p) {
      p.setFont(view.font());
      const QRectF box(0, 0, 48, 40);
      if (colour.isValid())
        paintNameTile(p, box, round, name, colour);
      else
        paintImagePlaceholder(p, box, round);
    });
    for (int paint = 0; paint < 3; ++paint) QCOMPARE(rendered(view), expected);
  }

  // A name tile paints what the painter's own shape and wrapped text paint there; a name
  // too long for the tile, the lines it holds with the last one elided.
  void nameTileIsItsShapeAndText_data() {
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<bool>("round");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    const QColor gold(0xB8, 0x86, 0x2B), glass(66, 133, 244, 128), light(0xE0, 0xF7, 0xFA);
    QTest::newRow("square, wrapped") << QRectF(0, 0, 48, 40) << false << QString("Long Sword Name") << gold;
    QTest::newRow("square, off the pixel grid") << QRectF(0.5, 1.25, 61.5, 44.75) << false << QString("Bow") << glass;
    QTest::newRow("large square, its middle in view")
        << QRectF(-75, -80, 200, 200) << false << QString("Wolf's Gravestone") << gold;
    QTest::newRow("round") << QRectF(0, 0, 48, 48) << true << QString("Cryo Name") << light;
  }
  void nameTileIsItsShapeAndText() {
    QFETCH(QRectF, box);
    QFETCH(bool, round);
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    const QImage tile = drawn([&](QPainter& p) { paintNameTile(p, box, round, name, colour); });
    const QImage expected = drawn([&](QPainter& p) {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      if (round)
        p.drawEllipse(box);
      else
        p.drawRoundedRect(box, 6, 6);
      const double s = std::min(box.width(), box.height());
      QFont f = p.font();
      f.setBold(true);
      f.setPixelSize(std::clamp(static_cast<int>(s / 7), 9, 20));
      p.setFont(f);
      p.setPen(readableOn(QColor(0x21, 0x21, 0x21), colour));
      const double inset = round ? s * 0.15 : 6;
      const QRectF r = box.adjusted(inset, inset, -inset, -inset);
      const QRectF need = QFontMetricsF(f).boundingRect(r, Qt::AlignCenter | Qt::TextWordWrap, name);
      if (need.height() <= r.height() && need.width() <= r.width()) {
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, name);
        return;
      }
      // A name the tile cannot hold: the lines it holds, the last one elided.
      const QString lines = nameTileLines(name, f, r.size());
      const QStringList each = lines.split(QLatin1Char('\n'));
      QVERIFY(each.size() * QFontMetricsF(f).lineSpacing() <= r.height());
      for (const QString& line : each) QVERIFY(QFontMetricsF(f).horizontalAdvance(line) <= r.width());
      QVERIFY(each.last().endsWith(QChar(0x2026)));
      p.drawText(r, Qt::AlignCenter, lines);
    });
    QCOMPARE(tile, expected);
  }

  // After any change, a view that was painted before looks like a new view made with the
  // same settings and changed alike.
  void followsEveryChange_data() {
    using Step = std::function<void(ImageView&)>;
    QTest::addColumn<Step>("setup");
    QTest::addColumn<Step>("change");
    const Step picture = [](ImageView&) {};
    const Step tile = [](ImageView& v) {
      v.setSource("images/does-not-exist.png");
      v.setNameTile("Name Tile", QColor(0x42, 0x85, 0xF4));
    };
    QTest::newRow("fit") << picture << Step([](ImageView& v) { v.setFit(ImageFit::fill); });
    QTest::newRow("alignment") << picture << Step([](ImageView& v) { v.setAlignment(Qt::AlignLeft); });
    QTest::newRow("round") << picture << Step([](ImageView& v) { v.setRound(true); });
    QTest::newRow("size") << picture << Step([](ImageView& v) { v.setImageSize(36, 24); });
    QTest::newRow("picture gone") << picture << Step([](ImageView& v) { v.setSource("images/does-not-exist.png"); });
    QTest::newRow("picture back") << tile << Step([this](ImageView& v) { v.setSource(writePicture(dir_)); });
    QTest::newRow("tile name") << tile << Step([](ImageView& v) { v.setNameTile("Other", QColor(0x42, 0x85, 0xF4)); });
    QTest::newRow("tile colour") << tile << Step([](ImageView& v) { v.setNameTile("Name Tile", QColor(Qt::white)); });
    QTest::newRow("font") << tile << Step([](ImageView& v) {
      QFont f = v.font();
      f.setFamily("DejaVu Serif");
      f.setItalic(true);
      v.setFont(f);
    });
  }
  void followsEveryChange() {
    using Step = std::function<void(ImageView&)>;
    QFETCH(Step, setup);
    QFETCH(Step, change);
    const QString file = writePicture(dir_);
    auto make = [&] {
      auto view = std::make_unique<ImageView>();
      view->setSource(file);
      view->setFit(ImageFit::cover);
      view->setImageSize(30);
      setup(*view);
      return view;
    };
    auto used = make();
    rendered(*used);
    const QImage before = rendered(*used);  // the second paint keeps an image
    change(*used);
    auto fresh = make();
    change(*fresh);
    const QImage after = rendered(*fresh);
    QVERIFY(after != before);
    QCOMPARE(rendered(*used), after);
  }

private:
  QTemporaryDir dir_;
};

QTEST_MAIN(ImageViewPaintTest)
#include "image_view_paint_test.moc"
