// How the fuzz targets turn libFuzzer's bytes into engine texts.
//
// Seeds are readable UTF-8 files, so a seed is a real question as a user
// would paste it. The decoding is lenient so that every byte string is some
// text, and so that single mutated bytes reach the units the engine treats
// specially: a byte that does not start a well-formed sequence stands for one
// unit of kSpecialUnits (line-break units, the stem-end marks, option labels
// and markers, the words of the answer panel and of the app's own lines, lone
// surrogates, noncharacters). Three-byte sequences of the surrogate range
// decode to lone surrogates, which no clipboard text should be able to break
// the engine with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quiztidy::fuzz {

inline constexpr char16_t kSpecialUnits[] = {
    u'\r', u'\n', u' ', u'-', u'|', u'.', u'。', u'、',
    u'A', u'B', u'C', u'D', u'①', u'②', u'③', u'④',
    u'未', u'作', u'答', u'回', u'车', u'正', u'确', u'案',
    u'题', u'结', u'果', u'无', u'□', u'_', u'M', u'r',
    u's', u'N', u'o', u'i', u'\0', u'\uFDD0', u'\uFDD1', u'\uFDD2',
    u'\uFDD3', u'\uFF21', u'\uFFFF',
    // The markers, the answer panel and the app's own lines.
    u'E', u'H', u'\uFF28', u'(', u')', u'（', u'）', u'．', u'，', u'：', u':', u'\u3000', u'\t',
    u'【', u'】', u'解', u'析', u'参', u'考', u'你', u'分', u'第', u'/', u'交', u'单', u'选',
    // The screen's own lines, misread and glued badges, ticks, the review panel
    // and the joining rule's own units.
    u'√', u'×', u'✓', u'※', u'8', u'0', u'O', u'c', u'a', u'b', u'G', u'Q', u'点', u'难',
    u'度', u'★', u'%', u'项', u'返', u'·', u'—', u'\u3400', u'{', u'}',
    char16_t{0xD800}, char16_t{0xDBFF}, char16_t{0xDC00}, char16_t{0xDFFF},
};

inline char16_t specialUnit(unsigned char byte) {
  return kSpecialUnits[byte % std::size(kSpecialUnits)];
}

// Well-formed UTF-8 (surrogate code points allowed) decodes as usual; every
// other byte becomes one special unit.
inline std::u16string decodeText(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const auto continuation = [&](std::size_t i) {
    return i < bytes.size() && (at(i) & 0xC0) == 0x80;
  };
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char b = at(i);
    if (b < 0x80) {
      text.push_back(b);
      i += 1;
    } else if (b >= 0xC2 && b <= 0xDF && continuation(i + 1)) {
      text.push_back(static_cast<char16_t>(((b & 0x1F) << 6) | (at(i + 1) & 0x3F)));
      i += 2;
    } else if (b >= 0xE0 && b <= 0xEF && continuation(i + 1) && continuation(i + 2) &&
               (b != 0xE0 || at(i + 1) >= 0xA0)) {
      text.push_back(static_cast<char16_t>(((b & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) |
                                           (at(i + 2) & 0x3F)));
      i += 3;
    } else if (b >= 0xF0 && b <= 0xF4 && continuation(i + 1) && continuation(i + 2) &&
               continuation(i + 3) && (b != 0xF0 || at(i + 1) >= 0x90) &&
               (b != 0xF4 || at(i + 1) < 0x90)) {
      const std::uint32_t c = ((b & 0x07u) << 18) | ((at(i + 1) & 0x3Fu) << 12) |
                              ((at(i + 2) & 0x3Fu) << 6) | (at(i + 3) & 0x3Fu);
      text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      i += 4;
    } else {
      text.push_back(specialUnit(b));
      i += 1;
    }
  }
  return text;
}

// The input cut at each NUL byte (a NUL unit is still reachable through
// kSpecialUnits). n NUL bytes give n + 1 fields.
inline std::vector<std::string_view> splitFields(std::string_view bytes) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\0') {
      fields.push_back(bytes.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

}  // namespace quiztidy::fuzz
