// What a pane can take back and make again, in steps grouped as the
// desktop's own text boxes group them:
// - typing joins the step before when that step was typing or an input
//   method's commit, ended where the typed text starts, and nothing (a caret
//   move, an undo) has ended it since;
// - a run of Backspace and Delete presses at one place, in any mix, is one
//   step; removing a selection is a step of its own, before the run;
// - everything else (Enter, an input method's commit, a paste, a cut, a word
//   delete, a drop, an edit by a screen reader) is a step of its own; a
//   commit is one that typing may join, the others end their step.
#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace quiztidy::ui {

class EditHistory {
 public:
  // One edit: `removed` was at `position` and `inserted` took its place.
  struct Edit {
    qsizetype position;
    QString removed;
    QString inserted;
  };

  // What made an edit, which decides the step it joins (see above). Deleting
  // is Backspace or Delete taking a grapheme or a line break, not a selection.
  enum class Kind { Typing, Committing, Deleting, Other };

  // Records `edit`, which the pane has made; what could be made again is gone.
  void record(Edit edit, Kind kind);
  // The next edit starts a step of its own.
  void endStep() { open_ = false; }
  // Forgets everything.
  void clear();

  [[nodiscard]] bool canUndo() const { return !undoable_.empty(); }
  [[nodiscard]] bool canRedo() const { return !redoable_.empty(); }
  // The edit that takes back the last step, which moves to what can be made
  // again; no value when there is nothing to take back.
  [[nodiscard]] std::optional<Edit> undo();
  // The edit that makes the last step taken back again.
  [[nodiscard]] std::optional<Edit> redo();

 private:
  // Adds `edit` to the last step when it continues it; false when it starts one.
  [[nodiscard]] bool join(Edit& edit, Kind kind);

  std::vector<Edit> undoable_;
  std::vector<Edit> redoable_;
  // The last step may still grow, by an edit that continues `kind_`.
  bool open_ = false;
  Kind kind_ = Kind::Other;
};

}  // namespace quiztidy::ui
