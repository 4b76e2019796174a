#include "engine/question_layout.h"

#include <algorithm>
#include <iterator>

#include "engine/option_markers.h"
#include "engine/units.h"

namespace quiztidy {

QuestionLayout readQuestionLayout(std::u16string_view text) {
  constexpr std::size_t npos = std::u16string_view::npos;
  // A typed "|" ends the stem's lines: only the lines after it may open options.
  const std::size_t bar = text.find(kStemEndMark);
  Lines lines = linesOf(text.substr(0, bar));
  const std::size_t linesBeforeBar = bar == npos ? 0 : lines.size();
  if (bar != npos) {
    std::ranges::copy(linesOf(text.substr(bar + kStemEndMark.size())), std::back_inserter(lines));
  }

  std::size_t stemStart = 0;
  while (stemStart < lines.size() && isAppLine(lines[stemStart])) ++stemStart;
  // The stem's first line never opens an option ("A、B两地相距…").
  const Run run = findOptionRun(lines, std::max(stemStart + 1, linesBeforeBar));
  QuestionLayout layout;
  if (run.count == 0) return layout;

  layout.stem.push_back(withoutQuestionType(lines[stemStart]));
  for (std::size_t at = stemStart + 1; at < run.lines[0]; ++at) {
    if (!isAppLine(lines[at])) layout.stem.push_back(lines[at]);
  }

  layout.options.resize(run.count);
  for (std::size_t k = 0; k < run.count; ++k) {
    Lines& option = layout.options[k];
    const std::size_t marker = run.lines[k];
    const std::size_t next = k + 1 < run.count ? run.lines[k + 1] : lines.size();
    const std::u16string_view first = openingOf(lines[marker])->text;
    if (!first.empty()) option.push_back(first);
    std::size_t at = marker + 1;
    // The line right after a badge is its option's text, whatever it holds.
    if (run.form == kBadgeForm && at < next) option.push_back(lines[at++]);
    bool ended = false;  // by one of the screen's own lines
    for (; at < next; ++at) {
      const std::optional<Opening> opening = openingOf(lines[at]);
      // Only after the last option: any earlier panel line would have ended the run.
      if (!opening && panelLineOf(lines[at]) != PanelLine::None) {
        readPanel(lines, at, layout.panel);
        return layout;
      }
      if (opening && opening->form == run.form && !layout.outOfTurn) {
        layout.outOfTurn = LetterOutOfTurn{k, opening->letter};
      }
      if (isAppLine(lines[at])) {
        // The last option's end is the panel's start.
        if (k + 1 == run.count) {
          readPanel(lines, at + 1, layout.panel);
          return layout;
        }
        ended = true;
      } else {
        (ended ? layout.panel.kept : option).push_back(lines[at]);
      }
    }
  }
  return layout;
}

}  // namespace quiztidy
