#include "ui/line_marks.h"

#include <algorithm>

#include "ui/text_model.h"

namespace quiztidy::ui {

void LineMarks::set(const std::vector<TextMark>& marks, const TextModel& model) {
  lines_.clear();
  for (const TextMark& mark : marks) {
    if (mark.start < 0 || mark.start > model.size()) continue;
    // The last unit of the range decides its last line: a range that ends
    // at a line's end does not reach the next line.
    const qsizetype last = std::clamp(mark.start + mark.length - 1, mark.start, model.size());
    for (qsizetype line = model.lineOf(mark.start); line <= model.lineOf(last); ++line) {
      QStringList& tips = lines_[line];
      if (!tips.contains(mark.tip)) tips.append(mark.tip);
    }
  }
}

QString LineMarks::tipOf(qsizetype line) const {
  const auto found = lines_.find(line);
  return found == lines_.end() ? QString() : found->second.join(u'\n');
}

}  // namespace quiztidy::ui
