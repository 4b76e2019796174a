// The window values one choice-question conversion reads: the eight
// find/replace rows, the separator and the two check boxes.
#pragma once

#include <array>
#include <string>

namespace quiztidy {

// One find/replace row of the window, as its two boxes hold it. In a find text
// the word "回车" stands for a line break; a replace text is taken as typed.
struct SubstitutionRow {
  std::u16string findText;
  std::u16string replaceText;

  friend bool operator==(const SubstitutionRow&, const SubstitutionRow&) = default;
};

// The defaults here are the window's defaults: the window fills its boxes from
// a default-constructed record.
struct ConversionSettings {
  std::array<SubstitutionRow, 8> rows = {{
      {u"A回车", u""},
      {u"B回车", u""},
      {u"C回车", u""},
      {u"D回车", u""},
      {u"未作答", u""},
      {u"-回车", u""},
      {u"①", u"_____"},
      {u"答题结果回车", u""},
  }};
  // Ends the stem of a text in which no option letters are recognised.
  std::u16string separatorText = u".";
  // The stem on one line (Check1).
  bool flattenStem = true;
  // When false, option lines are still written one per line but get no label,
  // no filler options are added and the answer line is not repaired (Check2).
  bool labelOptions = true;

  friend bool operator==(const ConversionSettings&, const ConversionSettings&) = default;
};

}  // namespace quiztidy
