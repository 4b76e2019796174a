/*
 * Two stacks of edits carry the history: recording extends or pushes onto the undo stack, while
 * undo and redo move an edit across and return the change to make. The text itself is not touched
 * here, so the caller applies what it gets. Positions hold only if edits are recorded in the order
 * they were made.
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
  if (!join(edit, kind)) undoable_.push_back(std::move(edit));
  // Only typing and deleting go on from a commit or from themselves.
  open_ = kind != Kind::Other;
  // Stored as typing, so that letters typed after a commit join it, though a commit itself starts
  // a new edit.
  kind_ = kind == Kind::Committing ? Kind::Typing : kind;
}

bool EditHistory::join(Edit& edit, Kind kind) {
  if (!open_ || undoable_.empty() || kind != kind_ || kind == Kind::Committing) return false;
  Edit& last = undoable_.back();
  if (kind == Kind::Typing) {
    // After "abc" inserted at 5, only an insertion at 8 that removes nothing continues the run.
    if (!edit.removed.isEmpty() || edit.position != last.position + last.inserted.size()) return false;
    last.inserted.append(edit.inserted);
    return true;
  }
  // Deleting: a Delete takes what follows the run's place, a Backspace what
  // precedes it.
  if (!edit.inserted.isEmpty()) return false;
  if (edit.position == last.position) {
    last.removed.append(edit.removed);
    return true;
  }
  // Backspace at 4 taking one unit, after a run at 5: 4 + 1 = 5, so the unit goes in front and the
  // run moves to 4.
  if (edit.position + edit.removed.size() == last.position) {
    last.removed.prepend(edit.removed);
    last.position = edit.position;
    return true;
  }
  return false;
}

void EditHistory::clear() {
  undoable_.clear();
  redoable_.clear();
  open_ = false;
}

std::optional<EditHistory::Edit> EditHistory::undo() {
  // Closes the run, so that later typing cannot grow an older edit.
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
