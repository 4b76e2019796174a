#include "engine/option_runs.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/line_roles.h"
#include "engine/option_rows.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// Whether the line is one of the answer panel's, which ends every run.
bool isPanelLine(const LineRecord& line, bool continues = false) {
  return isPanelRole(roleAt(line, Place::Panel, {.continuesLine = continues}));
}

// A line that recognition may have made of the due letter's marker, with its place.
struct Candidate {
  std::size_t line;
  std::u16string_view glyph;
  std::u16string_view text;
  bool twin;
  bool tick;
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
  RunFinder(LineSpan lines, LetterCase letterCase)
      : lines_(lines), case_(letterCase), widest_(widestOf(lines)) {}

  // Every run of at least A and B from line `from` on, in the order they start.
  std::vector<Run> find(std::size_t from) {
    bool badgeText = false;  // the line is the text of the badge right before it
    for (std::size_t i = from; i < lines_.size(); ++i) {
      const bool claimed = std::exchange(badgeText, false);
      const LineRecord& line = lines_[i];
      const std::optional<Opening> opening = line.opening(case_);
      if (!opening) {
        if (isPanelLine(line, i > 0 && continuesLine(lines_[i - 1], widest_))) {
          // The panel ends every run; a heading word that a wrapped line
          // holds is the line's text ("…教学" / "分析").
          closeAtPanel(claimed);
        } else if (!claimed) {
          notePending(line, i);
        }
        continue;
      }
      if (opening->form == MarkerForm::Badge && claimed) continue;
      if (const std::size_t pictures = takePictures(i); pictures > 0) {
        i += pictures - 1;
        continue;
      }
      OpenRun& open = open_[slotOf(opening->form)];
      Run& run = open.run;
      if (opening->letter == 0) {
        close(open);  // also a lone A, which a new A starts anew
        run.form = opening->form;
        run.twins.clear();
        add(run, i, openingText(line.text, *opening));
      } else if (run.count > 0 && opening->letter == run.count) {
        open.pending.reset();
        add(run, i, openingText(line.text, *opening));
      } else if (run.count > 0 && opening->letter == run.count + 1 && open.pending) {
        takePending(open);
        add(run, i, openingText(line.text, *opening));
      } else if (!takeBehind(open, *opening, i)) {
        // A letter out of turn is text, unless recognition made it of the due one.
        if (!claimed) notePending(line, i);
        continue;
      }
      badgeText = opening->form == MarkerForm::Badge;
    }
    for (OpenRun& open : open_) close(open);
    std::ranges::sort(runs_, {}, [](const Run& run) { return run.lines[0]; });
    return std::move(runs_);
  }

 private:
  // The panel ends every run; a badge's text line, which it may be, only the
  // badges'.
  void closeAtPanel(bool badgeText) {
    for (std::size_t slot = 0; slot < kCapitalForms; ++slot) {
      if (slot != slotOf(MarkerForm::Badge) || !badgeText) close(open_[slot]);
    }
  }

  // The run of options that are pictures from line `at`, taken as the
  // badges' run: the number of its lines, 0 where none stands there.
  std::size_t takePictures(std::size_t at) {
    const std::size_t count = picturesAt(at);
    if (count == 0) return 0;
    OpenRun& open = open_[slotOf(MarkerForm::Badge)];
    close(open);
    open.run = picturesRun(at, count);
    close(open);
    return count;
  }

  // How many badges A, B, C, … in turn stand one a line from line `at`, the
  // last followed by a panel line or the end: options that are pictures, with
  // no text. 0 where they are not.
  [[nodiscard]] std::size_t picturesAt(std::size_t at) const {
    if (case_ != LetterCase::Capital) return 0;
    std::size_t count = 0;
    for (; at + count < lines_.size() && count < kMostOptions; ++count) {
      const std::optional<Opening> opening = lines_[at + count].capital();
      if (!opening || opening->form != MarkerForm::Badge || opening->letter != count) break;
    }
    const std::size_t after = at + count;
    if (count < 2 || (after < lines_.size() && !isPanelLine(lines_[after]))) return 0;
    return count;
  }

  [[nodiscard]] Run picturesRun(std::size_t at, std::size_t count) const {
    Run run;
    run.form = MarkerForm::Badge;
    run.pictures = true;
    for (std::size_t k = 0; k < count; ++k) add(run, at + k, {});
    return run;
  }

  void add(Run& run, std::size_t line, std::u16string_view text) const {
    // A tick before the marker ticks its option.
    const std::optional<Opening> opening = lines_[line].opening(case_);
    if (opening && opening->ticked) run.ticks |= static_cast<std::uint8_t>(1U << run.count);
    // An empty text stands at the line's end.
    const std::u16string_view whole = lines_[line].text;
    run.add(line, text.empty() ? whole.size() : static_cast<std::size_t>(text.data() - whole.data()));
  }

  void takePending(OpenRun& open) {
    Run& run = open.run;
    // A tick in the letter's place ticks its option; it is no twin of the letter.
    if (open.pending->tick) {
      run.ticks |= static_cast<std::uint8_t>(1U << run.count);
    } else {
      run.twins.push_back({run.count, open.pending->glyph});
    }
    add(run, open.pending->line, open.pending->text);
    open.pending.reset();
  }

  // A marker past its run's due letter takes the lines right before it as the
  // letters between where recognition made of each a tick, a cross or a twin:
  // a run then opens at B or C ("√ 正确" / "B 错误"; "✗ …" / "✓ …" / "C …"), or
  // goes on over two misread letters ("A.…" / "8.…" / "©.…" / "D.…").
  bool takeBehind(OpenRun& open, const Opening& opening, std::size_t at) {
    Run& run = open.run;
    const bool goesOn = run.count > 0 && run.count < opening.letter;
    const std::size_t from = goesOn ? run.count : 0;
    const std::size_t behind = opening.letter - std::min<std::size_t>(from, opening.letter);
    if (case_ != LetterCase::Capital || behind == 0 || behind > kMostBehind || at < behind ||
        (run.count > 0 && run.lastLine() >= at - behind)) {
      return false;
    }
    std::array<Candidate, kMostBehind> misreads{};
    for (std::size_t k = 0; k < behind; ++k) {
      const LineRecord& line = lines_[at - behind + k];
      const std::optional<MisreadMarker> misread =
          misreadMarkerOf(line.text, line.misread, opening.form, from + k);
      if (!misread || line.capital()) return false;
      misreads[k] = Candidate{at - behind + k, misread->glyph, misread->text, misread->twin, misread->tick};
    }
    if (!goesOn) {
      close(open);
      run.form = opening.form;
      run.twins.clear();
    }
    for (std::size_t k = 0; k < behind; ++k) {
      open.pending = misreads[k];
      takePending(open);
    }
    add(run, at, openingText(lines_[at].text, opening));
    return true;
  }
  static constexpr std::size_t kMostBehind = 2;

  // The first line since the run's last marker that may be its due letter.
  void notePending(const LineRecord& line, std::size_t at) {
    if (case_ != LetterCase::Capital) return;
    for (OpenRun& open : open_) {
      if (open.run.count == 0 || open.pending || open.run.count >= kMostOptions) continue;
      if (const std::optional<MisreadMarker> misread =
              misreadMarkerOf(line.text, line.misread, open.run.form, open.run.count)) {
        open.pending = Candidate{at, misread->glyph, misread->text, misread->twin, misread->tick};
      }
    }
  }

  void close(OpenRun& open) {
    Run& run = open.run;
    // A twin of the due letter with no marker after it ends the run as that letter.
    if (open.pending && open.pending->twin && run.count > 0) takePending(open);
    open.pending.reset();
    // A run right after the last one of its form, nothing between them, has no
    // stem of its own: it can begin no question, and is not kept.
    const std::size_t form = slotOf(run.form);
    if (run.count >= 2 && (lastLines_[form] == kNone || run.lines[0] != lastLines_[form] + 1)) {
      runs_.push_back(run);
    }
    if (run.count >= 2) lastLines_[form] = run.lastLine();
    run.count = 0;
    run.ticks = 0;
    run.pictures = false;
  }

  LineSpan lines_;
  LetterCase case_;
  std::uint16_t widest_;  // the widest line, in halves: wrap evidence
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  std::array<OpenRun, kCapitalForms> open_{};
  std::array<std::size_t, kCapitalForms> lastLines_{kNone, kNone, kNone};
  std::vector<Run> runs_;
};

// Lines opening A, B, C, … each with an ideograph or digit right after the
// letter ("A长城", "B1842年"), at least three in turn: every such run from
// line `from` on.
std::vector<Run> findGluedRuns(LineSpan lines, std::size_t from) {
  std::vector<Run> runs;
  Run run;
  run.form = MarkerForm::Glued;
  const auto close = [&] {
    if (run.count >= 3) runs.push_back(run);
    run.count = 0;
  };
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::uint8_t letter = lines[i].gluedLetter;
    if (letter == LineRecord::kNone) continue;
    if (letter == 0) close();
    if (letter != run.count || run.count == kMostOptions) continue;
    run.add(i, 1);
  }
  close();
  return runs;
}

// Where no letters stand, lines that open with a radio button or a check box
// and a space ("○ 8°C", "◉ 5°C    ✓"), at least two in turn, between two only
// the wrapped end of the first: options without letters, each line's text
// after its sign. Every such run from line `from` on.
std::vector<Run> findRadioRuns(LineSpan lines, std::size_t from) {
  std::vector<Run> runs;
  Run run;
  run.form = MarkerForm::Glued;  // each text stands after its sign on its line
  const std::uint16_t widest = widestOf(lines);
  std::size_t last = 0;
  const auto close = [&] {
    if (run.count >= 2) runs.push_back(run);
    run.count = 0;
  };
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::size_t text = radioTextStart(lines[i].text);
    if (text == 0) {
      // A line that no wrap explains ends the run: the next question's stem.
      if (run.count > 0 && (i > last + 1 || !continuesLine(lines[last], widest))) close();
      continue;
    }
    if (run.count == kMostOptions) close();
    run.add(i, text);
    last = i;
  }
  close();
  return runs;
}

// The two buttons of a judgment question, from line `from` on, that no run
// claims: each pair followed by an answer-panel line or the end.
void addJudgmentPairs(LineSpan lines, std::size_t from, std::vector<Run>& runs) {
  std::vector<Run> pairs;
  auto claimer = runs.begin();
  for (std::size_t i = from; i + 1 < lines.size(); ++i) {
    while (claimer != runs.end() && claimer->lastLine() < i) ++claimer;
    if (claimer != runs.end() && claimer->lines[0] <= i + 1) continue;
    // Each pair's words are option A's, then option B's.
    const std::uint8_t first = lines[i].judgment;
    if (first == LineRecord::kNone || first % 2 != 0 || lines[i + 1].judgment != first + 1) {
      continue;
    }
    if (i + 2 < lines.size() && !isPanelLine(lines[i + 2])) continue;
    Run run;
    run.form = MarkerForm::Glued;  // each word is its option's whole line
    run.add(i, 0);
    run.add(i + 1, 0);
    pairs.push_back(run);
    ++i;
  }
  if (pairs.empty()) return;
  const auto middle = static_cast<std::ptrdiff_t>(runs.size());
  std::ranges::move(pairs, std::back_inserter(runs));
  std::inplace_merge(runs.begin(), runs.begin() + middle, runs.end(),
                     [](const Run& a, const Run& b) { return a.lines[0] < b.lines[0]; });
}

// The runs of each form, as one list in the order they start; a run that
// starts among the markers of the one before it is left out.
std::vector<Run> findRuns(LineSpan lines, std::size_t from) {
  std::vector<Run> runs = RunFinder(lines, LetterCase::Capital).find(from);
  if (runs.empty()) runs = findGluedRuns(lines, from);
  if (runs.empty()) runs = RunFinder(lines, LetterCase::Lower).find(from);
  if (runs.empty()) runs = findRadioRuns(lines, from);
  std::size_t kept = 0;
  for (Run& run : runs) {
    if (kept > 0 && run.lines[0] <= runs[kept - 1].lastLine()) continue;
    if (&run != &runs[kept]) runs[kept] = std::move(run);
    ++kept;
  }
  runs.resize(kept);
  addJudgmentPairs(lines, from, runs);
  return runs;
}

// Whether a later line of `run`'s options opens a letter that the cut of the
// row of its marker `k` cut off; such a row was no row ("A. 7    B. 5" before
// "B. 9"). At most the run's own cuts are looked at, each once.
bool undoesCut(const OptionLines& found, const std::vector<std::uint32_t>& origin, const Run& run,
               std::size_t k) {
  const LineRecords& lines = found.lines;
  const std::size_t last = run.lines[k];
  const std::size_t row = origin[last];
  if (last + 1 < origin.size() && origin[last + 1] == row) return false;
  std::size_t first = last;
  while (first > 0 && origin[first - 1] == row) --first;
  if (first == last) return false;  // not cut
  // The run's later lines: up to the panel or the next option A.
  for (std::size_t j = last + 1; j < lines.size(); ++j) {
    if (isPanelLine(lines[j])) break;
    const std::optional<Opening> later = lines[j].capital();
    if (!later || later->form != MarkerForm::Inline) continue;
    if (later->letter == 0) break;
    for (std::size_t piece = first + 1; piece <= last; ++piece) {
      const std::optional<Opening> cut = lines[piece].capital();
      if (cut && cut->letter == later->letter) return true;
    }
  }
  return false;
}

}  // namespace

OptionLines findOptions(LineRecords lines, std::size_t from) {
  // The lines before `from` stay whole, so their places do not move.
  std::vector<bool> whole(lines.size(), false);
  std::fill_n(whole.begin(), std::min(from, lines.size()), true);
  std::vector<std::uint32_t> origin;
  // The cuts are undone once, for the run first found: a text of rows that
  // each undo the last is read twice at most.
  for (bool undoing = true;; undoing = false) {
    OptionLines found{cutRows(lines, whole, origin), {}};
    if (origin.empty()) {
      // Nothing cut: the pieces are the lines.
      found.lines = std::move(lines);
      found.runs = findRuns(found.lines, std::min(from, found.lines.size()));
      return found;
    }
    // The lines before `from` are never cut: each is one piece.
    found.runs = findRuns(found.lines, std::min(from, found.lines.size()));
    bool undone = false;
    for (const Run& run : found.runs) {
      for (std::size_t k = 0; k < run.count; ++k) {
        if (whole[origin[run.lines[k]]] || !undoesCut(found, origin, run, k)) continue;
        whole[origin[run.lines[k]]] = true;
        undone = true;
      }
    }
    if (!undone || !undoing) return found;
  }
}

}  // namespace quiztidy
