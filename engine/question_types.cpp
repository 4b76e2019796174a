#include "engine/question_types.h"

#include <algorithm>
#include <cstddef>

#include "engine/line_record.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// The question types as the app's badge names them.
constexpr std::u16string_view kQuestionTypes[] = {
    u"单选题",
    u"多选题",
    u"判断题",
    u"选择题",
    u"不定项选择题",
    u"单项选择题",
    u"多项选择题",
    u"Single choice",
    u"Single Choice",
    u"Multiple choice",
    u"Multiple Choice",
    u"True or False",
    u"A1型题",
    u"A2型题",
    u"A3型题",
    u"A4型题",
    u"B1型题",
    u"B型题",
    u"X型题",
    u"最佳选择题",
    u"配伍选择题",
    u"计算题",
    u"案例分析题",
    u"综合分析题",
};
// The short forms: a question type only alone on its line or in brackets,
// since a stem opens with them ("判断下列说法…", "多选了一个").
constexpr std::u16string_view kShortQuestionTypes[] = {
    u"单选",
    u"多选",
    u"判断",
    u"不定项",
    u"单项选择",
    u"多项选择",
};
// A tag in brackets may hold its score after one of these or a space: "（多选题，3分）".
constexpr Brackets kTagBrackets[] = {kSquareBrackets[0], kSquareBrackets[1], kRoundBrackets[1],
                                     kRoundBrackets[0]};
constexpr std::u16string_view kTagScoreSeparators[] = {u"，", u",", u"、", u"；", u";"};
// The units that carry a question-type word on into a word of the stem
// ("判断题目中的说法", "选择题的答案"): such a stem keeps its word.
constexpr std::u16string_view kQuestionTypeContinuations = u"目干型库的";

// A score is read with its label, when it has one.
constexpr std::u16string_view kScoreLabels[] = {
    u"分值：",
    u"分值:",
    u"每题",
    u"每小题",
    u"",
};
constexpr std::u16string_view kScoreUnits[] = {
    u"分",
    u"point",
    u"points",
};

// "2分", "分值：2分", "1 point", inside its brackets or bare; a space only
// before a Latin unit, since a count stands before a button's word ("讨论 5  分享").
bool scoreWords(TokenReader& t) {
  if (!(t.anyOf(kScoreLabels) && t.number())) return false;
  const std::size_t end = t.at;
  t.spaces();
  return t.anyOf(kScoreUnits) && (t.text[t.at - 1] < 0x80 || !isSpace(t.text[end]));
}

// "【多选题】", "[判断]", "（多选题，3分）".
bool bracketedType(TokenReader& r) {
  return r.inBrackets(kTagBrackets, [](TokenReader& type) {
    if (!(type.anyOf(kQuestionTypes) || type.anyOf(kShortQuestionTypes))) return false;
    type.take([](TokenReader& score) {
      score.anyOf(kTagScoreSeparators);
      return score.spaces() && scoreWords(score);
    });
    return true;
  });
}

// The tag that opens `rest`, its score with it: where it ends, 0 without one.
// After a question's number only a bracketed tag or score counts.
std::size_t questionTagEnd(std::u16string_view rest, bool afterNumber) {
  TokenReader r{rest};
  const bool bracketed = r.take(bracketedType) || r.take([](TokenReader& s) {
    return s.inBrackets(kRoundBrackets, scoreWords);
  });
  if (!bracketed && (afterNumber || !r.anyOf(kQuestionTypes))) return 0;
  r.take([](TokenReader& s) { return s.spaces() && takeScore(s); });
  if (r.atEnd()) return 0;
  // A word glued to the stem is the badge read on the stem's line ("单选题下列…").
  const char16_t next = rest[r.at];
  const bool closed = std::ranges::any_of(kTagBrackets, [&](const Brackets& brackets) {
    return rest.substr(0, r.at).ends_with(brackets.close);
  });
  const bool glued = isIdeograph(next) &&
                     kQuestionTypeContinuations.find(next) == std::u16string_view::npos;
  return closed || isSpace(next) || glued ? r.at : 0;
}

}  // namespace

bool isShortTypeAlone(std::u16string_view line) {
  TokenReader r{line};
  return r.anyOf(kShortQuestionTypes) && r.atEnd();
}

bool takeQuestionType(TokenReader& r, bool aboveStem) {
  if (r.take(bracketedType) || r.anyOf(kQuestionTypes)) return true;
  if (!aboveStem || r.at != 0 || !isShortTypeAlone(r.text)) return false;
  r.at = r.text.size();
  return true;
}

bool takeScore(TokenReader& r) { return r.inBrackets(kMaybeRound, scoreWords); }

std::u16string withoutQuestionType(std::u16string_view line) {
  const std::size_t number = numberEndOf(line);
  const std::u16string_view rest = trimSpaces(line.substr(number));
  const std::size_t tag = questionTagEnd(rest, number > 0);
  if (tag == 0) return std::u16string(line);
  std::u16string stem(line.substr(0, number));
  stem.append(trimSpaces(rest.substr(tag)));
  return stem;
}

}  // namespace quiztidy
