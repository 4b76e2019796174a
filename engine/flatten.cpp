#include "engine/conversion.h"

#include <string_view>

#include "engine/text.h"

namespace quiztidy {
namespace {

struct Replacement {
  std::u16string_view find;
  std::u16string_view replacement;
};

// Applied in this order, each over the whole text; the order is the behaviour.
// "- " goes only once line breaks have become spaces, so a hyphen that ended a
// line takes the first space with it.
constexpr Replacement kFlattenSteps[] = {
    {LF, u" "},
    {CR, u" "},
    {u"- ", u""},
    {u"①", u" _____ "},
    {u"未作答", u""},
    {u"②", u" _____ "},
};

}  // namespace

std::u16string flattenQuestionText(std::u16string_view text) {
  std::u16string result(text);
  for (const Replacement& step : kFlattenSteps) replaceAll(result, step.find, step.replacement);
  return result;
}

}  // namespace quiztidy
