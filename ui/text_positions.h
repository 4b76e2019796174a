// An ordered list of places in a text, which every edit before them moves by
// the change in length. The move is made lazily from a gap that follows the
// edits, as in a gap buffer: the places at and after the gap are kept without
// the moves made since, so an edit moves only the places between it and the
// edit before, and typing in a text of millions of lines moves none.
#pragma once

#include <algorithm>
#include <vector>

#include <QtGlobal>

namespace quiztidy::ui {

class TextPositions {
 public:
  void assign(std::vector<qsizetype> places) {
    places_ = std::move(places);
    gap_ = static_cast<qsizetype>(places_.size());
    moved_ = 0;
  }

  [[nodiscard]] qsizetype size() const { return static_cast<qsizetype>(places_.size()); }
  [[nodiscard]] qsizetype operator[](qsizetype index) const {
    return places_[static_cast<std::size_t>(index)] + (index >= gap_ ? moved_ : 0);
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

  // Puts the places `with` in place of those in [first, last); the places
  // after them keep their index only when as many come as go.
  void splice(qsizetype first, qsizetype last, const std::vector<qsizetype>& with) {
    moveGap(first);
    const auto begin = places_.begin() + first;
    const auto kept = std::min<qsizetype>(last - first, static_cast<qsizetype>(with.size()));
    std::transform(with.begin(), with.begin() + kept, begin, [&](qsizetype place) { return place - moved_; });
    if (kept < last - first) {
      places_.erase(begin + kept, places_.begin() + last);
      return;
    }
    std::vector<qsizetype> added(with.begin() + kept, with.end());
    for (qsizetype& place : added) place -= moved_;
    places_.insert(places_.begin() + last, added.begin(), added.end());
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

  void moveGap(qsizetype index) {
    for (; gap_ < index; ++gap_) places_[static_cast<std::size_t>(gap_)] += moved_;
    for (; gap_ > index; --gap_) places_[static_cast<std::size_t>(gap_ - 1)] -= moved_;
  }

  std::vector<qsizetype> places_;
  // Places from this index on are kept without `moved_`.
  qsizetype gap_ = 0;
  qsizetype moved_ = 0;
};

}  // namespace quiztidy::ui
