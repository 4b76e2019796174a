// How a marked line of a pane looks on a palette: the palette's Highlight
// blended kMarkShare into Base behind the line, wherever the pane's Text on
// that blend keeps a contrast of kMarkContrast : 1; where it would not (a
// Text that barely reads on Base itself), a bar of Highlight kMarkBarWidth
// pixels wide at the line's left edge, and the line on Base.
#pragma once

#include <QColor>

class QPalette;

namespace quiztidy::ui {

inline constexpr double kMarkShare = 0.2;
// WCAG 2's least contrast for text of normal size.
inline constexpr double kMarkContrast = 4.5;
inline constexpr int kMarkBarWidth = 2;

// The contrast ratio of two colours by their WCAG relative luminance, from
// 1 (the same luminance) to 21 (black and white); alpha is left out.
[[nodiscard]] double contrastRatio(const QColor& one, const QColor& other);

// `over` blended `share` (0 to 1) into `base`, channel by channel.
[[nodiscard]] QColor blended(const QColor& base, const QColor& over, double share);

struct MarkLook {
  // A bar at the left edge, or else `background` behind the whole line.
  bool bar = false;
  QColor background;
};

// The look of a mark on `palette`'s current colour group.
[[nodiscard]] MarkLook markLook(const QPalette& palette);

}  // namespace quiztidy::ui
