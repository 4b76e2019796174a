// Option markers: the letters that open a question's options on their lines,
// in the forms the app and recognition write them, and the runs of them
// (A, B, C, … in turn) that say where each option starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/option_labels.h"

namespace quiztidy {

// Options A to H, as many as there are labels to write them with.
inline constexpr std::size_t kMostOptions = kOptionLabels.size();

// The index of an option letter, 0 for A: A to H, full-width Ａ to Ｈ, or
// enclosed Ⓐ to Ⓗ.
[[nodiscard]] std::optional<std::size_t> optionLetterIndex(char16_t unit);

// Whether the text is a list of option letters ("A、C", "A C"): only letters
// and the separators of a list, at least one letter.
[[nodiscard]] bool isLetterList(std::u16string_view text);

// Whether the text is a list of circled numbers ("①②", "②、④"): only the
// numbers ① to ⑳ and the separators of a list, at least one number.
[[nodiscard]] bool isCircledNumberList(std::u16string_view text);

// How many units from the start of `text` a list of option letters takes:
// its letters and the separators between them, to its last letter ("A、C，x"
// gives 3); 0 when `text` does not open with a letter.
[[nodiscard]] std::size_t letterListLength(std::u16string_view text);

// The option letters an answer names: its first run of letters and separators
// that stands apart from any Latin word ("正确答案：A、C" names A and C;
// "正确答案：Canberra" names none).
[[nodiscard]] std::vector<std::size_t> answerLetters(std::u16string_view answer);

// How a line marks the option it opens.
enum class MarkerForm : std::uint8_t {
  Badge,      // the letter alone, with or without a mark: its text on the next lines
  Inline,     // the letter, a mark or spaces, then the text: "A、2小时", "A. 1.41", "C 天坛"
  Bracketed,  // "(A)" or "（A）", then the text
  Glued,      // recognition read the badge and its text as one word: "A长城", "B1842年"
};

// Capital letters mark the options; lower-case ones do only where no capital
// run stands, for real stems list statements a, b, c.
enum class LetterCase { Capital, Lower };

// Kept small: a text of many lines holds one for each, in each letter case.
struct Opening {
  MarkerForm form;
  std::uint8_t letter;      // 0 for A
  std::uint16_t textStart;  // where what follows the marker starts, at most kFarText
  bool ticked = false;      // a tick stands before the marker ("✓ A.正当防卫…")
  static constexpr std::uint16_t kFarText = 0xFFFF;
};

// What follows the marker that opens `line`, up to the line's end.
[[nodiscard]] std::u16string_view openingText(std::u16string_view line, const Opening& opening);

// The option the line opens in the badge, inline or bracketed form ("(A)",
// "（A）", "[A]"), if any, also after a tick and a space, which ticks it.
[[nodiscard]] std::optional<Opening> openingOf(std::u16string_view line,
                                               LetterCase letterCase = LetterCase::Capital);

// What recognition may have made of a marker, in the places of the letter it
// tries (one unit or two, bare or in round brackets), in the order tried: the
// marker's form there, and which letter's twin its units are ("8" or "13" for
// B; "c", "(", "G", "©" or "(5)" for C; "0", "O" or "Q" for D; "F" for E; the
// lower-case letter), or whether they are a sign that is no letter, digit,
// ideograph, tick or cross ("※"), or a tick ("✓ 新疆…", "✓" alone: the
// letter of a ticked option). A number ("0.5", "8.3") never is one.
struct MisreadPlace {
  static constexpr std::uint8_t kNone = 0xF;
  std::uint8_t form : 4 = kNone;    // a MarkerForm, or kNone where no marker's shape stands
  std::uint8_t twinOf : 4 = kNone;  // the letter whose twin the units are, or kNone
};
inline constexpr std::size_t kMisreadPlaces = 4;
struct MisreadShapes {
  MisreadPlace places[kMisreadPlaces];
  std::uint8_t signs : kMisreadPlaces = 0;  // a bit for each place whose units are a sign
  std::uint8_t ticks : kMisreadPlaces = 0;  // a bit for each place whose units are a tick
};
[[nodiscard]] MisreadShapes misreadShapesOf(std::u16string_view line);

// The marker that recognition may have made of letter `due` in `form`, from
// the line's shapes.
struct MisreadMarker {
  std::u16string_view glyph;  // the units read in the letter's place
  std::u16string_view text;   // what follows the marker on its line
  bool twin;                  // one of the letter's twins, not just a sign
  bool tick;                  // a tick: the option is ticked
};
[[nodiscard]] std::optional<MisreadMarker> misreadMarkerOf(std::u16string_view line,
                                                           const MisreadShapes& shapes,
                                                           MarkerForm form, std::size_t due);

// Where in `line`, a row of several options, the label of the letter after
// `letter` stands: the letter and a mark other than a space, after two spaces
// (a U+3000 counts as two) or a tab, or after one space when the mark is
// followed by an ideograph; the letter and a space after two spaces where the
// row's first label is so too ("A 4只    B 5只"). npos when it stands nowhere.
[[nodiscard]] std::size_t nextLabelIn(std::u16string_view line, std::size_t letter,
                                      LetterCase letterCase);

// Where in `line`, which opens an inline label with a mark other than a space,
// the labels of the letters after it stand, each in turn after one space and
// with the same mark, whatever follows the mark ("A. 0.5 B. 1 C. 2", "A．①③
// B．②④"): the start of each. Empty where the line opens no such label.
[[nodiscard]] std::vector<std::size_t> spacedLabelsIn(std::u16string_view line,
                                                      LetterCase letterCase);

// The letter of a glued badge that opens `line` ("A长城", "B1842年"): a
// capital with an ideograph or a digit right after it, but not the words of
// an explanation's sentence ("A项错误，…", "A选项…").
[[nodiscard]] std::optional<std::size_t> gluedLetterOf(std::u16string_view line);

// A tick or cross by an option's text: "√", "✓", "✔", "×", "✗", "✘".
[[nodiscard]] bool isTickOrCross(std::u16string_view text);

// Where an option's text starts after the radio button or check box and the
// spaces that open `line` ("○ 8°C", "◉ 5°C    ✓"); 0 where none opens it.
[[nodiscard]] std::size_t radioTextStart(std::u16string_view line);
// A tick alone: "√", "✓", "✔".
[[nodiscard]] bool isTick(std::u16string_view text);

}  // namespace quiztidy
