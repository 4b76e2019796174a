// A small reader of tokens, for the matchers of the screen's own lines and of
// the answer panel. Engine-internal.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/units.h"

namespace quiztidy {

// Reads a token left to right: each step takes its units and says true, or
// says false; a token is matched when every step of it says true. A step that
// says false may have taken nothing or part of its units, so a matcher that
// tries another way starts from a copy.
struct TokenReader {
  std::u16string_view text;
  std::size_t at = 0;

  [[nodiscard]] std::u16string_view rest() const { return text.substr(at); }
  [[nodiscard]] bool atEnd() const { return at == text.size(); }

  bool word(std::u16string_view w) {
    if (!rest().starts_with(w)) return false;
    at += w.size();
    return true;
  }
  bool digits(std::size_t fewest = 1, std::size_t most = std::u16string_view::npos) {
    std::size_t n = 0;
    while (at + n < text.size() && n < most && isDigit(text[at + n])) ++n;
    if (n < fewest) return false;
    at += n;
    return true;
  }
  // "2", "0.5".
  bool number() {
    if (!digits()) return false;
    TokenReader fraction = *this;
    if (fraction.word(u".") && fraction.digits()) *this = fraction;
    return true;
  }
  // Any spaces, none included; always true.
  bool spaces() {
    while (at < text.size() && isSpace(text[at])) ++at;
    return true;
  }
};

struct Brackets {
  std::u16string_view open;
  std::u16string_view close;
};

}  // namespace quiztidy
