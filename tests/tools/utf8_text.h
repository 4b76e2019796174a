// UTF-8 files and the engine's UTF-16 texts, for the measuring tools.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quiztidy::tools {

// The lead byte alone sets a sequence's length and its first bits; the loop then steps over the
// whole sequence.
inline std::u16string widen(const std::string& s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    unsigned cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    // Each further byte adds its low six bits: E4 B8 AD grows from 0x4 to 0x138 to 0x4E2D. The
    // bound keeps a sequence cut short by the text's end from reading past it.
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<std::size_t>(n);
    if (cp >= 0x10000) {
      // Above 0xFFFF a surrogate pair is needed: 0x1F515 leaves 0xF515, split into D83D and DD15.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

inline std::string narrow(std::u16string_view s) {
  std::string o;
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned cp = s[i];
    // Joins a pair before encoding, so it becomes one four-byte sequence; `++i` consumes the
    // second unit, which the loop would otherwise encode again.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size()) cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
    if (cp < 0x80) {
      o += static_cast<char>(cp);
    } else if (cp < 0x800) {
      o += static_cast<char>(0xC0 | cp >> 6);
      o += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      o += static_cast<char>(0xE0 | cp >> 12);
      o += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      o += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      o += static_cast<char>(0xF0 | cp >> 18);
      o += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      o += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      o += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return o;
}

}  // namespace quiztidy::tools
