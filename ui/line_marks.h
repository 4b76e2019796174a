// The lines of a pane that marks point at, and what each line's marks say:
// a mark is a range of the pane's text and one line of words, and it marks
// every line the range falls in (a line of the model: CR LF is one line end).
// The marks hold for one text; the pane forgets them at its next change.
#pragma once

#include <map>
#include <vector>

#include <QString>
#include <QStringList>

namespace quiztidy::ui {

class TextModel;

// [start, start + length) in code units of the pane's text, and the line its
// line's tooltip shows for it. An empty range marks the line it stands in.
struct TextMark {
  qsizetype start = 0;
  qsizetype length = 0;
  QString tip;
};

class LineMarks {
 public:
  // Marks the lines of `model`'s text that `marks` fall in, in place of those
  // marked before; a mark past the text's end marks nothing.
  void set(const std::vector<TextMark>& marks, const TextModel& model);
  void clear() { lines_.clear(); }
  [[nodiscard]] bool empty() const { return lines_.empty(); }
  [[nodiscard]] bool marks(qsizetype line) const { return lines_.contains(line); }
  // The tips of the marks on `line`, one a line, in the order of the marks,
  // each once; empty for a line without a mark.
  [[nodiscard]] QString tipOf(qsizetype line) const;

 private:
  std::map<qsizetype, QStringList> lines_;
};

}  // namespace quiztidy::ui
