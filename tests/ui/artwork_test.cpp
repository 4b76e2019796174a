// The window's artwork: the picture drawn for the screen's scale, and the icon,
// which must be the launcher's own at every size.
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QTest>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

#include "ui/artwork.h"

namespace {

QImage asRgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// The mean difference of the two pictures' colour channels, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
  const QImage left = asRgb(a);
  const QImage right = asRgb(b);
  double sum = 0;
  for (int y = 0; y < left.height(); ++y) {
    for (int x = 0; x < left.width(); ++x) {
      const QRgb p = left.pixel(x, y);
      const QRgb q = right.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * left.width() * left.height());
}

QImage resourceImage(const char* path) { return QImage(QString::fromLatin1(path)); }

}  // namespace

class ArtworkTest : public QObject {
  Q_OBJECT

 private slots:
  void pictureForScale_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("pixelRatio");
    QTest::newRow("below 1: the 1x drawing") << 0.75 << QSize(600, 455) << 1.0;
    QTest::newRow("1") << 1.0 << QSize(600, 455) << 1.0;
    QTest::newRow("1.25") << 1.25 << QSize(750, 569) << 1.25;
    QTest::newRow("1.5") << 1.5 << QSize(900, 683) << 1.5;
    QTest::newRow("2") << 2.0 << QSize(1200, 910) << 2.0;
    QTest::newRow("3") << 3.0 << QSize(1800, 1365) << 3.0;
  }

  void pictureForScale() {
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    QFETCH(qreal, pixelRatio);
    const QPixmap picture = quiztidy::ui::pictureForScale(ratio);
    QCOMPARE(picture.size(), pixels);
    QCOMPARE(picture.devicePixelRatio(), pixelRatio);
    QCOMPARE(picture.deviceIndependentSize().toSize(), quiztidy::ui::kPictureSize);
  }

  // At 1 and 2 the screen shows the drawings' own pixels: at 2 the 2x file,
  // never the 1x one enlarged.
  void pictureAtWholeScalesIsTheDrawingItself_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("file");
    QTest::newRow("1") << 1.0 << QStringLiteral(":/quiztidy/picture.jpg");
    QTest::newRow("2") << 2.0 << QStringLiteral(":/quiztidy/picture@2x.jpg");
  }

  void pictureAtWholeScalesIsTheDrawingItself() {
    QFETCH(qreal, ratio);
    QFETCH(QString, file);
    const QImage drawing(file);
    QVERIFY(!drawing.isNull());
    QCOMPARE(asRgb(quiztidy::ui::pictureForScale(ratio).toImage()), asRgb(drawing));
  }

  // The 2x file is the same scene drawn at twice the pixels: reduced to 1x it
  // is the 1x file but for the finer edges.
  void the2xDrawingShowsTheSameScene() {
    const QImage oneX = resourceImage(":/quiztidy/picture.jpg");
    const QImage twoX = resourceImage(":/quiztidy/picture@2x.jpg");
    QCOMPARE(oneX.size(), QSize(600, 455));
    QCOMPARE(twoX.size(), QSize(1200, 910));
    const QImage reduced = twoX.scaled(oneX.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY2(meanDifference(reduced, oneX) < 2.0, qPrintable(QString::number(meanDifference(reduced, oneX))));
  }

  // The window's icon is the launcher's: the hicolor PNGs that the package
  // installs, each size the very file, so menu, title bar and task bar agree.
  void iconIsTheLaunchersAtEverySize() {
    const QIcon icon = quiztidy::ui::programIcon();
    const QList<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256};
    QList<QSize> expected;
    for (const int n : sizes) expected.append(QSize(n, n));
    QList<QSize> available = icon.availableSizes();
    std::sort(available.begin(), available.end(),
              [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(available, expected);

    for (const int n : sizes) {
      const QString file = QStringLiteral(QUIZTIDY_ICON_DIR "/%1x%1/apps/quiztidy.png").arg(n);
      const QImage installed(file);
      QVERIFY2(!installed.isNull(), qPrintable(file));
      const QImage shown = icon.pixmap(QSize(n, n), 1.0).toImage();
      QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
               installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
  }
};

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
