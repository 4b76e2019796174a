#include "engine/substitution_rows.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/text.h"

namespace quiztidy {
namespace {

// In a find box this word stands for a line break.
constexpr std::u16string_view kLineBreakWord = u"回车";

// Either: the stem or the options.
enum class WorkingText { Stem, Options, Either };

// Which text a row searches for its find text (Either: the stem or the
// options), and which texts it rewrites when it finds it. The plan is fixed,
// whatever the boxes hold: the default rows are tuned to it (the option
// letters stand alone on lines of the options, the app's "未作答" marks stand
// anywhere, the blanks "①" stand in the stem).
struct RowPlan {
  WorkingText probed;
  std::array<WorkingText, 2> replaced;  // the first `replacedCount`, in order
  std::size_t replacedCount;
  // Only occurrences that open a line are replaced: a letter alone on its
  // line is a label, one that ends a line is part of it ("正确答案：AC", "DNA").
  bool atLineStarts;
  // The row makes blanks of the stem's circled numbers, and the circled-number
  // rule runs right after it.
  bool blanksCircledNumbers;
};

constexpr std::array<RowPlan, 8> kRowPlan = {{
    {WorkingText::Options, {WorkingText::Options}, 1, true, false},
    {WorkingText::Options, {WorkingText::Options}, 1, true, false},
    {WorkingText::Options, {WorkingText::Options}, 1, true, false},
    {WorkingText::Options, {WorkingText::Options}, 1, true, false},
    {WorkingText::Either, {WorkingText::Options, WorkingText::Stem}, 2, false, false},
    {WorkingText::Options, {WorkingText::Options, WorkingText::Stem}, 2, false, false},
    {WorkingText::Stem, {WorkingText::Stem}, 1, false, true},
    {WorkingText::Options, {WorkingText::Options}, 1, false, false},
}};
static_assert(std::tuple_size_v<decltype(ConversionSettings::rows)> == kRowPlan.size());

// A find box holding "①" makes its row's replace text stand in for the next
// circled numbers of the stem as well. "①" itself is left to the row.
constexpr std::u16string_view kCircledOne = u"①";
constexpr std::u16string_view kLaterCircledNumbers[] = {u"②", u"③", u"④"};

Side sideOf(WorkingText which) { return which == WorkingText::Stem ? Side::Stem : Side::Options; }

void applyCircledNumberRule(std::vector<Piece>& pieces, const SubstitutionRow& row) {
  // The box as typed, not its find text: "回车" never makes a "①".
  if (findFirst(row.findText, kCircledOne) == 0) return;
  for (const std::u16string_view number : kLaterCircledNumbers) {
    for (Piece& piece : pieces) {
      if (sideOf(piece.role) == Side::Stem) replaceAll(piece.text, number, row.replaceText);
    }
  }
}

// Each side's pieces searched as one text, CRLF between them, so that a find
// text may span two pieces: joined once, and again only after a row rewrote
// the pieces.
class SideTexts {
 public:
  explicit SideTexts(const std::vector<Piece>& pieces) : pieces_(pieces) {}

  [[nodiscard]] bool holds(Side side, std::u16string_view find) {
    const auto onSide = [&](const Piece& piece) { return sideOf(piece.role) == side; };
    // A side of one piece is searched where it stands: a text of millions of
    // lines holds no copy of it.
    if (std::ranges::count_if(pieces_, onSide) == 1) {
      return findFirst(std::ranges::find_if(pieces_, onSide)->text, find) > 0;
    }
    std::optional<std::u16string>& joined = joined_[static_cast<std::size_t>(side)];
    if (!joined) {
      std::vector<std::u16string_view> texts;
      for (const Piece& piece : pieces_) {
        if (onSide(piece)) texts.push_back(piece.text);
      }
      joined = joinedBy(texts, CRLF);
    }
    return findFirst(*joined, find) > 0;
  }
  void rewritten() { joined_ = {}; }

 private:
  const std::vector<Piece>& pieces_;
  std::array<std::optional<std::u16string>, 3> joined_;  // by Side
};

}  // namespace

FindTexts expandFindTexts(const ConversionSettings& settings) {
  FindTexts finds;
  for (std::size_t index = 0; index < finds.size(); ++index) {
    finds[index] = expandFindText(settings.rows[index].findText);
  }
  return finds;
}

void applySubstitutionRows(std::vector<Piece>& pieces, bool stemNumbersStatements,
                           const ConversionSettings& settings, const FindTexts& finds) {
  SideTexts sides(pieces);
  const auto holds = [&](WorkingText which, std::u16string_view find) {
    if (which == WorkingText::Either) return sides.holds(Side::Stem, find) || sides.holds(Side::Options, find);
    return sides.holds(sideOf(which), find);
  };
  for (std::size_t index = 0; index < kRowPlan.size(); ++index) {
    const RowPlan& plan = kRowPlan[index];
    const SubstitutionRow& row = settings.rows[index];
    if (plan.blanksCircledNumbers && stemNumbersStatements) continue;
    const std::u16string& find = finds[index];
    // One search, before any rewrite: the second side of a plan is rewritten
    // whether or not it holds the find text itself. An empty find text is
    // "found" in any text but replaces nothing.
    if (holds(plan.probed, find)) {
      sides.rewritten();
      for (std::size_t i = 0; i < plan.replacedCount; ++i) {
        for (Piece& piece : pieces) {
          if (sideOf(piece.role) != sideOf(plan.replaced[i])) continue;
          if (plan.atLineStarts) {
            replaceAllAtLineStarts(piece.text, find, row.replaceText);
          } else {
            replaceAll(piece.text, find, row.replaceText);
          }
        }
      }
    }
    if (plan.blanksCircledNumbers) {
      applyCircledNumberRule(pieces, row);
      sides.rewritten();
    }
  }
}

std::u16string expandFindText(std::u16string_view findText) {
  return replaceAll(findText, kLineBreakWord, CRLF);
}

}  // namespace quiztidy
