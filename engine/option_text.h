// An option's text as its lines come, without the ticks and crosses that the
// app drew beside it. Engine-internal.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/option_markers.h"
#include "engine/units.h"

namespace quiztidy {

// A tick or cross that ends an option's text after a space: the text without it.
inline std::u16string_view withoutTick(std::u16string_view text, bool& ticked) {
  const std::size_t space = text.find_last_of(kSpaces);
  if (space == kNpos) return text;
  const std::u16string_view mark = text.substr(space + 1);
  if (!isTickOrCross(mark)) return text;
  ticked = ticked || isTick(mark);
  return trimSpaces(text.substr(0, space));
}

// An option's lines as they come, CRLF between them, its ticks and crosses
// dropped where the option keeps other text: one at the end of its text after
// a space, or alone on a line after its text; a badge's own text line always
// stays. The lines are joined as they come, never held: an option of a large
// text may have millions.
class OptionText {
 public:
  void keepFirstLine() { keepFirst_ = true; }

  void add(std::u16string_view line) {
    const bool first = lines_++ == 0;
    if (!(first && keepFirst_) && isTickOrCross(line)) {
      // A first mark stays while the option has nothing else.
      if (first) {
        lone_ = line;
      } else {
        ticked_ = ticked_ || isTick(line);
      }
      return;
    }
    if (!lone_.empty()) ticked_ = ticked_ || isTick(std::exchange(lone_, {}));
    if (hasLast_) text_.append(last_).append(CRLF);
    before_ = hasLast_ ? last_ : std::u16string_view();
    last_ = line;
    hasLast_ = true;
  }

  // Whether the option's text so far holds `word`.
  [[nodiscard]] bool holds(std::u16string_view word) const {
    return std::u16string_view(text_).find(word) != kNpos || last_.find(word) != kNpos;
  }

  // The option's last line of text and the one before it, empty without one.
  [[nodiscard]] std::u16string_view last() const { return last_; }
  [[nodiscard]] std::u16string_view beforeLast() const { return before_; }

  // The option's text; `ticked` says whether a mark that went was a tick.
  std::u16string finish(bool& ticked) {
    if (!hasLast_) last_ = lone_;
    ticked = ticked_;
    text_.append(withoutTick(last_, ticked));
    return std::move(text_);
  }

 private:
  std::u16string text_;       // every line but the last, each with its CRLF
  std::u16string_view last_;  // the last line of text so far
  std::u16string_view before_;  // the line of text before it
  std::u16string_view lone_;  // a first line that is a mark
  std::size_t lines_ = 0;
  bool hasLast_ = false;
  bool keepFirst_ = false;
  bool ticked_ = false;
};

}  // namespace quiztidy
