// An ordered list of places in a text, which every edit before them moves by
// the change in length. The move is made lazily from the gap of a GapBuffer,
// which follows the edits: the places after the gap are kept without the
// moves made since, so an edit moves only the places between it and the
// edit before, and typing in a text of millions of lines moves none.
#pragma once

#include <vector>

#include <QtGlobal>

#include "ui/gap_buffer.h"

namespace quiztidy::ui {

class TextPositions {
 public:
  void assign(std::vector<qsizetype> places) {
    places_.assign(std::move(places));
    moved_ = 0;
  }

  [[nodiscard]] qsizetype size() const { return places_.size(); }
  [[nodiscard]] qsizetype operator[](qsizetype index) const {
    return places_[index] + (index >= places_.gap() ? moved_ : 0);
  }

  // The index of the first place after `position`, or size().
  [[nodiscard]] qsizetype firstAfter(qsizetype position) const {
    return firstWhere([&](qsizetype place) { return place > position; });
  }
  // The index of the first place at or after `position`, or size().
  [[nodiscard]] qsizetype firstFrom(qsizetype position) const {
    return firstWhere([&](qsizetype place) { return place >= position; });
  }

  // Moves the places from `index` on by `delta`.
  void shiftFrom(qsizetype index, qsizetype delta) {
    moveGap(index);
    moved_ += delta;
  }

  // Puts the places `with` in place of those in [first, last).
  void splice(qsizetype first, qsizetype last, const std::vector<qsizetype>& with) {
    moveGap(first);
    places_.replace(first, last, with);
  }

 private:
  template <typename Test>
  [[nodiscard]] qsizetype firstWhere(Test test) const {
    qsizetype low = 0;
    qsizetype high = size();
    while (low < high) {
      const qsizetype middle = low + (high - low) / 2;
      if (test((*this)[middle])) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return low;
  }

  // A place before the gap is kept as it is, one after it without `moved_`.
  void moveGap(qsizetype index) {
    places_.moveGap(
        index, [&](qsizetype place) { return place + moved_; }, [&](qsizetype place) { return place - moved_; });
  }

  GapBuffer<qsizetype> places_;
  qsizetype moved_ = 0;
};

}  // namespace quiztidy::ui
