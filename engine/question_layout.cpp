#include "engine/question_layout.h"

#include <algorithm>
#include <iterator>

#include "engine/question_boundaries.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// Between the answer mark and the letters of an answer written from ticks.
constexpr std::u16string_view kAnswerMarkColon = u"：";

// The first line after the line break at `end`, blank ones skipped.
std::u16string_view nextLine(std::u16string_view text, std::size_t end) {
  while (end != npos) {
    const std::size_t start = end + 1;
    end = text.find_first_of(u"\r\n", start);
    const std::u16string_view line =
        trimSpaces(text.substr(start, (end == npos ? text.size() : end) - start));
    if (!line.empty()) return line;
  }
  return {};
}

bool opensOptionA(std::u16string_view line) {
  const std::optional<Opening> opening = openingOf(line);
  return opening && opening->letter == 0;
}

// Brackets that a "|" of mathematics stands inside: "P(A|B)", "{x|x>2}".
constexpr std::u16string_view kOpeningBrackets = u"(（[{";
constexpr std::u16string_view kClosingBrackets = u")）]}";

// Where the "|" that the user typed stands, or npos. One pass over the text:
// each line is read once, its brackets counted as the "|" go by.
std::size_t typedStemEnd(std::u16string_view text) {
  std::size_t before = 0;  // "|" before this one
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find_first_of(u"\r\n", start);
    const std::u16string_view line =
        text.substr(start, (end == npos ? text.size() : end) - start);
    // The line without its trailing spaces, found once for all its "|".
    std::size_t last = line.size();
    while (last > 0 && isSpace(line[last - 1])) --last;
    int open = 0;  // brackets opened on the line before the "|" and not closed
    bool blankBefore = true;
    for (std::size_t at = 0; at < line.size(); ++at) {
      const char16_t unit = line[at];
      if (kOpeningBrackets.find(unit) != npos) ++open;
      if (kClosingBrackets.find(unit) != npos && open > 0) --open;
      if (unit != kStemEndMark[0]) {
        blankBefore = blankBefore && isSpace(unit);
        continue;
      }
      const std::u16string_view right =
          trimSpaces(line.substr(at + 1, last > at ? last - at - 1 : 0));
      const bool typed =
          open == 0 &&
          ((blankBefore && right.empty()) ||
           // Options follow a typed bar from A on; "P(A|B)" holds the marker "B)".
           (!right.empty() && opensOptionA(right)) ||
           // An absolute value "|a-b|" that ends a line is closed: an odd number before it.
           (right.empty() && before % 2 == 0 && opensOptionA(nextLine(text, end))));
      if (typed) return start + at;
      ++before;
      blankBefore = false;
    }
    if (end == npos) break;
    start = end + 1;
  }
  return npos;
}

// A tick or cross that ends an option's text after a space: the text without it.
std::u16string_view withoutTick(std::u16string_view text, bool& ticked) {
  const std::size_t space = text.find_last_of(u" \u3000\t");
  if (space == npos) return text;
  const std::u16string_view mark = text.substr(space + 1);
  if (!isTickOrCross(mark)) return text;
  ticked = ticked || isTick(mark);
  return trimSpaces(text.substr(0, space));
}

// The option's ticks and crosses, where the option keeps other text: one at
// the end of its text after a space, or alone on a line after its text.
bool dropTicks(Lines& option, std::size_t keep) {
  bool ticked = false;
  for (std::size_t i = option.size(); i-- > keep;) {
    if (option.size() > 1 && isTickOrCross(option[i])) {
      ticked = ticked || isTick(option[i]);
      option.erase(option.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (!option.empty()) option.back() = withoutTick(option.back(), ticked);
  return ticked;
}

// Reads the options of `run` and what follows them into `layout`.
void readOptions(const Lines& lines, const Run& run, QuestionLayout& layout) {
  layout.options.resize(run.count);
  layout.twins = run.twins;
  std::vector<std::size_t> ticked;
  const auto finish = [&] {
    for (std::size_t k = 0; k < layout.options.size(); ++k) {
      const std::size_t badgeText = run.form == MarkerForm::Badge ? 1 : 0;
      if (dropTicks(layout.options[k], badgeText)) ticked.push_back(k);
    }
    if (layout.panel.answer || ticked.empty()) return;
    // Without an answer line, the app's ticks say which options are right.
    std::u16string answer(kAnswerMark);
    answer.append(kAnswerMarkColon);
    for (const std::size_t k : ticked) answer.append(kOptionLabels[k].substr(0, 1));
    layout.panel.answer = std::move(answer);
    layout.ticked = std::move(ticked);
  };
  ScreenContext context;
  for (std::size_t k = 0; k < run.count; ++k) {
    Lines& option = layout.options[k];
    const std::size_t marker = run.lines[k];
    const std::size_t next = k + 1 < run.count ? run.lines[k + 1] : lines.size();
    if (const std::u16string_view text = run.text(lines, k); !text.empty()) option.push_back(text);
    std::size_t at = marker + 1;
    // The line right after a badge is its option's text, whatever it holds.
    if (run.form == MarkerForm::Badge && at < next) option.push_back(lines[at++]);
    bool ended = false;  // by a line of the app's buttons
    for (; at < next; ++at) {
      const std::u16string_view line = lines[at];
      const std::optional<Opening> opening = openingOf(line);
      // Only after the last option: any earlier panel line would have ended the run.
      if (!opening && panelLineOf(line) != PanelLine::None) {
        readPanel(lines, at, layout.panel);
        return finish();
      }
      if (opening && opening->form == run.form && !layout.outOfTurn) {
        layout.outOfTurn = LetterOutOfTurn{k, opening->letter};
      }
      const ScreenLine screen = screenLineOf(line, ScreenPlace::Options, context);
      context.afterButtonLine = screen == ScreenLine::Buttons;
      if (screen == ScreenLine::Statistic) {
        // A statistic is the review panel's: the options end before it.
        layout.options.resize(k + 1);
        readPanel(lines, at, layout.panel);
        return finish();
      }
      if (screen == ScreenLine::Buttons) {
        // The last option's end is the panel's start.
        if (k + 1 == run.count) {
          readPanel(lines, at + 1, layout.panel);
          return finish();
        }
        ended = true;
        continue;
      }
      if (screen == ScreenLine::Other) continue;
      if (screen == ScreenLine::Figures && at + 1 < lines.size() &&
          screenLineOf(lines[at + 1], ScreenPlace::Options, context) != ScreenLine::None) {
        continue;  // the screen's own, since more of the screen follows
      }
      (ended ? layout.panel.kept : option).push_back(line);
    }
  }
  finish();
}


// The question of `lines` with the options of `run`, its stem from line
// `stemStart` on.
QuestionLayout readQuestion(const Lines& lines, std::size_t stemStart, const Run& run) {
  QuestionLayout layout;
  const std::size_t stemEnd = run.lines[0];
  if (stemStart < stemEnd) layout.stem.push_back(withoutQuestionType(lines[stemStart]));
  for (std::size_t at = stemStart + 1; at < stemEnd; ++at) {
    if (screenLineOf(lines[at], ScreenPlace::Outside) == ScreenLine::None) {
      layout.stem.push_back(lines[at]);
    }
  }
  readOptions(lines, run, layout);
  return layout;
}

// The run with its lines counted from line `begin`.
Run shifted(Run run, std::size_t begin) {
  for (std::size_t k = 0; k < run.count; ++k) run.lines[k] -= static_cast<std::uint32_t>(begin);
  return run;
}

}  // namespace

void readQuestionLayouts(std::u16string_view text,
                         const std::function<void(QuestionLayout)>& take) {
  // A typed "|" ends the stem's lines: only the lines after it may open options.
  const std::size_t bar = typedStemEnd(text);
  Lines lines = linesOf(text.substr(0, bar));
  const std::size_t linesBeforeBar = bar == npos ? 0 : lines.size();
  if (bar != npos) {
    std::ranges::copy(linesOf(text.substr(bar + kStemEndMark.size())), std::back_inserter(lines));
  }

  const std::size_t stemStart = stemStartOf(lines, 0, lines.size());
  if (stemStart == lines.size()) return;
  // Options come after the typed bar; without one, the stem's first line never
  // opens an option ("A、B两地相距…").
  const std::size_t from = bar != npos ? linesBeforeBar : stemStart + 1;
  OptionLines found = findOptions(lines, from);
  Lines().swap(lines);  // the options' lines serve from here on
  const std::vector<QuestionPlace> places = placeQuestions(found.lines, found.runs, stemStart);
  if (places.size() == 1) {
    QuestionLayout layout = readQuestion(found.lines, stemStart, found.runs.front());
    Lines().swap(found.lines);  // the layout's views are into the text
    return take(std::move(layout));
  }
  // Each question is read on its own lines, as if it were the whole text.
  Lines own;
  for (const QuestionPlace& place : places) {
    own.assign(found.lines.begin() + static_cast<std::ptrdiff_t>(place.begin),
               found.lines.begin() + static_cast<std::ptrdiff_t>(place.end));
    const Run run = shifted(found.runs[place.run], place.begin);
    const std::size_t start = place.begin == 0 ? stemStart : stemStartOf(own, 0, run.lines[0]);
    QuestionLayout layout = readQuestion(own, start, run);
    layout.guessedStemStart = place.guessed;
    take(std::move(layout));
  }
}

QuestionLayout readQuestionLayout(std::u16string_view text) {
  std::optional<QuestionLayout> first;
  readQuestionLayouts(text, [&](QuestionLayout layout) {
    if (!first) first = std::move(layout);
  });
  return first ? std::move(*first) : QuestionLayout{};
}

}  // namespace quiztidy
