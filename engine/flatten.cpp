#include "engine/flatten.h"

#include <string_view>

#include "engine/pattern_search.h"
#include "engine/text.h"

namespace quiztidy {
namespace {

struct Replacement {
  std::u16string_view find;
  std::u16string_view replacement;
};

// Applied in this order, each over the whole text; the order is the behaviour.
// "- " goes only once line breaks have become spaces, so a hyphen that ended a
// line takes the first space with it. The marker that step 4 puts behind each
// "①" always lands right after the blank of step 5, where step 6 deletes it.
constexpr Replacement kFlattenSteps[] = {
    {u"\n", u" "},
    {u"\r", u" "},
    {u"- ", u""},
    {u"①", u"①未作答"},
    {u"①", u" _____ "},
    {u"未作答", u""},
    {u"②", u" _____ "},
};

}  // namespace

std::u16string flattenQuestionText(std::u16string_view text) {
  // One copy of the text, in a buffer large enough for every step: each step
  // then rewrites it where it stands, and a step that finds nothing costs only
  // its scan. Only the circled digits make the text grow: "①" by three units in
  // step 4 and six in step 5, "②" by six in step 7.
  std::u16string result;
  result.reserve(text.size() + 9 * countUnit(text, u'①') + 6 * countUnit(text, u'②'));
  result.assign(text);
  for (const Replacement& step : kFlattenSteps) {
    replaceAllInPlace(result, step.find, step.replacement);
  }
  return result;
}

}  // namespace quiztidy
