// Property checks for the fuzz targets. A violated property prints what was
// expected and what the engine gave, then aborts, which libFuzzer reports as a
// crash and saves the input that made it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quiztidy::fuzz {

// UTF-8 for the report, with every unit that a terminal would hide or mangle
// spelled out: <CR>, <LF>, and <U+XXXX> for other controls, surrogates and
// noncharacters.
inline std::string describe(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) {
    if (c == u'\r') {
      out += "<CR>";
    } else if (c == u'\n') {
      out += "<LF>";
    } else if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c < 0xE000) ||
               (c >= 0xFDD0 && c <= 0xFDEF) || c >= 0xFFFE) {
      char code[16];
      std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
      out += code;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

[[noreturn]] inline void fail(const char* property) {
  std::fprintf(stderr, "\nproperty violated: %s\n", property);
  std::abort();
}

inline void check(bool holds, const char* property) {
  if (!holds) fail(property);
}

// Fails with both texts shown when they differ.
inline void checkEqual(std::u16string_view actual, std::u16string_view expected,
                       const char* property) {
  if (actual == expected) return;
  std::fprintf(stderr, "\nexpected: '%s'\nactual:   '%s'\n", describe(expected).c_str(),
               describe(actual).c_str());
  fail(property);
}

}  // namespace quiztidy::fuzz
