#include "ui/mark_look.h"

#include <algorithm>
#include <cmath>

#include <QPalette>

namespace quiztidy::ui {
namespace {

// An sRGB channel of 0 to 1 made linear, as WCAG's relative luminance has it.
double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour) {
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

int mix(int base, int over, double share) {
  return static_cast<int>(std::lround(base + (over - base) * share));
}

}  // namespace

double contrastRatio(const QColor& one, const QColor& other) {
  // The list form gives values: the pair form would refer to the temporaries.
  const auto [darker, lighter] = std::minmax({relativeLuminance(one), relativeLuminance(other)});
  return (lighter + 0.05) / (darker + 0.05);
}

QColor blended(const QColor& base, const QColor& over, double share) {
  const QColor from = base.toRgb();
  const QColor to = over.toRgb();
  return QColor(mix(from.red(), to.red(), share), mix(from.green(), to.green(), share),
                mix(from.blue(), to.blue(), share));
}

MarkLook markLook(const QPalette& palette) {
  const QColor blend = blended(palette.color(QPalette::Base), palette.color(QPalette::Highlight), kMarkShare);
  if (contrastRatio(palette.color(QPalette::Text), blend) >= kMarkContrast) return {false, blend};
  return {true, palette.color(QPalette::Base)};
}

}  // namespace quiztidy::ui
