#include "engine/option_markers.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>

#include "engine/answer_panel.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// What may stand between the items of a list: the letters of an answer ("A、C",
// "A C") or the circled numbers of an option ("①、②"), wrapped or not.
constexpr std::u16string_view kListSeparators = u" \u3000\t、，,\r\n";

// The first letter of each alphabet the options are lettered in.
constexpr char16_t kCapitals[] = {u'A', u'Ａ'};
constexpr char16_t kLowerCase[] = {u'a', u'ａ'};

// The marks between an inline label's letter and its text; spaces alone do too.
constexpr std::u16string_view kInlineMarks[] = {
    u"、", u".", u"．", u"，", u",", u":", u"：", u")", u"）",
};
constexpr std::u16string_view kLetterBrackets[][2] = {
    {u"(", u")"},
    {u"（", u"）"},
};

// What recognition reads for a badge's letter: the letter due, and its twin.
// The lower-case due letter is a twin of every letter.
struct Twin {
  std::size_t letter;
  std::u16string_view glyph;
};
constexpr Twin kTwins[] = {
    {1, u"8"},
    {1, u"13"},
    {2, u"c"},
    {2, u"("},
    {2, u"G"},
    {3, u"0"},
    {3, u"O"},
    {3, u"Q"},
    {4, u"F"},
};

constexpr std::u16string_view kTicks[] = {u"√", u"✓", u"✔"};
constexpr std::u16string_view kCrosses[] = {u"×", u"✗", u"✘"};

// The two buttons of a judgment question, each pair option A then B.
constexpr std::u16string_view kJudgmentPairs[][2] = {
    {u"正确", u"错误"},
    {u"对", u"错"},
    {u"√", u"×"},
    {u"True", u"False"},
};

// "A项错误，…" and "A选项…" are an explanation's sentences, not glued badges.
constexpr std::u16string_view kOptionWords[] = {u"项", u"选项"};

std::optional<std::size_t> letterIn(char16_t unit, std::span<const char16_t> firsts) {
  for (const char16_t first : firsts) {
    if (unit >= first && unit < first + kMostOptions) return unit - first;
  }
  return std::nullopt;
}

std::span<const char16_t> alphabetOf(LetterCase letterCase) {
  return letterCase == LetterCase::Capital ? std::span<const char16_t>(kCapitals)
                                           : std::span<const char16_t>(kLowerCase);
}

bool isOptionLetter(char16_t unit) { return optionLetterIndex(unit).has_value(); }

// Whether `text` holds only items that `isItem` takes and list separators, and
// at least one item.
bool isListOf(std::u16string_view text, bool (*isItem)(char16_t)) {
  bool item = false;
  for (const char16_t unit : text) {
    if (isItem(unit)) {
      item = true;
    } else if (kListSeparators.find(unit) == npos) {
      return false;
    }
  }
  return item;
}

// The letters of the run of option letters and separators from `at` on;
// `at` ends past the run.
std::vector<std::size_t> readLetters(std::u16string_view text, std::size_t& at) {
  std::vector<std::size_t> letters;
  for (; at < text.size(); ++at) {
    if (const std::optional<std::size_t> letter = optionLetterIndex(text[at])) {
      letters.push_back(*letter);
    } else if (kListSeparators.find(text[at]) == npos) {
      break;
    }
  }
  return letters;
}

std::size_t inlineMarkAt(std::u16string_view text) {
  for (const std::u16string_view mark : kInlineMarks) {
    if (text.starts_with(mark)) return mark.size();
  }
  return 0;
}

// A marker of `glyph` in the place of the letter: its form and its text.
// `spaced` lets spaces alone stand for the inline mark.
std::optional<std::pair<MarkerForm, std::u16string_view>> markerShape(
    std::u16string_view line, std::size_t glyph, bool spaced) {
  std::u16string_view rest = line.substr(glyph);
  if (rest.empty()) return std::pair{MarkerForm::Badge, rest};
  if (const std::size_t mark = inlineMarkAt(rest); mark > 0) {
    rest = trimSpaces(rest.substr(mark));
    return std::pair{rest.empty() ? MarkerForm::Badge : MarkerForm::Inline, rest};
  }
  if (spaced && isSpace(rest.front())) return std::pair{MarkerForm::Inline, trimSpaces(rest)};
  return std::nullopt;
}

std::optional<std::pair<MarkerForm, std::u16string_view>> bracketedShape(
    std::u16string_view line, std::u16string_view glyph) {
  for (const auto& brackets : kLetterBrackets) {
    const std::size_t open = brackets[0].size();
    if (line.starts_with(brackets[0]) && line.substr(open).starts_with(glyph) &&
        line.substr(open + glyph.size()).starts_with(brackets[1])) {
      const std::u16string_view rest =
          trimSpaces(line.substr(open + glyph.size() + brackets[1].size()));
      return std::pair{rest.empty() ? MarkerForm::Badge : MarkerForm::Bracketed, rest};
    }
  }
  return std::nullopt;
}

// "0.5", "8.3": a digit, a mark and a digit are a number, never a marker.
bool isNumberAt(std::u16string_view line, std::size_t glyph) {
  if (!isDigit(line[glyph - 1])) return false;
  const std::size_t mark = inlineMarkAt(line.substr(glyph));
  return mark > 0 && glyph + mark < line.size() && isDigit(line[glyph + mark]);
}

// A line that may be recognition's reading of the marker of letter `due` in
// `form`: one of its twins, or (`any`) any sign that is no letter, digit,
// ideograph, tick or cross. The glyph the line opens with, and its text.
struct Candidate {
  std::size_t line;
  std::u16string_view glyph;
  std::u16string_view text;
  bool twin;
};

bool isTwinOf(std::size_t due, std::u16string_view glyph) {
  if (glyph.size() == 1 && letterIn(glyph[0], kLowerCase) == due) return true;
  return std::ranges::any_of(kTwins, [&](const Twin& twin) {
    return twin.letter == due && twin.glyph == glyph;
  });
}

std::optional<Candidate> candidateOf(std::u16string_view line, std::size_t at, MarkerForm form,
                                     std::size_t due) {
  const auto shaped = [&](std::size_t glyph) -> std::optional<Candidate> {
    if (glyph > line.size() || isNumberAt(line, glyph)) return std::nullopt;
    const std::u16string_view units = line.substr(0, glyph);
    if (isTickOrCross(units)) return std::nullopt;
    const auto shape = markerShape(line, glyph, false);
    if (!shape || shape->first != form) return std::nullopt;
    const bool twin = isTwinOf(due, units);
    const char16_t unit = units[0];
    const bool sign = glyph == 1 && !isIdeograph(unit) && !isDigit(unit) && !isLatinLetter(unit) &&
                      !isOptionLetter(unit) && !isSpace(unit);
    if (!twin && !sign) return std::nullopt;
    return Candidate{at, units, shape->second, twin};
  };
  if (std::optional<Candidate> one = shaped(1)) return one;
  return shaped(2);
}

// A line is read as a marker before it is read as part of the panel.
struct LineReading {
  std::optional<Opening> opening;
  PanelLine panel = PanelLine::None;
};

// The runs of one form as the lines go by, each with the line it may still
// read as its due letter.
struct OpenRun {
  Run run;
  std::optional<Candidate> pending;
};

constexpr std::size_t kCapitalForms = 3;  // badge, inline, bracketed

std::size_t slotOf(MarkerForm form) { return static_cast<std::size_t>(form); }

class RunFinder {
 public:
  RunFinder(const Lines& lines, LetterCase letterCase) : lines_(lines), case_(letterCase) {}

  Run find(std::size_t from) {
    bool begun = false;
    bool badgeText = false;  // the line is the text of the badge right before it
    for (std::size_t i = from; i < lines_.size(); ++i) {
      const bool claimed = std::exchange(badgeText, false);
      const std::u16string_view line = lines_[i];
      const std::optional<Opening> opening = openingOf(line, case_);
      if (!opening) {
        const PanelLine panel = panelLineOf(line);
        if (panel != PanelLine::None) {
          // Nothing after the start of an explanation is an option; the rest
          // of the panel ends every run.
          if (begun && !claimed && startsExplanation(panel)) break;
          for (std::size_t slot = 0; slot < kCapitalForms; ++slot) {
            if (slot != slotOf(MarkerForm::Badge) || !claimed) close(open_[slot]);
          }
          continue;
        }
        if (!claimed) notePending(line, i);
        continue;
      }
      if (opening->form == MarkerForm::Badge && claimed) continue;
      OpenRun& open = open_[slotOf(opening->form)];
      Run& run = open.run;
      if (opening->letter == 0) {
        close(open);  // also a lone A, which a new A starts anew
        run.form = opening->form;
        run.twins.clear();
        add(run, i, opening->text);
        begun = true;
      } else if (run.count > 0 && opening->letter == run.count) {
        open.pending.reset();
        add(run, i, opening->text);
      } else if (run.count > 0 && opening->letter == run.count + 1 && open.pending &&
                 run.count + 1 < kMostOptions) {
        takePending(open);
        add(run, i, opening->text);
      } else {
        // A letter out of turn is text, unless recognition made it of the due one.
        if (!claimed) notePending(line, i);
        continue;
      }
      badgeText = opening->form == MarkerForm::Badge;
    }
    for (OpenRun& open : open_) close(open);
    return best_;
  }

 private:
  static void add(Run& run, std::size_t line, std::u16string_view text) {
    run.lines[run.count] = line;
    run.texts[run.count] = text;
    ++run.count;
  }

  void takePending(OpenRun& open) {
    Run& run = open.run;
    run.twins.push_back({run.count, open.pending->glyph});
    add(run, open.pending->line, open.pending->text);
    open.pending.reset();
  }

  // The first line since the run's last marker that may be its due letter.
  void notePending(std::u16string_view line, std::size_t at) {
    if (case_ != LetterCase::Capital) return;
    for (OpenRun& open : open_) {
      if (open.run.count == 0 || open.pending || open.run.count >= kMostOptions) continue;
      open.pending = candidateOf(line, at, open.run.form, open.run.count);
    }
  }

  void close(OpenRun& open) {
    Run& run = open.run;
    // A twin of the due letter with no marker after it ends the run as that letter.
    if (open.pending && open.pending->twin && run.count > 0) takePending(open);
    open.pending.reset();
    if (run.count >= 2 && (run.count > best_.count ||
                           (run.count == best_.count && run.lines[0] < best_.lines[0]))) {
      best_ = run;
    }
    run.count = 0;
  }

  const Lines& lines_;
  LetterCase case_;
  std::array<OpenRun, kCapitalForms> open_{};
  Run best_;
};

// Lines opening A, B, C, … each with an ideograph or digit right after the
// letter ("A长城", "B1842年"): at least three in turn, none after the start of
// an explanation.
Run findGluedRun(const Lines& lines, std::size_t from) {
  Run best;
  Run run;
  run.form = MarkerForm::Glued;
  const auto close = [&] {
    if (run.count >= 3 && run.count > best.count) best = run;
    run.count = 0;
  };
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::u16string_view line = lines[i];
    if (startsExplanation(panelLineOf(line))) break;
    if (line.size() < 2 || !(isIdeograph(line[1]) || isDigit(line[1]))) continue;
    const std::optional<std::size_t> letter = letterIn(line[0], kCapitals);
    if (!letter) continue;
    const std::u16string_view rest = line.substr(1);
    if (std::ranges::any_of(kOptionWords, [&](auto word) { return rest.starts_with(word); })) {
      continue;
    }
    if (*letter == 0) close();
    if (*letter != run.count || run.count == kMostOptions) continue;
    run.lines[run.count] = i;
    run.texts[run.count] = rest;
    ++run.count;
  }
  close();
  return best;
}

// Where in `line` the row's next label stands, for the letter after `letter`.
std::size_t nextLabelIn(std::u16string_view line, std::size_t letter, LetterCase letterCase) {
  const std::span<const char16_t> alphabet = alphabetOf(letterCase);
  for (std::size_t at = 1; at + 1 < line.size(); ++at) {
    if (letterIn(line[at], alphabet) != letter + 1) continue;
    const std::size_t mark = inlineMarkAt(line.substr(at + 1));
    if (mark == 0) continue;
    std::size_t spaces = 0;
    bool tab = false;
    for (std::size_t before = at; before > 0 && isSpace(line[before - 1]); --before) {
      spaces += line[before - 1] == u'\u3000' ? 2 : 1;
      tab = tab || line[before - 1] == u'\t';
    }
    const bool ideographAfter = at + 1 + mark < line.size() && isIdeograph(line[at + 1 + mark]);
    if (spaces >= 2 || tab || (spaces == 1 && ideographAfter)) return at;
  }
  return npos;
}

// The pieces of `lines` with each row of options cut; `whole` names the lines
// that stay whole. `origin` gives the line each piece comes from.
Lines cutRows(const Lines& lines, const std::vector<bool>& whole,
              std::vector<std::size_t>& origin) {
  Lines pieces;
  pieces.reserve(lines.size());
  origin.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::u16string_view line = lines[i];
    for (const LetterCase letterCase : {LetterCase::Capital, LetterCase::Lower}) {
      const std::optional<Opening> opening = openingOf(line, letterCase);
      if (whole[i] || !opening || opening->form != MarkerForm::Inline) continue;
      for (std::size_t letter = opening->letter;;) {
        const std::size_t cut = nextLabelIn(line, letter, letterCase);
        if (cut == npos) break;
        pieces.push_back(trimSpaces(line.substr(0, cut)));
        origin.push_back(i);
        line = line.substr(cut);
        ++letter;
      }
      break;
    }
    pieces.push_back(line);
    origin.push_back(i);
  }
  return pieces;
}

Run findRun(const Lines& lines, std::size_t from) {
  if (Run run = RunFinder(lines, LetterCase::Capital).find(from); run.count > 0) return run;
  if (Run run = findGluedRun(lines, from); run.count > 0) return run;
  return RunFinder(lines, LetterCase::Lower).find(from);
}

}  // namespace

std::optional<std::size_t> optionLetterIndex(char16_t unit) { return letterIn(unit, kCapitals); }

bool isLetterList(std::u16string_view text) { return isListOf(text, isOptionLetter); }

bool isCircledNumberList(std::u16string_view text) { return isListOf(text, isCircledNumber); }

std::size_t letterListLength(std::u16string_view text) {
  if (text.empty() || !isOptionLetter(text.front())) return 0;
  std::size_t length = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (isOptionLetter(text[at])) {
      length = at + 1;
    } else if (kListSeparators.find(text[at]) == npos) {
      break;
    }
  }
  return length;
}

std::vector<std::size_t> answerLetters(std::u16string_view answer) {
  for (std::size_t start = 0; start < answer.size(); ++start) {
    if (!optionLetterIndex(answer[start])) continue;
    if (start > 0 && isLatinLetter(answer[start - 1])) continue;
    std::size_t end = start;
    std::vector<std::size_t> letters = readLetters(answer, end);
    if (end == answer.size() || !isLatinLetter(answer[end])) return letters;
    start = end;
  }
  return {};
}

bool isTick(std::u16string_view text) {
  return std::ranges::find(kTicks, text) != std::end(kTicks);
}

bool isTickOrCross(std::u16string_view text) {
  return isTick(text) || std::ranges::find(kCrosses, text) != std::end(kCrosses);
}

std::optional<Opening> openingOf(std::u16string_view line, LetterCase letterCase) {
  if (line.empty()) return std::nullopt;
  const std::span<const char16_t> alphabet = alphabetOf(letterCase);
  const bool capital = letterCase == LetterCase::Capital;
  if (const std::optional<std::size_t> letter = letterIn(line[0], alphabet)) {
    // A lower-case letter alone or before a space is a word ("a", "a cat").
    const auto shape = markerShape(line, 1, capital);
    if (shape && (capital || shape->first != MarkerForm::Badge)) {
      return Opening{shape->first, *letter, shape->second};
    }
  }
  for (const auto& brackets : kLetterBrackets) {
    const std::size_t open = brackets[0].size();
    if (line.size() <= open || !line.starts_with(brackets[0])) continue;
    const std::optional<std::size_t> letter = letterIn(line[open], alphabet);
    if (!letter) continue;
    const auto shape = bracketedShape(line, line.substr(open, 1));
    if (shape && (capital || shape->first != MarkerForm::Badge)) {
      return Opening{shape->first, *letter, shape->second};
    }
  }
  return std::nullopt;
}

OptionLines findOptions(const Lines& lines, std::size_t from) {
  // The lines before `from` stay whole, so their places do not move.
  std::vector<bool> whole(lines.size(), false);
  std::fill_n(whole.begin(), std::min(from, lines.size()), true);
  std::vector<std::size_t> origin;
  // The cuts are undone once, for the run first found: a text of rows that
  // each undo the last is read twice at most.
  for (bool undoing = true;; undoing = false) {
    OptionLines found{cutRows(lines, whole, origin), {}};
    // The lines before `from` are never cut: each is one piece.
    const std::size_t start = std::min(from, found.lines.size());
    found.run = findRun(found.lines, start);
    // A cut is undone when a later line opens a letter that it cut off. At
    // most the run's own cuts are looked at, each once.
    bool undone = false;
    for (std::size_t k = 0; k < found.run.count; ++k) {
      const std::size_t last = found.run.lines[k];
      const std::size_t row = origin[last];
      if (whole[row] || (last + 1 < origin.size() && origin[last + 1] == row)) continue;
      std::size_t first = last;
      while (first > 0 && origin[first - 1] == row) --first;
      if (first == last) continue;  // not cut
      bool undo = false;
      // The run's later lines: up to the panel or the next option A.
      for (std::size_t j = last + 1; j < found.lines.size() && !undo; ++j) {
        if (panelLineOf(found.lines[j]) != PanelLine::None) break;
        const std::optional<Opening> later = openingOf(found.lines[j]);
        if (!later || later->form != MarkerForm::Inline) continue;
        if (later->letter == 0) break;
        for (std::size_t piece = first + 1; piece <= last; ++piece) {
          const std::optional<Opening> cut = openingOf(found.lines[piece]);
          undo = undo || (cut && cut->letter == later->letter);
        }
      }
      whole[row] = whole[row] || undo;
      undone = undone || undo;
    }
    if (!undone || !undoing) return found;
  }
}

std::optional<std::size_t> findJudgmentPair(const Lines& lines, std::size_t from) {
  for (std::size_t i = from; i + 1 < lines.size(); ++i) {
    const bool pair = std::ranges::any_of(kJudgmentPairs, [&](const auto& words) {
      return lines[i] == words[0] && lines[i + 1] == words[1];
    });
    if (!pair) continue;
    if (i + 2 == lines.size() || panelLineOf(lines[i + 2]) != PanelLine::None) return i;
  }
  return std::nullopt;
}

}  // namespace quiztidy
