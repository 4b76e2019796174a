#include "engine/screen_headings.h"

#include <algorithm>
#include <cstddef>

#include "engine/token_reader.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

constexpr std::u16string_view kChapterUnits[] = {
    u"章",
    u"节",
    u"单元",
    u"部分",
};
// A chapter's title: at most this many units.
constexpr std::size_t kChapterTitleUnits = 12;
constexpr std::u16string_view kSectionMarks[] = {
    u"、",
    u".",
    u"．",
};
constexpr std::u16string_view kRomanNumerals[] = {
    u"Ⅰ", u"Ⅱ", u"Ⅲ", u"Ⅳ", u"Ⅴ", u"Ⅵ", u"Ⅶ", u"Ⅷ", u"Ⅸ", u"Ⅹ", u"Ⅺ", u"Ⅻ",
    u"I", u"II", u"III", u"IV", u"V", u"VI", u"VII", u"VIII", u"IX", u"X", u"XI", u"XII",
};
// A section's kind of question, "题" after it or not: "三、阅读理解", "一、选择题".
constexpr std::u16string_view kSectionKinds[] = {
    u"选择",
    u"单选",
    u"多选",
    u"单项选择",
    u"多项选择",
    u"不定项选择",
    u"判断",
    u"填空",
    u"阅读理解",
    u"完形填空",
    u"听力",
    u"单项填空",
};
// A section's note after a colon or an opening bracket opens with one of these.
constexpr std::u16string_view kSectionNoteWords[] = {
    u"本题",
    u"本大题",
    u"每小题",
    u"每题",
    u"共",
};

// A year: "2024年", "2024届", or four digits alone.
bool holdsYear(std::u16string_view line) {
  for (std::size_t at = 0; at + 4 <= line.size(); ++at) {
    TokenReader r{line, at};
    if ((at == 0 || !isDigit(line[at - 1])) && r.digits(4, 4) && r.noDigit()) return true;
  }
  return false;
}

// "2023-2024学年", "2023~2024学年度".
constexpr std::u16string_view kYearRangeDashes[] = {
    u"-", u"－", u"—", u"–", u"~", u"～", u"至",
};
bool holdsSchoolYear(std::u16string_view line) {
  for (std::size_t at = 0; at + 4 <= line.size(); ++at) {
    TokenReader r{line, at};
    if (r.digits(4, 4) && r.anyOf(kYearRangeDashes) && r.digits(2, 4) && r.word(u"学年")) {
      return true;
    }
  }
  return false;
}

constexpr std::u16string_view kPaperEndings[] = {u"试卷", u"试题", u"测试卷"};
constexpr std::u16string_view kPaperOccasions[] = {
    u"学期", u"期中", u"期末", u"月考", u"联考", u"模拟", u"调研",
};
constexpr std::size_t kPaperTitleIdeographs = 30;

// "二、", "Ⅱ. ", "第一部分 ": what numbers a section.
bool sectionNumber(TokenReader& r) {
  TokenReader part = r;
  const bool numbered = part.word(u"第") && (part.digits() || part.unitsOf(kChineseNumerals));
  if (numbered && part.word(u"部分")) {
    const std::size_t end = part.at;
    part.anyOf(kSectionMarks);
    part.spaces();
    r = part;
    return r.at > end;
  }
  return (r.unitsOf(kChineseNumerals) || r.anyOf(kRomanNumerals)) && r.anyOf(kSectionMarks);
}
// "多项选择题", "阅读理解".
bool sectionKind(TokenReader& r) {
  if (!r.anyOf(kSectionKinds)) return false;
  r.word(u"题");
  return true;
}
// A colon, or a round bracket that opens.
bool opensNote(TokenReader& r) {
  if (r.anyOf(kColons)) return true;
  return std::ranges::any_of(kRoundBrackets, [&](const Brackets& b) { return r.word(b.open); });
}
// A note after a colon, or in a bracket left open: "：本题共12小题，…".
bool sectionNote(TokenReader& r) {
  return opensNote(r) && r.spaces() && r.anyOf(kSectionNoteWords);
}

}  // namespace

SectionHeading sectionHeadingOf(std::u16string_view line) {
  TokenReader r{line};
  if (!(sectionNumber(r) && r.spaces() && sectionKind(r) && r.spaces())) return {};
  if (r.atEnd()) return {true, false};
  const bool closedNote = std::ranges::any_of(kRoundBrackets, [&](const Brackets& brackets) {
    return r.rest().starts_with(brackets.open) && r.rest().ends_with(brackets.close);
  });
  if (closedNote) return {true, false};
  return r.take(sectionNote) ? SectionHeading{true, true} : SectionHeading{};
}

bool isChapter(std::u16string_view line) {
  TokenReader r{line};
  if (!(r.word(u"第") && (r.digits() || r.unitsOf(kChineseNumerals)) &&
        r.anyOf(kChapterUnits))) {
    return false;
  }
  if (r.atEnd()) return true;
  const std::size_t headingEnd = r.at;
  r.spaces();
  return r.at > headingEnd && r.title(kChapterTitleUnits);
}

bool isPaperTitle(std::u16string_view line) {
  // A sentence about a school year is a stem's ("某校2023-2024学年共招生…，…？").
  if (holdsSchoolYear(line)) return line.find_first_of(kClauseMarks) == kNpos;
  std::size_t ideographs = 0;
  for (const char16_t unit : line) {
    if (isIdeograph(unit)) {
      ++ideographs;
    } else if (!isDigit(unit) && !isSpace(unit) && !isLatinLetter(unit)) {
      return false;
    }
  }
  const bool ending = std::ranges::any_of(
      kPaperEndings, [&](std::u16string_view word) { return line.ends_with(word); });
  const bool occasion = std::ranges::any_of(kPaperOccasions, [&](std::u16string_view word) {
    return line.find(word) != kNpos;
  });
  return ideographs <= kPaperTitleIdeographs && ending && (occasion || holdsYear(line));
}

}  // namespace quiztidy
