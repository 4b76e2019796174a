// A plain second rendering of the choice-question conversion, for the fuzz
// target to hold convertChoiceQuestion against. One rule a few lines, with the
// position-by-position primitives of reference_text.h and none of the engine's
// shortcuts: if the two ever differ, one of them misreads a rule.
//
// First it reads the question from its layout. The text is cut into lines at
// every CR and LF (and once at its first "|", which is dropped), each trimmed,
// blank ones skipped. Leading lines that are the app's own (type words,
// counters, scores, clock times, the navigation words) are passed over; the
// first other line starts the stem. After it, each of the twelve marker forms
// (the badge, eight inline marks, the space, "(X)" and "（X）") keeps its own
// run of lines opening A, B, C ... in order; the answer panel closes every run,
// an explanation ends the scan once a run has been seen, and the longest run
// of at least A and B (the first of equal ones) is the options. The second
// pass cuts the lines into stem, options, answer, explanation and kept lines,
// and the writing puts them out one a line, each part's lines joined by the
// joining rule, the settings' rows acting on the stem and the options side.
//
// A text with no such run gets the conversion as it was before options were
// read: the period of an abbreviation is shielded by a mark that comes back as
// "." in the stem and the options alike; a text without "|" has its stem end
// at its first "。" or ".", and the stem runs on to the end of the line that
// holds its mark; a label, and the find text of rows 1 to 4, count only where
// they open a line; row 5 rewrites both texts when either holds its find
// text; the separator ends the stem as the marks do; option lines are
// labelled for any number of pieces; with labelOptions off the lines are
// rebuilt without labels or answer rules. Its stem flattening is the one of
// both paths: lines cut at every CR and LF, trimmed, blank ones skipped,
// joined by the joining rule, every hyphen kept.
//
// The work is done on 32-bit units, and the shield is the value 0x110000,
// which no UTF-16 unit can equal: here the shield can never be confused with
// anything the input or a box holds, whatever unit the engine picks for its
// own. The engine picks one of the 32 noncharacters U+FDD0 to U+FDEF that no
// text of the conversion holds; when the texts hold all 32, nothing is
// shielded, and here too.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/conversion.h"
#include "engine/conversion_stages.h"
#include "tests/fuzz/reference_text.h"

namespace quiztidy::fuzz::reference {

using Text = std::u32string;
using View = std::u32string_view;
using Lines = std::vector<Text>;

inline constexpr View kCr = U"\r";
inline constexpr View kLf = U"\n";
inline constexpr View kCrLf = U"\r\n";
inline constexpr char32_t kShield = 0x110000;
inline constexpr std::size_t kNone = static_cast<std::size_t>(-1);

inline Text widen(std::u16string_view text) { return Text(text.begin(), text.end()); }

// Every unit of a finished text is a UTF-16 unit again: the shield is gone.
inline std::u16string narrow(View text) {
  std::u16string out;
  for (const char32_t c : text) out.push_back(c <= 0xFFFF ? static_cast<char16_t>(c) : u'\uFFFD');
  return out;
}

// ---------------------------------------------------------------------------
// Lines and the joining rule

inline bool isSpace(char32_t c) { return c == U' ' || c == U'\u3000' || c == U'\t'; }
inline bool isAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
inline bool isAsciiLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

inline bool startsWith(View text, std::size_t at, View word) {
  if (at > text.size()) return false;
  return text.substr(at).substr(0, word.size()) == word;
}

inline Text trimmed(View line) {
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && isSpace(line[begin])) ++begin;
  while (end > begin && isSpace(line[end - 1])) --end;
  return Text(line.substr(begin, end - begin));
}

// The text cut at every CR and every LF, each piece trimmed, empty ones left out.
inline Lines linesOf(View text) {
  Lines lines;
  Text piece;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\r' || text[i] == U'\n') {
      Text line = trimmed(piece);
      if (!line.empty()) lines.push_back(line);
      piece.clear();
    } else {
      piece += text[i];
    }
  }
  return lines;
}

// The units next to which the joining rule puts nothing: CJK ideographs, CJK
// and full-width marks, circled numbers and the typographic marks of CJK text.
inline bool joinsTight(char32_t c) {
  if (c >= 0x3400 && c <= 0x4DBF) return true;
  if (c >= 0x4E00 && c <= 0x9FFF) return true;
  if (c >= 0x3000 && c <= 0x303F) return true;
  if (c >= 0xFF00 && c <= 0xFFEF) return true;
  if (c >= 0x2460 && c <= 0x24FF) return true;
  for (const char32_t mark : View(U"“”‘’…—·")) {
    if (c == mark) return true;
  }
  return false;
}

// What stands between two non-empty lines that are put on one line.
inline View joiner(View a, View b) {
  if (joinsTight(a.back()) || joinsTight(b.front())) return U"";
  if (isAsciiDigit(a.back()) && isAsciiDigit(b.front())) return U"";
  if (a.size() >= 2 && a.back() == U'-' && isAsciiLetter(a[a.size() - 2])) return U"";
  return U" ";
}

inline Text joinedByRule(const Lines& lines) {
  Text out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += joiner(lines[i - 1], lines[i]);
    out += lines[i];
  }
  return out;
}

inline Text joinedBy(const Lines& lines, View between) {
  Text out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += between;
    out += lines[i];
  }
  return out;
}

// ---------------------------------------------------------------------------
// The app's own lines outside the options: a line of statistics, or a line of
// tokens read left to right, the first that matches taken; each matcher gives
// the position after its token, or kNone.

inline constexpr View kTypeWords[] = {U"单选题",        U"多选题",          U"判断题",
                                      U"选择题",        U"不定项选择题",    U"单项选择题",
                                      U"多项选择题",    U"Single choice",   U"Single Choice",
                                      U"Multiple choice", U"Multiple Choice", U"True or False"};
// The buttons that make a button line by themselves, and the short words that
// need another button word or their count beside them.
inline constexpr View kAppWords[] = {U"上一题",   U"下一题",    U"交卷",     U"提交",
                                     U"收藏",     U"查看解析",  U"显示答案", U"收起解析",
                                     U"加入错题本", U"Next",    U"Previous", U"Submit",
                                     U"Report an error"};
inline constexpr View kShortAppWords[] = {U"纠错", U"笔记", U"讨论", U"评论",
                                          U"分享", U"反馈", U"标记"};
inline constexpr View kStatisticWords[] = {U"难度",   U"难度系数", U"本题得分",   U"得分率",
                                           U"正确率", U"全站正确率", U"平均正确率", U"易错项",
                                           U"作答人数", U"Difficulty", U"Accuracy"};

inline bool isIdeograph(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF);
}

inline std::size_t matchTypeWord(View line, std::size_t at) {
  for (const View word : kTypeWords) {
    if (startsWith(line, at, word)) return at + word.size();
    for (const auto& [open, close] : {std::pair{U"【", U"】"}, std::pair{U"[", U"]"}}) {
      const Text bracketed = Text(open) + Text(word) + Text(close);
      if (startsWith(line, at, bracketed)) return at + bracketed.size();
    }
  }
  return kNone;
}

inline std::size_t matchInteger(View line, std::size_t at) {
  std::size_t end = at;
  while (end < line.size() && isAsciiDigit(line[end])) ++end;
  return end > at ? end : kNone;
}

// Digits with an optional decimal part, as a score writes them ("0.5").
inline std::size_t matchNumber(View line, std::size_t at) {
  std::size_t end = matchInteger(line, at);
  if (end == kNone) return kNone;
  if (end < line.size() && line[end] == U'.') {
    const std::size_t fraction = matchInteger(line, end + 1);
    if (fraction != kNone) end = fraction;
  }
  return end;
}

inline std::size_t skipSpaces(View line, std::size_t at) {
  while (at < line.size() && isSpace(line[at])) ++at;
  return at;
}

// `parts` in turn, any spaces before each: an empty part stands for a number
// of digits. Where the last ends, or kNone.
inline std::size_t matchSpacedParts(View line, std::size_t at, std::initializer_list<View> parts) {
  for (const View part : parts) {
    at = skipSpaces(line, at);
    if (part.empty()) {
      at = matchInteger(line, at);
      if (at == kNone) return kNone;
    } else if (startsWith(line, at, part)) {
      at += part.size();
    } else {
      return kNone;
    }
  }
  return at;
}

// "3/20", "7 / 40", "(7/40)", "第3题", "第 7 题 / 共 40 题", "共40题",
// "Question 5 of 20".
inline std::size_t matchCounter(View line, std::size_t at) {
  for (const auto& [open, close] : {std::pair{U"", U""}, std::pair{U"(", U")"},
                                    std::pair{U"（", U"）"}}) {
    if (!startsWith(line, at, open)) continue;
    std::size_t end = matchSpacedParts(line, at + View(open).size(), {U"", U"/", U""});
    if (end == kNone) continue;
    end = skipSpaces(line, end);
    if (startsWith(line, end, close)) return end + View(close).size();
  }
  if (startsWith(line, at, U"第")) {
    const std::size_t end = matchSpacedParts(line, at + 1, {U"", U"题"});
    if (end != kNone) {
      const std::size_t total = matchSpacedParts(line, end, {U"/", U"共", U"", U"题"});
      return total != kNone ? total : end;
    }
  }
  if (startsWith(line, at, U"共")) return matchSpacedParts(line, at + 1, {U"", U"题"});
  if (startsWith(line, at, U"Question")) return matchSpacedParts(line, at + 8, {U"", U"of", U""});
  return kNone;
}

// "2分", "分值：2分", bare or in "（…）" / "(…)".
inline std::size_t matchBareScore(View line, std::size_t at) {
  std::size_t from = at;
  if (startsWith(line, at, U"分值：") || startsWith(line, at, U"分值:")) from = at + 3;
  const std::size_t end = matchNumber(line, from);
  if (end == kNone || !startsWith(line, end, U"分")) return kNone;
  return end + 1;
}

inline std::size_t matchScore(View line, std::size_t at) {
  const std::size_t bare = matchBareScore(line, at);
  if (bare != kNone) return bare;
  for (const auto& [open, close] : {std::pair{U'（', U'）'}, std::pair{U'(', U')'}}) {
    if (at < line.size() && line[at] == open) {
      const std::size_t end = matchBareScore(line, at + 1);
      if (end != kNone && end < line.size() && line[end] == close) return end + 1;
    }
  }
  return kNone;
}

// "12:03", "9:30", and no digit after it.
inline std::size_t matchClock(View line, std::size_t at) {
  std::size_t end = at;
  while (end < line.size() && end < at + 2 && isAsciiDigit(line[end])) ++end;
  if (end == at || end + 3 > line.size()) return kNone;
  if (line[end] != U':' || !isAsciiDigit(line[end + 1]) || !isAsciiDigit(line[end + 2])) {
    return kNone;
  }
  if (end + 3 < line.size() && isAsciiDigit(line[end + 3])) return kNone;
  return end + 3;
}

inline std::size_t matchWordOf(View line, std::size_t at, std::initializer_list<View> words) {
  for (const View word : words) {
    if (startsWith(line, at, word)) return at + word.size();
  }
  return kNone;
}

// A button's count right after it: "评论 12", "笔记(3)", "讨论（15）".
inline std::size_t matchCount(View line, std::size_t at) {
  at = skipSpaces(line, at);
  const std::size_t bare = matchInteger(line, at);
  if (bare != kNone) return bare;
  for (const auto& [open, close] : {std::pair{U'(', U')'}, std::pair{U'（', U'）'}}) {
    if (at < line.size() && line[at] == open) {
      const std::size_t end = matchInteger(line, at + 1);
      if (end != kNone && end < line.size() && line[end] == close) return end + 1;
    }
  }
  return kNone;
}

inline bool isTokenLine(View line) {
  std::size_t at = 0;
  bool anyToken = false;
  std::size_t buttons = 0;
  bool longButton = false;
  std::size_t shortWithoutCount = 0;
  bool afterShort = false;   // the token before is a short word without its count
  bool afterButton = false;  // the token before is a button
  while (true) {
    at = skipSpaces(line, at);
    if (at == line.size()) break;
    const bool countMayFollow = std::exchange(afterButton, false);
    const bool shortBefore = std::exchange(afterShort, false);
    std::size_t end = matchTypeWord(line, at);
    if (end == kNone) end = matchCounter(line, at);
    if (end == kNone) end = matchScore(line, at);
    if (end == kNone) end = matchClock(line, at);
    if (end == kNone && countMayFollow) {
      end = matchCount(line, at);
      if (end != kNone && shortBefore) --shortWithoutCount;
    }
    if (end == kNone) {
      for (const View word : kAppWords) {
        if (startsWith(line, at, word)) {
          end = at + word.size();
          ++buttons;
          longButton = true;
          afterButton = true;
          break;
        }
      }
    }
    if (end == kNone) {
      for (const View word : kShortAppWords) {
        if (startsWith(line, at, word)) {
          end = at + word.size();
          ++buttons;
          ++shortWithoutCount;
          afterButton = true;
          afterShort = true;
          break;
        }
      }
    }
    if (end == kNone) return false;
    at = end;
    anyToken = true;
  }
  if (shortWithoutCount > 0 && buttons < 2 && !longButton) return false;
  return anyToken;
}

// "难度：★★★☆☆", "全站正确率：58%", "Difficulty: Easy": a word, a colon, and
// stars, a percentage, or a number and up to eight letters, ideographs and
// digits; one or more on a line, spaces between them.
inline std::size_t matchStatisticValue(View line, std::size_t at) {
  std::size_t end = at;
  while (end < line.size() && (line[end] == U'★' || line[end] == U'☆')) ++end;
  if (end > at) return end;
  const std::size_t number = matchNumber(line, at);
  if (number != kNone && number < line.size() && (line[number] == U'%' || line[number] == U'％')) {
    return number + 1;
  }
  end = number != kNone ? number : at;
  const std::size_t wordStart = end;
  while (end < line.size() && end - wordStart < 8 &&
         (isIdeograph(line[end]) || isAsciiLetter(line[end]) || isAsciiDigit(line[end]))) {
    ++end;
  }
  return end > at ? end : kNone;
}

inline bool isStatisticLine(View line) {
  std::size_t at = 0;
  while (true) {
    at = skipSpaces(line, at);
    if (at == line.size()) return true;
    bool matched = false;
    for (const View word : kStatisticWords) {
      if (!startsWith(line, at, word)) continue;
      std::size_t end = skipSpaces(line, at + word.size());
      if (!startsWith(line, end, U"：") && !startsWith(line, end, U":")) continue;
      end = matchStatisticValue(line, skipSpaces(line, end + 1));
      if (end == kNone || (end < line.size() && !isSpace(line[end]))) continue;
      at = end;
      matched = true;
      break;
    }
    if (!matched) return false;
  }
}

inline bool isAppLine(View line) {
  if (line.empty()) return false;
  return isStatisticLine(line) || isTokenLine(line);
}

// A type word (bare, then spaces or an ideograph that does not carry the word
// on, as "目" in "判断题目"; or bracketed) that opens the stem's first line is
// dropped with the spaces after it.
inline Text withoutTypeWord(Text line) {
  std::size_t end = kNone;
  for (const View word : kTypeWords) {
    for (const auto& [open, close] : {std::pair{U"【", U"】"}, std::pair{U"[", U"]"}}) {
      const Text bracketed = Text(open) + Text(word) + Text(close);
      if (startsWith(line, 0, bracketed)) end = bracketed.size();
    }
    if (startsWith(line, 0, word) && word.size() < line.size()) {
      const char32_t next = line[word.size()];
      if (isSpace(next) || (isIdeograph(next) && View(U"目干型库的").find(next) == View::npos)) {
        end = word.size();
      }
    }
  }
  if (end == kNone) return line;
  while (end < line.size() && isSpace(line[end])) ++end;
  return line.substr(end);
}

// ---------------------------------------------------------------------------
// Option markers

inline constexpr std::size_t kBadgeForm = 0;
inline constexpr char32_t kMarks[] = {U'、', U'.', U'．', U'，', U':', U'：', U')', U'）'};
inline constexpr std::size_t kSpaceForm = 9;
inline constexpr std::size_t kParenForm = 10;       // "(X)"
inline constexpr std::size_t kWideParenForm = 11;   // "（X）"
inline constexpr std::size_t kForms = 12;

inline std::size_t letterIndex(char32_t c) {
  if (c >= U'A' && c <= U'H') return c - U'A';
  if (c >= U'Ａ' && c <= U'Ｈ') return c - U'Ａ';
  return kNone;
}

struct Opening {
  std::size_t form = 0;
  std::size_t letter = 0;
  Text text;  // the rest of the line: the option's first line; empty for a badge
};

inline std::optional<Opening> openingOf(View line) {
  if (line.empty()) return std::nullopt;
  const auto after = [&](std::size_t from) {
    while (from < line.size() && isSpace(line[from])) ++from;
    return Text(line.substr(from));
  };
  const std::pair<char32_t, char32_t> parens[] = {{U'(', U')'}, {U'（', U'）'}};
  for (std::size_t p = 0; p < 2; ++p) {
    if (line.size() >= 3 && line[0] == parens[p].first && letterIndex(line[1]) != kNone &&
        line[2] == parens[p].second) {
      const Text rest = after(3);
      if (rest.empty()) return Opening{kBadgeForm, letterIndex(line[1]), {}};
      return Opening{p == 0 ? kParenForm : kWideParenForm, letterIndex(line[1]), rest};
    }
  }
  const std::size_t letter = letterIndex(line[0]);
  if (letter == kNone) return std::nullopt;
  if (line.size() == 1) return Opening{kBadgeForm, letter, {}};
  for (std::size_t m = 0; m < std::size(kMarks); ++m) {
    if (line[1] == kMarks[m]) {
      const Text rest = after(2);
      if (rest.empty()) return Opening{kBadgeForm, letter, {}};
      return Opening{1 + m, letter, rest};
    }
  }
  if (isSpace(line[1])) return Opening{kSpaceForm, letter, after(1)};
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// The answer panel

// Latin letters in either case.
inline char32_t folded(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

inline bool startsWithFolded(View text, std::size_t at, View word) {
  if (at > text.size() || text.size() - at < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (folded(text[at + k]) != folded(word[k])) return false;
  }
  return true;
}

inline constexpr View kAttemptWords[] = {U"你的答案", U"我的答案", U"Your answer", U"得分",
                                         U"回答正确", U"回答错误", U"未作答"};
inline constexpr View kResultWord = U"答题结果";
inline constexpr View kJudgments[] = {U"正确", U"错误", U"对", U"错", U"√", U"×", U"True", U"False"};
inline constexpr View kHeadingWords[] = {U"解析", U"答案解析", U"试题解析", U"题目解析",
                                         U"参考解析", U"答案与解析", U"解题思路", U"分析",
                                         U"解答", U"详解", U"点评", U"Explanation"};

// The attempt word at `at`: how many units it takes, 0 for none.
inline std::size_t attemptAt(View text, std::size_t at) {
  for (const View word : kAttemptWords) {
    if (startsWithFolded(text, at, word)) return word.size();
  }
  return 0;
}

// Letters and the separators between them from `at` on, up to the last letter.
inline std::size_t lettersAt(View text, std::size_t at) {
  std::size_t length = 0;
  if (at >= text.size() || letterIndex(text[at]) == kNone) return 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    if (letterIndex(text[i]) != kNone) {
      length = i + 1 - at;
    } else if (View(U" \u3000\t、，,\r\n").find(text[i]) == View::npos) {
      break;
    }
  }
  return length;
}

struct Mark {
  std::size_t begin = 0;
  std::size_t wordsEnd = 0;
  std::size_t end = 0;
  bool chinese = false;
};

// `words` at `at`, spaces allowed before each unit but the first; where they end.
inline std::size_t matchSpaced(View line, std::size_t at, View words) {
  std::size_t pos = at;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k > 0) {
      while (pos < line.size() && isSpace(line[pos])) ++pos;
    }
    if (pos >= line.size() || line[pos] != words[k]) return kNone;
    ++pos;
  }
  return pos;
}

// Every member of the answer family at `at`, the longest.
inline std::optional<Mark> answerMarkAt(View line, std::size_t at) {
  struct Words {
    Text text;
    bool chinese;
    bool guarded;
  };
  std::vector<Words> words;
  for (const View before : {U"", U"正确", U"参考", U"标准", U"本题"}) {
    words.push_back({Text(before) + U"答案", true, false});
  }
  words.push_back({U"正确选项", true, false});
  words.push_back({U"answer", false, true});
  words.push_back({U"Correct answer", false, false});
  words.push_back({U"The answer", false, true});
  std::optional<Mark> best;
  for (const View opening : {U"", U"【", U"["}) {
    if (!startsWith(line, at, opening)) continue;
    const std::size_t wordsAt = at + opening.size();
    for (const Words& w : words) {
      const std::size_t wordsEnd = w.chinese ? matchSpaced(line, wordsAt, w.text)
                                             : (startsWithFolded(line, wordsAt, w.text)
                                                    ? wordsAt + w.text.size()
                                                    : kNone);
      if (wordsEnd == kNone) continue;
      for (const View closing : {U"", U"】", U"]"}) {
        if (!startsWith(line, wordsEnd, closing)) continue;
        std::vector<View> copulas = {U""};
        if (w.chinese) {
          copulas.push_back(U"是");
          copulas.push_back(U"为");
        } else {
          copulas.push_back(U" is");
        }
        for (const View copula : copulas) {
          const std::size_t copulaAt = wordsEnd + closing.size();
          if (!startsWithFolded(line, copulaAt, copula)) continue;
          std::size_t end = copulaAt + copula.size();
          const std::size_t afterWords = end;
          const bool colon = startsWith(line, end, U"：") || startsWith(line, end, U":");
          if (colon) ++end;
          while (end < line.size() && isSpace(line[end])) ++end;
          if (!w.chinese && !colon && end == afterWords && end < line.size() &&
              isAsciiLetter(line[end])) {
            continue;
          }
          if (w.guarded && !colon) {
            const std::size_t letters = lettersAt(line, end);
            if (letters == 0 || end + letters != line.size()) continue;
          }
          if (!best || end > best->end) best = Mark{at, wordsEnd, end, w.chinese};
        }
      }
    }
  }
  return best;
}

inline bool endsClause(char32_t c) {
  return isSpace(c) || View(U"，,。；;、！!？?．.").find(c) != View::npos;
}

inline std::optional<Mark> answerMarkOfLine(View line) {
  if (const std::optional<Mark> mark = answerMarkAt(line, 0)) return mark;
  const std::size_t attempt = attemptAt(line, 0);
  if (attempt == 0) return std::nullopt;
  for (std::size_t at = attempt; at < line.size(); ++at) {
    if (!endsClause(line[at - 1])) continue;
    if (const std::optional<Mark> mark = answerMarkAt(line, at)) return mark;
  }
  return std::nullopt;
}

// A heading with its colon or in its brackets at `at`.
inline bool headingAt(View text, std::size_t at) {
  for (const View word : kHeadingWords) {
    for (const View colon : {U"：", U":"}) {
      if (startsWithFolded(text, at, Text(word) + Text(colon))) return true;
    }
    if (startsWithFolded(text, at, U"【" + Text(word) + U"】")) return true;
    if (startsWithFolded(text, at, U"[" + Text(word) + U"]")) return true;
  }
  return false;
}

// A heading alone on its line, bare or bracketed.
inline bool isExplanationHeading(View line) {
  for (const View word : kHeadingWords) {
    for (const Text& alone : {Text(word), U"【" + Text(word) + U"】", U"[" + Text(word) + U"]"}) {
      if (line.size() == alone.size() && startsWithFolded(line, 0, alone)) return true;
    }
  }
  return false;
}

inline bool isExplanationStart(View line) { return headingAt(line, 0) || isExplanationHeading(line); }

inline bool isKeyPoint(View line) {
  for (const View word : {U"考点", U"知识点"}) {
    for (const Text& start : {Text(word) + U"：", Text(word) + U":", U"【" + Text(word) + U"】"}) {
      if (startsWith(line, 0, start)) return true;
    }
  }
  return false;
}

// Letters or a judgment word after the mark that end the line, or that a
// space, an attempt word or a heading follows.
inline bool givesAnswerPlainly(View line, const Mark& mark) {
  std::size_t given = lettersAt(line, mark.end);
  if (given == 0) {
    for (const View word : kJudgments) {
      if (startsWithFolded(line, mark.end, word)) {
        given = word.size();
        break;
      }
    }
  }
  if (given == 0) return false;
  const std::size_t after = mark.end + given;
  return after == line.size() || isSpace(line[after]) || attemptAt(line, after) > 0 ||
         headingAt(line, after);
}

inline bool isAnswerLine(View line, bool inExplanation = false) {
  if (isExplanationStart(line) || isKeyPoint(line)) return false;
  const std::optional<Mark> mark = answerMarkOfLine(line);
  return mark && (!inExplanation || givesAnswerPlainly(line, *mark));
}

inline bool isResultLine(View line) { return startsWith(line, 0, kResultWord); }

inline bool isAttemptLine(View line) { return attemptAt(line, 0) > 0 || isResultLine(line); }

inline bool isPanelLine(View line) {
  return isAnswerLine(line) || isExplanationStart(line) || isKeyPoint(line) || isAttemptLine(line);
}

// The line after "答题结果" that belongs to it: option letters with spaces,
// "、", "，" or "," before, between or after them, or one of the verdict words.
inline bool isResultVerdict(View line) {
  if (line == U"未作答") return true;
  for (const View word : kJudgments) {
    if (line == word) return true;
  }
  if (std::none_of(line.begin(), line.end(), [](char32_t c) { return letterIndex(c) != kNone; })) {
    return false;
  }
  for (const char32_t c : line) {
    if (letterIndex(c) == kNone && !isSpace(c) && c != U'、' && c != U'，' && c != U',') {
      return false;
    }
  }
  return true;
}

// The answer as written: the mark's words with their own spaces closed up
// when Chinese, then the line to the first attempt word after the mark or to
// a heading after a space, a sentence mark or the answer's letters, trailing
// spaces trimmed. `explanation` gets the line from that heading on.
inline Text answerText(View line, const Mark& mark, Text& explanation, bool& bare) {
  std::size_t end = line.size();
  for (std::size_t at = mark.end; at < line.size() && end == line.size(); ++at) {
    if (attemptAt(line, at) > 0) end = at;
  }
  const std::size_t letters = lettersAt(line, mark.end);
  for (std::size_t at = mark.end; at < end; ++at) {
    const bool apart = (letters > 0 && at == mark.end + letters) || endsClause(line[at - 1]);
    if (apart && headingAt(line, at)) {
      explanation = Text(line.substr(at));
      end = at;
      break;
    }
  }
  Text written;
  for (std::size_t i = mark.begin; i < mark.wordsEnd; ++i) {
    if (!mark.chinese || !isSpace(line[i])) written += line[i];
  }
  Text rest(line.substr(mark.wordsEnd, end - mark.wordsEnd));
  while (!rest.empty() && isSpace(rest.back())) rest.pop_back();
  bare = trimmed(line.substr(mark.end, end - mark.end)).empty();
  if (bare) rest = trimmed(rest);
  return written + rest;
}

// ---------------------------------------------------------------------------
// The scan for the options

using Run = std::vector<std::size_t>;  // the marker lines; entry k opens letter k

inline std::optional<Run> findOptions(const Lines& lines, std::size_t firstScanned,
                                      const std::vector<std::optional<Opening>>& openings) {
  std::vector<Run> runs(kForms);
  std::vector<Run> candidates;
  std::size_t badgeText = kNone;  // the line the badge form takes as a badge's text
  for (std::size_t i = firstScanned; i < lines.size(); ++i) {
    const bool seenRun = !candidates.empty() ||
                         std::any_of(runs.begin(), runs.end(), [](const Run& r) { return !r.empty(); });
    // A line that opens a letter in any form is a marker, or text where its
    // letter does not continue a run; never a panel line.
    const bool panel = !openings[i] && isPanelLine(lines[i]);
    for (std::size_t form = 0; form < kForms; ++form) {
      Run& run = runs[form];
      if (form == kBadgeForm && i == badgeText) continue;
      const std::optional<Opening>& opening = openings[i];
      if (opening && opening->form == form) {
        if (opening->letter == 0) {
          if (run.size() >= 2) candidates.push_back(run);
          run = {i};
          if (form == kBadgeForm) badgeText = i + 1;
        } else if (!run.empty() && opening->letter == run.size()) {
          run.push_back(i);
          if (form == kBadgeForm) badgeText = i + 1;
        }
        continue;
      }
      if (panel && !run.empty()) {
        candidates.push_back(run);
        run.clear();
      }
    }
    // A badge's text is that option's text whatever it holds: it ends nothing.
    if (isExplanationStart(lines[i]) && seenRun && i != badgeText) break;
  }
  for (Run& run : runs) {
    if (!run.empty()) candidates.push_back(run);
  }
  std::optional<Run> best;
  for (const Run& run : candidates) {
    if (run.size() < 2) continue;
    if (!best || run.size() > best->size() || (run.size() == best->size() && run[0] < (*best)[0])) {
      best = run;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------
// The parts

struct Question {
  Lines stem;
  std::vector<Lines> options;
  std::optional<Text> answer;
  Lines explanation;
  std::vector<Lines> keyPoints;
  Lines kept;
};

// The lines from `from` on, after the last option's text: answer,
// explanation, key points, attempt and app lines, and the lines kept as they
// stand.
inline void readTail(const Lines& lines, std::size_t from, Question& q) {
  const auto named = [&](std::size_t j) { return isPanelLine(lines[j]) || isAppLine(lines[j]); };
  bool inExplanation = false;
  bool answeredOutside = false;
  // An answer taken inside the explanation, which one outside it replaces.
  std::optional<std::size_t> insideAt;
  Text insideLine;
  bool insideCut = false;
  for (std::size_t j = from; j < lines.size(); ++j) {
    const Text& line = lines[j];
    if (isKeyPoint(line)) {
      inExplanation = false;
      Lines point = {line};
      while (j + 1 < lines.size() && !named(j + 1)) point.push_back(lines[++j]);
      q.keyPoints.push_back(point);
      continue;
    }
    // The explanation may quote the answer ("解析：正确答案是A…"): its start wins.
    if (!inExplanation && isExplanationStart(line)) {
      inExplanation = true;
      if (!isExplanationHeading(line)) q.explanation.push_back(line);
      continue;
    }
    const bool answerLine = isAnswerLine(line, inExplanation);
    if (answerLine && (inExplanation ? !q.answer : !answeredOutside)) {
      if (!inExplanation && insideAt) {
        if (insideCut) {
          q.explanation[*insideAt] = insideLine;
        } else {
          q.explanation.insert(q.explanation.begin() + static_cast<std::ptrdiff_t>(*insideAt),
                               insideLine);
        }
        insideAt.reset();
      }
      Text explanation;
      bool bare = false;
      Text written = answerText(line, *answerMarkOfLine(line), explanation, bare);
      if (bare && explanation.empty() && j + 1 < lines.size() && !named(j + 1)) {
        written += joiner(written, lines[j + 1]);
        written += lines[j + 1];
        ++j;
      }
      q.answer = written;
      answeredOutside = !inExplanation;
      if (inExplanation) {
        insideAt = q.explanation.size();
        insideLine = line;
        insideCut = !explanation.empty();
      }
      if (!explanation.empty()) {
        inExplanation = true;
        q.explanation.push_back(explanation);
      }
      continue;
    }
    if (!answerLine && isAttemptLine(line)) {
      if (isResultLine(line) && j + 1 < lines.size() && isResultVerdict(lines[j + 1])) ++j;
      continue;
    }
    // A statistic of the review panel ends the explanation.
    if (isStatisticLine(line)) inExplanation = false;
    if (isAppLine(line)) continue;
    (inExplanation ? q.explanation : q.kept).push_back(line);
  }
}

// The question's parts, when its lines hold a run of options.
inline std::optional<Question> readQuestion(View input) {
  Lines lines;
  std::size_t firstAfterBar = 0;
  const std::size_t bar = input.find(U'|');
  if (bar == View::npos) {
    lines = linesOf(input);
  } else {
    lines = linesOf(input.substr(0, bar));
    firstAfterBar = lines.size();
    for (Text& line : linesOf(input.substr(bar + 1))) lines.push_back(line);
  }
  std::size_t stemStart = 0;
  while (stemStart < lines.size() && isAppLine(lines[stemStart])) ++stemStart;
  if (stemStart == lines.size()) return std::nullopt;

  std::vector<std::optional<Opening>> openings;
  for (const Text& line : lines) openings.push_back(openingOf(line));
  const std::optional<Run> run =
      findOptions(lines, std::max(stemStart + 1, firstAfterBar), openings);
  if (!run) return std::nullopt;

  Question q;
  for (std::size_t i = stemStart; i < (*run)[0]; ++i) {
    if (isAppLine(lines[i])) continue;
    q.stem.push_back(i == stemStart ? withoutTypeWord(lines[i]) : lines[i]);
  }
  const bool badges = openings[(*run)[0]]->form == kBadgeForm;
  const auto endsOption = [&](std::size_t j) { return !openings[j] && isPanelLine(lines[j]); };
  std::size_t tail = lines.size();
  for (std::size_t k = 0; k < run->size() && tail == lines.size(); ++k) {
    const std::size_t marker = (*run)[k];
    const std::size_t next = k + 1 < run->size() ? (*run)[k + 1] : lines.size();
    Lines option;
    if (!openings[marker]->text.empty()) option.push_back(openings[marker]->text);
    std::size_t j = marker + 1;
    if (badges && j < next) option.push_back(lines[j++]);
    bool endedAtAppLine = false;
    for (; j < next; ++j) {
      if (endedAtAppLine) {
        if (!isAppLine(lines[j])) q.kept.push_back(lines[j]);
        continue;
      }
      if (endsOption(j) || (isAppLine(lines[j]) && next == lines.size())) {
        tail = j;
        break;
      }
      if (isAppLine(lines[j])) {
        endedAtAppLine = true;
        continue;
      }
      option.push_back(lines[j]);
    }
    q.options.push_back(option);
  }
  readTail(lines, tail, q);
  return q;
}

// ---------------------------------------------------------------------------
// Shared by both paths

struct Working {
  Text stem;
  Text options;
};

// A shield exists unless the texts of the conversion hold all of U+FDD0 to
// U+FDEF.
inline bool shieldExists(std::u16string_view input, const ConversionSettings& settings) {
  for (char16_t unit = 0xFDD0; unit <= 0xFDEF; ++unit) {
    bool held = input.find(unit) != std::u16string_view::npos ||
                settings.separatorText.find(unit) != std::u16string::npos;
    for (const SubstitutionRow& row : settings.rows) {
      held = held || row.findText.find(unit) != std::u16string::npos ||
             row.replaceText.find(unit) != std::u16string::npos;
    }
    if (!held) return true;
  }
  return false;
}

inline Text shieldAbbreviations(Text text, bool shield) {
  if (!shield) return text;
  for (const View period : {U"Ms.", U"Mrs.", U"Miss.", U"Mr.", U"No.", U"Dr."}) {
    Text shielded(period.substr(0, period.size() - 1));
    shielded += kShield;
    text = replaceAll(text, period, shielded);
  }
  return text;
}

inline Text restoreAbbreviations(View text) { return replaceAll(text, Text(1, kShield), U"."); }

inline Text expandFindText(View findText) {
  return replaceAll(findText, U"回车", kCrLf);
}

inline constexpr View kLabels[] = {U"A、", U"B、", U"C、", U"D、", U"E、", U"F、", U"G、", U"H、"};

// ---------------------------------------------------------------------------
// Writing a recognised question

// The two sides the rows act on: the stem is one piece; the options side is
// each option, then the answer, then the explanation.
struct Sides {
  std::vector<Text> stem;
  std::vector<Text> options;
};

inline bool probe(const std::vector<Text>& side, View find) {
  return findFirst(joinedBy(Lines(side.begin(), side.end()), kCrLf), find) > 0;
}

inline void rewrite(std::vector<Text>& side, View find, View replacement, bool atLineStarts) {
  for (Text& piece : side) {
    piece = atLineStarts ? replaceAllAtLineStarts(piece, find, replacement)
                         : replaceAll(piece, find, replacement);
  }
}

// An option made of circled numbers alone ("①②", "② ④", separators anywhere) numbers the stem's
// statements, so the blank rules leave them.
inline bool isCircledNumbersOnly(const Lines& option) {
  const Text text = joinedBy(option, U"");
  if (text.empty()) return false;
  const auto circled = [](char32_t c) { return c >= 0x2460 && c <= 0x2473; };
  if (std::none_of(text.begin(), text.end(), circled)) return false;
  for (const char32_t c : text) {
    if (!circled(c) && !isSpace(c) && c != U'、' && c != U'，' && c != U',') return false;
  }
  return true;
}

inline void applyRowsToSides(Sides& s, const ConversionSettings& settings, bool blanksApply) {
  const auto find = [&](std::size_t n) { return expandFindText(widen(settings.rows[n - 1].findText)); };
  const auto replacement = [&](std::size_t n) { return widen(settings.rows[n - 1].replaceText); };
  for (const std::size_t n : {1, 2, 3, 4}) {
    if (probe(s.options, find(n))) rewrite(s.options, find(n), replacement(n), true);
  }
  if (probe(s.stem, find(5)) || probe(s.options, find(5))) {
    rewrite(s.options, find(5), replacement(5), false);
    rewrite(s.stem, find(5), replacement(5), false);
  }
  if (probe(s.options, find(6))) {
    rewrite(s.options, find(6), replacement(6), false);
    rewrite(s.stem, find(6), replacement(6), false);
  }
  if (blanksApply) {
    if (probe(s.stem, find(7))) rewrite(s.stem, find(7), replacement(7), false);
    if (findFirst(widen(settings.rows[6].findText), U"①") > 0) {
      for (const View circled : {U"②", U"③", U"④"}) rewrite(s.stem, circled, replacement(7), false);
    }
  }
  if (probe(s.options, find(8))) rewrite(s.options, find(8), replacement(8), false);
}

inline Text writeQuestion(const Question& q, const ConversionSettings& settings, bool shield) {
  Sides s;
  s.stem.push_back(shieldAbbreviations(joinedBy(q.stem, kCrLf), shield));
  for (const Lines& option : q.options) {
    s.options.push_back(shieldAbbreviations(joinedBy(option, kCrLf), shield));
  }
  if (q.answer) s.options.push_back(shieldAbbreviations(*q.answer, shield));
  if (!q.explanation.empty()) {
    s.options.push_back(shieldAbbreviations(joinedBy(q.explanation, kCrLf), shield));
  }
  for (const Lines& point : q.keyPoints) {
    s.options.push_back(shieldAbbreviations(joinedBy(point, kCrLf), shield));
  }
  const bool blanksApply = std::none_of(q.options.begin(), q.options.end(), isCircledNumbersOnly);
  applyRowsToSides(s, settings, blanksApply);
  const auto linesBack = [](View piece) { return linesOf(restoreAbbreviations(piece)); };

  Lines out;
  const Lines stem = linesBack(s.stem[0]);
  if (!stem.empty()) out.push_back(settings.flattenStem ? joinedByRule(stem) : joinedBy(stem, kCrLf));
  for (std::size_t k = 0; k < q.options.size(); ++k) {
    Text line = settings.labelOptions ? Text(kLabels[k]) : Text();
    out.push_back(line + joinedByRule(linesBack(s.options[k])));
  }
  std::size_t piece = q.options.size();
  Text answer;
  if (q.answer) answer = joinedByRule(linesBack(s.options[piece++]));
  if (settings.labelOptions && !answer.empty()) {
    for (std::size_t k = q.options.size(); k < 4; ++k) out.push_back(Text(kLabels[k]) + U"无");
  }
  if (!answer.empty()) out.push_back(answer);
  if (!q.explanation.empty()) {
    const Text explanation = joinedByRule(linesBack(s.options[piece++]));
    if (!explanation.empty()) out.push_back(explanation);
  }
  for (std::size_t k = 0; k < q.keyPoints.size(); ++k) {
    const Text point = joinedByRule(linesBack(s.options[piece++]));
    if (!point.empty()) out.push_back(point);
  }
  for (const Text& line : q.kept) out.push_back(line);
  return joinedBy(out, kCrLf);
}

// ---------------------------------------------------------------------------
// The conversion of a text without recognised options

// LF becomes CRLF, then every CR (those just made too) becomes CRLF.
inline Text normaliseLineBreaks(View input) {
  return replaceAll(replaceAll(input, kLf, kCrLf), kCr, kCrLf);
}

// A label counts only where it opens a line.
inline Text stripOptionLabels(Text text) {
  for (const View label : {U"A、", U"B、", U"C、", U"D、"}) {
    text = replaceAllAtLineStarts(text, label, U"");
  }
  return text;
}

inline bool hasStemEnd(View text, View separator) {
  return findFirst(text, U"。") > 0 || findFirst(text, U".") > 0 || findFirst(text, U"|") > 0 ||
         (!separator.empty() && findFirst(text, separator) > 0);
}

inline Text applySeparator(Text text, View separator) {
  if (findFirst(text, U"|") == 0 && findFirst(text, separator) > 0) {
    text = replaceAll(text, separator, U"|");
  }
  return text;
}

// At the first "|"; without one, at the first "。" or "."; then on to the end
// of that line, so the stem keeps its mark and the rest of the mark's line.
inline Working splitStem(View text) {
  std::size_t end = findFirst(text, U"|");
  if (end == 0) {
    const std::size_t fullStop = findFirst(text, U"。");
    const std::size_t period = findFirst(text, U".");
    end = fullStop == 0 ? period : (period == 0 ? fullStop : std::min(fullStop, period));
  }
  if (end > 0) {
    while (end < text.size() && text[end] != U'\r' && text[end] != U'\n') ++end;
  }
  return {Text(text.substr(0, end)), Text(text.substr(end))};
}

// Rows 1 to 8 as the row plan has them, then the stem's flattening.
inline Working applySubstitutionRows(Working w, const ConversionSettings& settings) {
  const auto row = [&](std::size_t n) {
    return std::pair{expandFindText(widen(settings.rows[n - 1].findText)),
                     widen(settings.rows[n - 1].replaceText)};
  };
  // The option letters count only where they open a line.
  for (const std::size_t n : {1, 2, 3, 4}) {
    const auto [find, replacement] = row(n);
    if (findFirst(w.options, find) > 0) {
      w.options = replaceAllAtLineStarts(w.options, find, replacement);
    }
  }
  {
    const auto [find, replacement] = row(5);
    if (findFirst(w.stem, find) > 0 || findFirst(w.options, find) > 0) {
      w.options = replaceAll(w.options, find, replacement);
      w.stem = replaceAll(w.stem, find, replacement);
    }
  }
  {
    const auto [find, replacement] = row(6);
    if (findFirst(w.options, find) > 0) {
      w.options = replaceAll(w.options, find, replacement);
      w.stem = replaceAll(w.stem, find, replacement);
    }
  }
  {
    const auto [find, replacement] = row(7);
    if (findFirst(w.stem, find) > 0) w.stem = replaceAll(w.stem, find, replacement);
    if (findFirst(widen(settings.rows[6].findText), U"①") > 0) {
      for (const View circled : {U"②", U"③", U"④"}) {
        w.stem = replaceAll(w.stem, circled, replacement);
      }
    }
  }
  {
    const auto [find, replacement] = row(8);
    if (findFirst(w.options, find) > 0) w.options = replaceAll(w.options, find, replacement);
  }
  if (settings.flattenStem) w.stem = joinedByRule(linesOf(w.stem));
  return w;
}

inline Text collapseLineBreaks(Text text) {
  text = replaceAll(text, kLf, U"□");
  text = replaceAll(text, kCr, U"□");
  text = replaceAll(text, U"□□□□", U"□");
  text = replaceAll(text, U"□□□", U"□");
  text = replaceAll(text, U"□□", U"□");
  text = replaceAll(text, U"□□", U"□");
  return replaceAll(text, U"□", kCrLf);
}

inline Text labelOptions(Text options, bool withLabels) {
  if (findFirst(options, kCrLf) == 0) return options;
  const std::vector<Text> pieces = splitAll(collapseLineBreaks(options), kCrLf);
  Text labelled;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    if (pieces[i].empty()) continue;
    labelled += kCrLf;
    if (withLabels && i <= 4) labelled += kLabels[i - 1];
    labelled += pieces[i];
  }
  if (!withLabels) return labelled;

  const Text probe = replaceAll(replaceAll(labelled, kLf, U""), kCr, U"");
  const auto holds = [&](View s) { return findFirst(probe, s) > 0; };
  const Text fillCd = U"C、无\r\nD、无\r\n正确答案";
  const Text fillD = U"D、无\r\n正确答案";
  if (holds(U"A、正确答案")) labelled = replaceAll(labelled, U"A、正确答案", U"正确答案");
  if (holds(U"B、正确答案")) labelled = replaceAll(labelled, U"B、正确答案", U"正确答案");
  if (holds(U"C、正确答案")) labelled = replaceAll(labelled, U"C、正确答案", fillCd);
  if (holds(U"D、正确答案")) labelled = replaceAll(labelled, U"D、正确答案", fillD);
  if (holds(U"A、") && holds(U"B、") && !holds(U"C、") && !holds(U"D、")) {
    labelled = replaceAll(labelled, U"正确答案", fillCd);
  }
  return labelled;
}

inline Text repairAssembledText(Text text) {
  text = replaceAll(text, U"C、正确答案", U"C、无\r\nD、无\r\n正确答案");
  return replaceAll(text, U"D、正确答案", U"D、无\r\n正确答案");
}

inline std::optional<Text> convertUnread(Text source, const ConversionSettings& settings,
                                         bool shield) {
  Text text = stripOptionLabels(shieldAbbreviations(std::move(source), shield));
  const Text separator = widen(settings.separatorText);
  if (!hasStemEnd(text, separator)) return std::nullopt;
  text = applySeparator(std::move(text), separator);
  Working w = applySubstitutionRows(splitStem(text), settings);
  w.options = labelOptions(std::move(w.options), settings.labelOptions);
  w.stem = restoreAbbreviations(w.stem);
  w.options = restoreAbbreviations(w.options);
  Text assembled = w.stem + Text(kCrLf) + w.options;
  assembled = replaceAll(assembled, U"\r\n\r\n", kCrLf);
  assembled = replaceAll(assembled, U"|", separator);
  return repairAssembledText(std::move(assembled));
}

// ---------------------------------------------------------------------------

inline ConversionResult convertChoiceQuestion(std::u16string_view input,
                                              const ConversionSettings& settings) {
  const Text source = normaliseLineBreaks(widen(input));
  ConversionResult result;
  result.sourceText = narrow(source);
  const bool shield = shieldExists(input, settings);
  if (const std::optional<Question> q = readQuestion(widen(input))) {
    result.outcome = ConversionOutcome::Converted;
    result.outputText = narrow(writeQuestion(*q, settings, shield));
    return result;
  }
  if (const std::optional<Text> converted = convertUnread(source, settings, shield)) {
    result.outcome = ConversionOutcome::Converted;
    result.outputText = narrow(*converted);
  }
  return result;
}

}  // namespace quiztidy::fuzz::reference
