#include "engine/question_reading.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/answer_panel.h"
#include "engine/line_record.h"
#include "engine/line_roles.h"
#include "engine/lines.h"
#include "engine/option_runs.h"
#include "engine/student_results.h"
#include "engine/question_boundaries.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// Where the "|" that the user typed stands: its line and its place there.
struct TypedBar {
  std::size_t line;
  std::size_t at;
};

bool opensOptionA(const std::optional<Opening>& opening) { return opening && opening->letter == 0; }

bool isMathBracket(char16_t unit, bool opening) {
  return std::ranges::any_of(kMathBrackets, [&](const Brackets& pair) {
    return (opening ? pair.open : pair.close)[0] == unit;
  });
}

// The typed "|" among the lines, if any. One pass: each line is read once,
// its brackets counted as the "|" go by.
std::optional<TypedBar> typedBarOf(LineSpan lines) {
  std::size_t before = 0;  // "|" before this one
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u16string_view line = lines[i].text;
    if (line.find(kStemEndMark) == kNpos) continue;
    int open = 0;  // brackets opened on the line before the "|" and not closed
    for (std::size_t at = 0; at < line.size(); ++at) {
      const char16_t unit = line[at];
      if (isMathBracket(unit, true)) ++open;
      if (isMathBracket(unit, false) && open > 0) --open;
      if (unit != kStemEndMark[0]) continue;
      const std::u16string_view right = trimSpaces(line.substr(at + 1));
      const bool typed =
          open == 0 &&
          ((at == 0 && right.empty()) ||
           // Options follow a typed bar from A on; "P(A|B)" holds the marker "B)".
           (!right.empty() && opensOptionA(openingOf(right))) ||
           // An absolute value "|a-b|" that ends a line is closed: an odd number before it.
           (right.empty() && before % 2 == 0 && i + 1 < lines.size() &&
            opensOptionA(lines[i + 1].capital())));
      if (typed) return TypedBar{i, at};
      ++before;
    }
  }
  return std::nullopt;
}

// The lines of `text`, the typed bar's line cut at the bar; the number of
// lines before the bar, or none without one.
LineRecords linesAroundBar(std::u16string_view text, std::optional<std::size_t>& beforeBar) {
  LineRecords lines = recordsOf(text);
  const std::optional<TypedBar> bar = typedBarOf(lines);
  if (!bar) return lines;
  const std::u16string_view line = lines[bar->line].text;
  const std::u16string_view left = trimSpaces(line.substr(0, bar->at));
  const std::u16string_view right = trimSpaces(line.substr(bar->at + kStemEndMark.size()));
  const auto place = static_cast<std::ptrdiff_t>(bar->line);
  lines.erase(lines.begin() + place);
  if (!right.empty()) lines.insert(lines.begin() + place, recordOf(right));
  if (!left.empty()) lines.insert(lines.begin() + place, recordOf(left));
  beforeBar = bar->line + (left.empty() ? 0 : 1);
  return lines;
}

// A tick or cross that ends an option's text after a space: the text without it.
std::u16string_view withoutTick(std::u16string_view text, bool& ticked) {
  const std::size_t space = text.find_last_of(u" \u3000\t");
  if (space == kNpos) return text;
  const std::u16string_view mark = text.substr(space + 1);
  if (!isTickOrCross(mark)) return text;
  ticked = ticked || isTick(mark);
  return trimSpaces(text.substr(0, space));
}

// An option's lines as they come, CRLF between them, its ticks and crosses
// dropped where the option keeps other text: one at the end of its text after
// a space, or alone on a line after its text; a badge's own text line always
// stays. The lines are joined as they come, never held: an option of a large
// text may have millions.
class OptionText {
 public:
  void keepFirstLine() { keepFirst_ = true; }

  void add(std::u16string_view line) {
    const bool first = lines_++ == 0;
    if (!(first && keepFirst_) && isTickOrCross(line)) {
      // A first mark stays while the option has nothing else.
      if (first) {
        lone_ = line;
      } else {
        ticked_ = ticked_ || isTick(line);
      }
      return;
    }
    if (!lone_.empty()) ticked_ = ticked_ || isTick(std::exchange(lone_, {}));
    if (hasLast_) text_.append(last_).append(CRLF);
    last_ = line;
    hasLast_ = true;
  }

  // The option's text; `ticked` says whether a mark that went was a tick.
  std::u16string finish(bool& ticked) {
    if (!hasLast_) last_ = lone_;
    ticked = ticked_;
    text_.append(withoutTick(last_, ticked));
    return std::move(text_);
  }

 private:
  std::u16string text_;       // every line but the last, each with its CRLF
  std::u16string_view last_;  // the last line of text so far
  std::u16string_view lone_;  // a first line that is a mark
  std::size_t lines_ = 0;
  bool hasLast_ = false;
  bool keepFirst_ = false;
  bool ticked_ = false;
};

// Between the answer mark and the letters of an answer written from ticks.
constexpr std::u16string_view kAnswerMarkColon = kColons[0];

// Reads one question: its stem, its options and what follows them.
class QuestionReader {
 public:
  QuestionReader(LineSpan lines, const Run& run) : lines_(lines), run_(run) {
    widest_ = widestOf(lines);
  }

  // Reads the question whose stem starts at `stemStart`; the screen's lines
  // above it that went by their shape alone are `droppedByShape`.
  Question read(std::size_t stemStart, std::vector<std::u16string_view> droppedByShape) {
    // They were dropped from above the stem, the question's first piece.
    for (const std::u16string_view line : droppedByShape) question_.droppedByShape.push_back({line});
    Lines stem;
    const std::size_t stemEnd = run_.lines[0];
    std::u16string firstLine;
    if (stemStart < stemEnd) {
      firstLine = withoutQuestionType(lines_[stemStart].text);
      stem.push_back(firstLine);
    }
    for (std::size_t at = stemStart + 1; at < stemEnd; ++at) {
      if (!isScreenRole(roleAt(lines_[at], Place::Stem))) stem.push_back(lines_[at].text);
    }
    question_.pieces.push_back({PieceRole::Stem, joinedBy(stem, CRLF)});
    question_.twins = run_.twins;
    options_.resize(run_.count);
    // A badge's text line is its option's whatever it holds.
    if (run_.form == MarkerForm::Badge) {
      for (OptionText& option : options_) option.keepFirstLine();
    }
    readOptions();
    return finish();
  }

 private:
  void readOptions() {
    for (std::size_t k = 0; k < run_.count; ++k) {
      if (!readOption(k)) return;
    }
  }

  // Reads option `k`'s lines; false where the panel begins inside them.
  bool readOption(std::size_t k) {
    const std::size_t next = k + 1 < run_.count ? run_.lines[k + 1] : lines_.size();
    if (const std::u16string_view text = run_.text(lines_, k); !text.empty()) addLine(k, text, true);
    std::size_t at = run_.lines[k] + 1;
    // The line right after a badge is its option's text, whatever it holds.
    if (run_.form == MarkerForm::Badge && at < next) addLine(k, lines_[at++].text, true);
    bool ended = false;  // by a line of the app's buttons
    for (; at < next; ++at) {
      const LineRecord& line = lines_[at];
      const Role role = roleAt(line, Place::Options, contextAt(at));
      // Only after the last option: any earlier panel line would have ended the run.
      if (isPanelRole(role)) return panelFrom(at);
      afterButtonLine_ = role == Role::Buttons;
      if (role == Role::Marker && line.capital()->form == run_.form && !question_.outOfTurn) {
        question_.outOfTurn = LetterOutOfTurn{k, line.capital()->letter};
      }
      if (role == Role::Statistic) {
        // A statistic is the review panel's: the options end before it.
        options_.resize(k + 1);
        return panelFrom(at);
      }
      if (role == Role::Buttons) {
        // The last option's end is the panel's start.
        if (k + 1 == run_.count) return panelFrom(at + 1);
        ended = true;
        continue;
      }
      if (role == Role::Screen) continue;
      if (role == Role::Figures && at + 1 < lines_.size() &&
          isScreenRole(roleAt(lines_[at + 1], Place::Options))) {
        continue;  // the screen's own, since more of the screen follows
      }
      if (ended) {
        kept_.push_back(line.text);
      } else {
        addLine(k, line.text, false);
      }
    }
    return true;
  }

  // What the reader knows of the lines before line `at` among the options.
  [[nodiscard]] PlaceContext contextAt(std::size_t at) const {
    return {.afterButtonLine = afterButtonLine_,
            .continuesLine = continuesLine(lines_[at - 1], widest_)};
  }

  // Adds a line to option `k` without what the app wrote beside it of the
  // student's choice, and a tag of the right answer marks the option. A later
  // line that a result phrase ends is the app's whole ("答对了！", "你选择了 C ·
  // 回答正确"); the option's `own` first line keeps a phrase that is all its
  // text ("回答正确" as an option).
  void addLine(std::size_t k, std::u16string_view line, bool own) {
    if (!own && isResultPhrase(line)) return;
    const OptionResult result = optionResultOf(line);
    if (!own && result.phrase) return;
    if (result.rightTag && (tagged_.empty() || tagged_.back() != k)) tagged_.push_back(k);
    if (!result.text.empty()) options_[k].add(result.text);
  }

  bool panelFrom(std::size_t at) {
    panelAt_ = at;
    return false;
  }

  Question finish() {
    std::vector<std::size_t> ticked;
    for (std::size_t k = 0; k < options_.size(); ++k) {
      bool tick = false;
      question_.pieces.push_back({PieceRole::Option, options_[k].finish(tick)});
      if (tick) ticked.push_back(k);
    }
    const std::size_t afterOptions = question_.pieces.size();
    for (const std::u16string_view line : kept_) {
      question_.pieces.push_back({PieceRole::Kept, std::u16string(line)});
    }
    if (panelAt_) readPanel(lines_, *panelAt_, question_);
    // Without an answer line, the app's "(正确答案)" tags, or else its ticks,
    // say which options are right.
    if (question_.find(PieceRole::Answer) == nullptr) {
      if (!tagged_.empty()) {
        writeAnswer(tagged_, afterOptions);
        question_.answerFromTag = true;
      } else if (!ticked.empty()) {
        writeAnswer(ticked, afterOptions);
        question_.answerFromTicks = true;
      }
    }
    std::vector<Piece>& pieces = question_.pieces;
    std::stable_partition(pieces.begin(), pieces.end(),
                          [](const Piece& piece) { return piece.role != PieceRole::Kept; });
    return std::move(question_);
  }

  // The answer line of options `right`, written after the options.
  void writeAnswer(const std::vector<std::size_t>& right, std::size_t afterOptions) {
    std::u16string answer(kAnswerMark);
    answer.append(kAnswerMarkColon);
    for (const std::size_t k : right) answer.append(kOptionLabels[k].substr(0, 1));
    question_.pieces.insert(question_.pieces.begin() + static_cast<std::ptrdiff_t>(afterOptions),
                            Piece{PieceRole::Answer, std::move(answer)});
  }

  LineSpan lines_;
  const Run& run_;
  Question question_;
  std::vector<OptionText> options_;
  Lines kept_;  // lines after a button line that ended an option
  std::optional<std::size_t> panelAt_;
  bool afterButtonLine_ = false;
  std::vector<std::size_t> tagged_;  // the options a "(正确答案)" tag marks
  std::uint16_t widest_ = 0;         // the question's widest line, in halves
};

// The run with its lines counted from line `begin`.
Run shifted(Run run, std::size_t begin) {
  for (std::size_t k = 0; k < run.count; ++k) run.lines[k] -= static_cast<std::uint32_t>(begin);
  return run;
}

}  // namespace

void readQuestions(std::u16string_view text, const std::function<void(Question)>& take) {
  std::optional<std::size_t> beforeBar;
  LineRecords lines = linesAroundBar(text, beforeBar);
  std::vector<std::u16string_view> firstDropped;
  const std::size_t stemStart = stemStartOf(lines, 0, lines.size(), &firstDropped);
  if (stemStart == lines.size()) return;
  // Options come after the typed bar; without one, the stem's first line never
  // opens an option ("A、B两地相距…").
  OptionLines found = findOptions(std::move(lines), beforeBar.value_or(stemStart + 1));
  const LineSpan all = found.lines;
  const std::vector<QuestionPlace> places = placeQuestions(all, found.runs, stemStart);
  // Each question is read on its own lines, as if it were the whole text.
  for (const QuestionPlace& place : places) {
    const LineSpan own = all.subspan(place.begin, place.end - place.begin);
    const Run run = shifted(found.runs[place.run], place.begin);
    std::vector<std::u16string_view> dropped;
    const std::size_t start =
        place.begin == 0 ? stemStart : stemStartOf(own, 0, run.lines[0], &dropped);
    Question question =
        QuestionReader(own, run).read(start, place.begin == 0 ? std::move(firstDropped) : dropped);
    question.guessedStemStart = place.guessed;
    // The pieces view the text, not its lines: after the last question the
    // lines go before the question is written.
    if (&place == &places.back()) LineRecords().swap(found.lines);
    take(std::move(question));
  }
}

Question readQuestion(std::u16string_view text) {
  std::optional<Question> first;
  readQuestions(text, [&](Question question) {
    if (!first) first = std::move(question);
  });
  return first ? std::move(*first) : Question{};
}

}  // namespace quiztidy
