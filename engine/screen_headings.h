// The headings that stand above a stem only: a textbook's chapters, an
// exam paper's sections and its title. Engine-internal.
#pragma once

#include <string_view>

namespace quiztidy {

// The numerals that number a chapter, a section, a paper's part.
inline constexpr std::u16string_view kChineseNumerals = u"零〇一二三四五六七八九十百两";

// "第三章 地球的运动", "第2节": 第, a number, a unit, then nothing, or a space
// and a short title, as a stem's words never stand ("第二部分内容主要讲述了").
[[nodiscard]] bool isChapter(std::u16string_view line);

// An exam paper's section: a Chinese or Roman numeral ("二、", "Ⅱ. ") or
// 第N部分, a kind of question ("多项选择题", "阅读理解"), then nothing, a note
// in round brackets, or a note opening 本题, 本大题, 每小题, 每题 or 共 after a
// colon or in a bracket left open; such a note may go on to the next line.
struct SectionHeading {
  bool heading = false;
  bool noteGoesOn = false;  // a note after a colon or in a bracket left open
};
[[nodiscard]] SectionHeading sectionHeadingOf(std::u16string_view line);

// The title of an exam paper: a year range before "学年" and no clause mark
// ("2023-2024学年…"),
// or at most 30 ideographs with no mark, ending in "试卷", "试题" or "测试卷",
// with a year or a word of the school's calendar ("期末", "联考", …).
[[nodiscard]] bool isPaperTitle(std::u16string_view line);

}  // namespace quiztidy
