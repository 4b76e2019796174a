#include "engine/text.h"

#include <string>

#include "engine/pattern_search.h"

namespace quiztidy {

std::u16string replaceAll(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement) {
  if (find.empty() || text.empty()) return std::u16string(text);
  const PatternSearch search(find);
  std::size_t at = search.next(text, 0);
  if (at == std::u16string_view::npos) return std::u16string(text);

  std::u16string out;
  out.reserve(text.size());
  std::size_t done = 0;
  while (at != std::u16string_view::npos) {
    out.append(text.substr(done, at - done));
    out.append(replacement);
    done = at + find.size();
    at = search.next(text, done);
  }
  out.append(text.substr(done));
  return out;
}

std::size_t findFirst(std::u16string_view text, std::u16string_view sought) {
  if (text.empty()) return 0;
  if (sought.empty()) return 1;
  const std::size_t at = PatternSearch(sought).next(text, 0);
  return at == std::u16string_view::npos ? 0 : at + 1;
}

std::vector<std::u16string> splitAll(std::u16string_view text,
                                     std::u16string_view delimiter) {
  std::vector<std::u16string> pieces;
  if (text.empty()) return pieces;
  if (delimiter.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  const PatternSearch search(delimiter);
  std::size_t done = 0;
  for (std::size_t at = search.next(text, 0); at != std::u16string_view::npos;
       at = search.next(text, done)) {
    pieces.emplace_back(text.substr(done, at - done));
    done = at + delimiter.size();
  }
  pieces.emplace_back(text.substr(done));
  return pieces;
}

std::ptrdiff_t lastIndex(const std::vector<std::u16string>& pieces) {
  return static_cast<std::ptrdiff_t>(pieces.size()) - 1;
}

}  // namespace quiztidy
