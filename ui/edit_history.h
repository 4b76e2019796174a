// What a pane can take back and make again. Typing a run of characters is one
// step, as in the desktop's own text boxes: a typed character joins the step
// before it when that step was typing too, ended where this one begins, and
// nothing (a caret move, a paste, a delete) has ended it since.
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

  enum class Kind { Typing, Other };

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
  std::vector<Edit> undoable_;
  std::vector<Edit> redoable_;
  // The last step is typing that the next typed character may join.
  bool open_ = false;
};

}  // namespace quiztidy::ui
