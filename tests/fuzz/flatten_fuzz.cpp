// Holds flattenQuestionText to what must hold for every text: it leaves no CR
// or LF and no "①" or "②", it gives the same result twice, and it equals an
// independent, plain rendering of its seven replacement steps.
//
// Input: the whole input is the text (see fuzz_input.h for the decoding).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/conversion.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using quiztidy::fuzz::check;
using quiztidy::fuzz::checkEqual;

// One left-to-right pass with std::u16string::find; the inserted text is not
// searched again.
std::u16string replaceEvery(const std::u16string& text, std::u16string_view find,
                            std::u16string_view replacement) {
  std::u16string out;
  std::size_t done = 0;
  for (std::size_t at = text.find(find); at != std::u16string::npos;
       at = text.find(find, done)) {
    out.append(text, done, at - done);
    out.append(replacement);
    done = at + find.size();
  }
  out.append(text, done);
  return out;
}

std::u16string referenceFlatten(std::u16string text) {
  text = replaceEvery(text, u"\n", u" ");
  text = replaceEvery(text, u"\r", u" ");
  text = replaceEvery(text, u"- ", u"");
  text = replaceEvery(text, u"①", u"①未作答");
  text = replaceEvery(text, u"①", u" _____ ");
  text = replaceEvery(text, u"未作答", u"");
  text = replaceEvery(text, u"②", u" _____ ");
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = quiztidy::fuzz::decodeText(
      std::string_view(reinterpret_cast<const char*>(data), size));

  const std::u16string flat = quiztidy::flattenQuestionText(text);
  check(flat.find_first_of(u"\r\n") == std::u16string::npos, "the result holds no CR or LF");
  check(flat.find_first_of(u"①②") == std::u16string::npos, "the result holds no ① or ②");
  checkEqual(flat, referenceFlatten(text), "the result equals the seven steps done plainly");
  checkEqual(quiztidy::flattenQuestionText(text), flat, "a second call gives the same result");
  return 0;
}
