// An ordered list of places, which every change before them moves by the
// change's size: the places in a text where lines and pieces start, which an
// edit moves by the change in length, and the x where each piece starts,
// which a piece measured anew moves by the change in width. The move is made
// lazily from the gap of a GapBuffer, which follows the changes: the places
// after the gap are kept without the moves made since, so a change moves only
// the places between it and the change before, and typing in a text of
// millions of lines moves none.
#pragma once

#include <vector>

#include <QtGlobal>

#include "ui/gap_buffer.h"

namespace quiztidy::ui {

template <typename Place>
class OrderedPlaces {
 public:
  void assign(std::vector<Place> places) {
    places_.assign(std::move(places));
    moved_ = 0;
  }

  [[nodiscard]] qsizetype size() const { return places_.size(); }
  [[nodiscard]] Place operator[](qsizetype index) const {
    return places_[index] + (index >= places_.gap() ? moved_ : 0);
  }

  // The index of the first place after `position`, or size().
  [[nodiscard]] qsizetype firstAfter(Place position) const {
    return firstWhere([&](Place place) { return place > position; });
  }
  // The index of the first place at or after `position`, or size().
  [[nodiscard]] qsizetype firstFrom(Place position) const {
    return firstWhere([&](Place place) { return place >= position; });
  }

  // Moves the places from `index` on by `delta`.
  void shiftFrom(qsizetype index, Place delta) {
    moveGap(index);
    moved_ += delta;
  }

  // Puts the places `with` in place of those in [first, last).
  void splice(qsizetype first, qsizetype last, const std::vector<Place>& with) {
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
    places_.moveGap(index, [&](Place place) { return place + moved_; }, [&](Place place) { return place - moved_; });
  }

  GapBuffer<Place> places_;
  Place moved_ = 0;
};

using TextPositions = OrderedPlaces<qsizetype>;

}  // namespace quiztidy::ui
