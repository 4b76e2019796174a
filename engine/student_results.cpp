#include "engine/student_results.h"

#include <algorithm>
#include <iterator>

#include "engine/option_labels.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// The mark a result phrase may end with.
constexpr std::u16string_view kResultPhraseEnds = u"！!";

// The tags the app writes after an option's text, in round brackets: the
// right answer's, and the student's own, which goes.
struct OptionTag {
  std::u16string_view word;
  bool right;
};
constexpr OptionTag kOptionTags[] = {
    {kAnswerMark, true},
    {u"你的答案", false},
};

}  // namespace

bool isResultPhrase(std::u16string_view line) {
  if (!line.empty() && kResultPhraseEnds.find(line.back()) != kNpos) line.remove_suffix(1);
  return std::ranges::find(kResultPhrases, line) != std::end(kResultPhrases);
}

OptionResult optionResultOf(std::u16string_view line) {
  OptionResult result{line};
  for (const OptionTag& tag : kOptionTags) {
    for (const Brackets& brackets : kRoundBrackets) {
      std::u16string_view text = result.text;
      const auto drop = [&](std::u16string_view end) {
        if (!text.ends_with(end)) return false;
        text.remove_suffix(end.size());
        return true;
      };
      if (drop(brackets.close) && drop(tag.word) && drop(brackets.open)) {
        result.text = trimSpaces(text);
        result.rightTag = result.rightTag || tag.right;
      }
    }
  }
  const std::size_t space = result.text.find_last_of(kSpaces);
  if (space != kNpos && isResultPhrase(result.text.substr(space + 1))) {
    result.text = trimSpaces(result.text.substr(0, space));
    result.phrase = true;
  }
  return result;
}

}  // namespace quiztidy
