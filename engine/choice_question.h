// The choice-question conversion: turns recognised quiz text into a tidy
// question (stem, options "A、" to "D、", answer line) in eleven fixed stages.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quiztidy {

// One find/replace row of the window, as its two boxes hold it. In a find text
// the word "回车" stands for a line break; a replace text is taken as typed.
struct SubstitutionRow {
  std::u16string findText;
  std::u16string replaceText;

  friend bool operator==(const SubstitutionRow&, const SubstitutionRow&) = default;
};

// The window values one conversion reads. The defaults here are the window's
// defaults: the window fills its boxes from a default-constructed record.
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
  std::u16string separatorText = u".";
  bool flattenStem = true;
  // When false, option lines are still rebuilt one per line but get no label
  // and the answer line is not repaired.
  bool labelOptions = true;

  friend bool operator==(const ConversionSettings&, const ConversionSettings&) = default;
};

enum class ConversionOutcome {
  Converted,  // every stage ran; outputText holds the question
  NoStemEnd,  // no "。", "." or "|" left after the labels were stripped
};

struct ConversionResult {
  std::u16string sourceText;  // the input with its line breaks normalised
  ConversionOutcome outcome = ConversionOutcome::NoStemEnd;
  std::u16string outputText;  // empty unless outcome is Converted
};

// Pure: reads only its arguments and keeps nothing between calls.
[[nodiscard]] ConversionResult convertChoiceQuestion(std::u16string_view inputText,
                                                     const ConversionSettings& settings);

}  // namespace quiztidy
