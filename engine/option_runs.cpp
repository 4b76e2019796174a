#include "engine/option_runs.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/answer_panel.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// The two buttons of a judgment question, each pair option A then B.
constexpr std::u16string_view kJudgmentPairs[][2] = {
    {u"正确", u"错误"},
    {u"对", u"错"},
    {u"√", u"×"},
    {u"True", u"False"},
};

// "A项错误，…" and "A选项…" are an explanation's sentences, not glued badges.
constexpr std::u16string_view kOptionWords[] = {u"项", u"选项"};

// A line that recognition may have made of the due letter's marker, with its place.
struct Candidate {
  std::size_t line;
  std::u16string_view glyph;
  std::u16string_view text;
  bool twin;
};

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

  // Every run of at least A and B from line `from` on, in the order they start.
  std::vector<Run> find(std::size_t from) {
    bool badgeText = false;  // the line is the text of the badge right before it
    for (std::size_t i = from; i < lines_.size(); ++i) {
      const bool claimed = std::exchange(badgeText, false);
      const std::u16string_view line = lines_[i];
      const std::optional<Opening> opening = openingOf(line, case_);
      if (!opening) {
        const PanelLine panel = panelLineOf(line);
        if (panel != PanelLine::None) {
          // The panel ends every run.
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
    std::ranges::sort(runs_, {}, [](const Run& run) { return run.lines[0]; });
    return std::move(runs_);
  }

 private:
  void add(Run& run, std::size_t line, std::u16string_view text) const {
    run.add(line, static_cast<std::size_t>(text.data() - lines_[line].data()));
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
      if (const std::optional<MisreadMarker> misread =
              misreadMarkerOf(line, open.run.form, open.run.count)) {
        open.pending = Candidate{at, misread->glyph, misread->text, misread->twin};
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
  }

  const Lines& lines_;
  LetterCase case_;
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  std::array<OpenRun, kCapitalForms> open_{};
  std::array<std::size_t, kCapitalForms> lastLines_{kNone, kNone, kNone};
  std::vector<Run> runs_;
};

// Lines opening A, B, C, … each with an ideograph or digit right after the
// letter ("A长城", "B1842年"), at least three in turn: every such run from
// line `from` on.
std::vector<Run> findGluedRuns(const Lines& lines, std::size_t from) {
  std::vector<Run> runs;
  Run run;
  run.form = MarkerForm::Glued;
  const auto close = [&] {
    if (run.count >= 3) runs.push_back(run);
    run.count = 0;
  };
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::u16string_view line = lines[i];
    if (line.size() < 2 || !(isIdeograph(line[1]) || isDigit(line[1]))) continue;
    const std::optional<std::size_t> letter = optionLetterIndex(line[0]);
    if (!letter) continue;
    const std::u16string_view rest = line.substr(1);
    if (std::ranges::any_of(kOptionWords, [&](auto word) { return rest.starts_with(word); })) {
      continue;
    }
    if (*letter == 0) close();
    if (*letter != run.count || run.count == kMostOptions) continue;
    run.add(i, 1);
  }
  close();
  return runs;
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

// The two buttons of a judgment question, from line `from` on, that no run
// claims: each pair followed by an answer-panel line or the end.
void addJudgmentPairs(const Lines& lines, std::size_t from, std::vector<Run>& runs) {
  std::vector<Run> pairs;
  auto claimer = runs.begin();
  for (std::size_t i = from; i + 1 < lines.size(); ++i) {
    while (claimer != runs.end() && claimer->lastLine() < i) ++claimer;
    if (claimer != runs.end() && claimer->lines[0] <= i + 1) continue;
    const bool pair = std::ranges::any_of(kJudgmentPairs, [&](const auto& words) {
      return lines[i] == words[0] && lines[i + 1] == words[1];
    });
    if (!pair) continue;
    if (i + 2 < lines.size() && panelLineOf(lines[i + 2]) == PanelLine::None) continue;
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
std::vector<Run> findRuns(const Lines& lines, std::size_t from) {
  std::vector<Run> runs = RunFinder(lines, LetterCase::Capital).find(from);
  if (runs.empty()) runs = findGluedRuns(lines, from);
  if (runs.empty()) runs = RunFinder(lines, LetterCase::Lower).find(from);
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

}  // namespace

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
    found.runs = findRuns(found.lines, start);
    // A cut is undone when a later line opens a letter that it cut off. At
    // most the run's own cuts are looked at, each once.
    bool undone = false;
    for (const Run& run : found.runs) for (std::size_t k = 0; k < run.count; ++k) {
      const std::size_t last = run.lines[k];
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

}  // namespace quiztidy
