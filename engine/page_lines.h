// The lines an exam paper or its copy puts on every page, wherever they fall:
// between two questions, two options or two lines of one. Engine-internal.
#pragma once

#include <cstdint>
#include <string_view>

namespace quiztidy {

enum class PageLine : std::uint8_t {
  None,
  // "第3页/共10页", "高一生物 第2页 共6页", "— 4 —", a site's "京ICP备…号": a
  // paper's or a site's own, dropped without a word.
  Footer,
  // "@生物百分百", "学科网 www.zxxk.com", an address alone: a copy's mark, dropped
  // by its shape alone.
  Watermark,
};

// The page line that the whole of the trimmed `line` is, if any. "@Override"
// alone is a Latin identifier, "IP地址@域名" an address: neither is one.
[[nodiscard]] PageLine pageLineOf(std::u16string_view line);

// Where a watermark that ends `line` after its own text starts ("…数量  @生物百分百"
// gives the place of "@"): an "@name" after a space, a sentence end or a closing
// bracket. npos where none ends it, and where the line is nothing else.
[[nodiscard]] std::size_t watermarkStart(std::u16string_view line);

}  // namespace quiztidy
