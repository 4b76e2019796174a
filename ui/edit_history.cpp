/*
 * Two stacks hold the edits: undo and redo move the top one across and return the edit for the
 * caller to apply, while a new edit empties the redo stack.
 */
#include "ui/edit_history.h"

#include <utility>

namespace quiztidy::ui {
namespace {

// The edit that undoes `edit`.
EditHistory::Edit reversed(const EditHistory::Edit& edit) { return {edit.position, edit.inserted, edit.removed}; }

}  // namespace

void EditHistory::record(Edit edit, Kind kind) {
  redoable_.clear();
  // With "ab" typed at 5 the step ends at 7, so a character typed at 7 joins it; one that replaces
  // a selection starts its own.
  const bool joins = kind == Kind::Typing && open_ && !undoable_.empty() && edit.removed.isEmpty() &&
                     edit.position == undoable_.back().position + undoable_.back().inserted.size();
  if (joins) {
    undoable_.back().inserted.append(edit.inserted);
  } else {
    undoable_.push_back(std::move(edit));
  }
  open_ = kind == Kind::Typing;
}

void EditHistory::clear() {
  undoable_.clear();
  redoable_.clear();
  open_ = false;
}

std::optional<EditHistory::Edit> EditHistory::undo() {
  // Otherwise typing after an undo could join the older step now on top.
  open_ = false;
  if (undoable_.empty()) return std::nullopt;
  Edit edit = std::move(undoable_.back());
  undoable_.pop_back();
  Edit undoing = reversed(edit);
  redoable_.push_back(std::move(edit));
  return undoing;
}

std::optional<EditHistory::Edit> EditHistory::redo() {
  open_ = false;
  if (redoable_.empty()) return std::nullopt;
  Edit edit = std::move(redoable_.back());
  redoable_.pop_back();
  Edit redoing = edit;
  undoable_.push_back(std::move(edit));
  return redoing;
}

}  // namespace quiztidy::ui
