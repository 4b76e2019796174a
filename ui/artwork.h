// The window's artwork, compiled into the program: the decorative picture
// behind the middle column, drawn at 1x and 2x, and the window icon, which is
// the launcher's icon at every size the hicolor theme gets.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QtGlobal>

namespace quiztidy::ui {

// The picture's size in logical pixels, on a screen of any scale.
inline constexpr QSize kPictureSize{600, 455};

// The picture for a screen with `devicePixelRatio` device pixels to a logical
// pixel, at kPictureSize logical pixels: the 1x drawing up to a ratio of 1, the
// 2x drawing at 2, and at any other ratio the 2x drawing smoothly resampled to
// the screen's own pixels, so that nothing is left for the painter to stretch.
[[nodiscard]] QPixmap pictureForScale(qreal devicePixelRatio);

// The program's icon with every size that it carries, from 16 to 256 pixels.
[[nodiscard]] QIcon programIcon();

}  // namespace quiztidy::ui
