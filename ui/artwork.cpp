#include "ui/artwork.h"

#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QtMath>

#include <utility>

namespace quiztidy::ui {
namespace {

// QPixmap(":/…/picture.jpg") never looks for the "@2x" file beside it, so the
// two drawings are named here and the ratio is set by hand.
const QString kPicture1x = QStringLiteral(":/quiztidy/picture.jpg");
const QString kPicture2x = QStringLiteral(":/quiztidy/picture@2x.jpg");
const QString kIconFolder = QStringLiteral(":/quiztidy/icons");

QImage readImage(const QString& path) {
  QImageReader reader(path);
  return reader.read();
}

}  // namespace

QPixmap pictureForScale(qreal devicePixelRatio) {
  if (devicePixelRatio <= 1.0) {
    QImage picture = readImage(kPicture1x);
    picture.setDevicePixelRatio(1.0);
    return QPixmap::fromImage(std::move(picture));
  }
  QImage picture = readImage(kPicture2x);
  if (devicePixelRatio != 2.0 && !picture.isNull()) {
    const QSize screenPixels(qRound(kPictureSize.width() * devicePixelRatio),
                             qRound(kPictureSize.height() * devicePixelRatio));
    picture = picture.scaled(screenPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  picture.setDevicePixelRatio(devicePixelRatio);
  return QPixmap::fromImage(std::move(picture));
}

QIcon programIcon() {
  // ui/CMakeLists.txt lists the sizes once; every file it put here is one size.
  QIcon icon;
  QDirIterator files(kIconFolder, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    icon.addFile(path, QImageReader(path).size());
  }
  return icon;
}

}  // namespace quiztidy::ui
