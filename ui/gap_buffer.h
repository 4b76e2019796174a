// A sequence kept with a gap of free room at the place of the last change,
// as editors keep their text: a change moves only the items between it and
// the change before, and adding or removing items there moves none, however
// long the sequence. A pane's text, its pieces and its line starts are kept
// so, since typing changes them at the caret, again and again.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include <QtGlobal>

namespace quiztidy::ui {

template <typename Item>
class GapBuffer {
 public:
  void assign(std::vector<Item> items) {
    items_ = std::move(items);
    gap_ = static_cast<qsizetype>(items_.size());
    free_ = 0;
  }

  [[nodiscard]] qsizetype size() const { return static_cast<qsizetype>(items_.size()) - free_; }
  [[nodiscard]] qsizetype gap() const { return gap_; }
  [[nodiscard]] Item& operator[](qsizetype index) { return items_[slot(index)]; }
  [[nodiscard]] const Item& operator[](qsizetype index) const { return items_[slot(index)]; }

  // Copies the items [from, to) to `out`, and returns the end of the copy.
  template <typename Out>
  Out copy(qsizetype from, qsizetype to, Out out) const {
    const qsizetype split = std::clamp(gap_, from, to);
    out = std::copy(items_.begin() + from, items_.begin() + split, out);
    return std::copy(items_.begin() + split + free_, items_.begin() + to + free_, out);
  }

  // Moves the gap to `index`: each item that comes to stand before it goes
  // through `before`, each that comes to stand after it through `after`.
  template <typename Before, typename After>
  void moveGap(qsizetype index, Before before, After after) {
    for (; gap_ < index; ++gap_) {
      items_[static_cast<std::size_t>(gap_)] = before(items_[static_cast<std::size_t>(gap_ + free_)]);
    }
    for (; gap_ > index; --gap_) {
      items_[static_cast<std::size_t>(gap_ - 1 + free_)] = after(items_[static_cast<std::size_t>(gap_ - 1)]);
    }
  }
  // Moves the gap to `index`, the items unchanged.
  void moveGap(qsizetype index) {
    if (index < gap_) {
      std::move_backward(items_.begin() + index, items_.begin() + gap_, items_.begin() + gap_ + free_);
    } else {
      std::move(items_.begin() + gap_ + free_, items_.begin() + index + free_, items_.begin() + gap_);
    }
    gap_ = index;
  }

  // Puts `with` in place of the items [first, last), the gap at `first`
  // already; the gap then follows them.
  void replace(qsizetype first, qsizetype last, std::span<const Item> with) {
    Q_ASSERT(gap_ == first);
    free_ += last - first;
    const auto added = static_cast<qsizetype>(with.size());
    if (added > free_) grow(added);
    std::copy(with.begin(), with.end(), items_.begin() + gap_);
    gap_ += added;
    free_ -= added;
  }

 private:
  [[nodiscard]] std::size_t slot(qsizetype index) const {
    return static_cast<std::size_t>(index < gap_ ? index : index + free_);
  }

  // Makes room for at least `added` items in the gap, and an eighth more.
  void grow(qsizetype added) {
    const qsizetype room = added + std::max<qsizetype>(64, size() / 8);
    std::vector<Item> items(static_cast<std::size_t>(size() + room));
    std::copy(items_.begin(), items_.begin() + gap_, items.begin());
    std::copy(items_.begin() + gap_ + free_, items_.end(), items.begin() + gap_ + room);
    items_ = std::move(items);
    free_ = room;
  }

  std::vector<Item> items_;
  // The free room is the slots [gap_, gap_ + free_).
  qsizetype gap_ = 0;
  qsizetype free_ = 0;
};

}  // namespace quiztidy::ui
