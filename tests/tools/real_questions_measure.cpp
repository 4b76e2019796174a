// Measures the reading on real exam questions, read from a folder of CSV files
// (columns: index, Question, A, B, C, D, Answer) where they lie: nothing of
// them is kept. Each question is laid out as a phone shows it, wrapped at 18
// to 22 ideographs a line, with inline labels, with badges, with the app's
// lines around it, and as an unknown app whose lines only the shapes know (a
// status bar of unknown signs, a bar of items, a numbered stem, labels of a
// letter and spaces two a row, the answer's next column); each result must be
// the one its unwrapped text gives (spaces aside), with no finding that text
// does not have, but for the unknown app, whose lines the shapes drop and say.
// Beside that, every real line is asked for its role where it stands, and
// also in an explanation (real stems and options are what explanations are
// made of), and each family that claims real lines is counted with the
// questions it claims them in, each shape by its own name.
//
//   real_questions_measure FOLDER [--show N]
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/conversion.h"
#include "engine/line_record.h"
#include "engine/line_roles.h"
#include "engine/units.h"
#include "tests/tools/utf8_text.h"

using quiztidy::tools::narrow;
using quiztidy::tools::widen;

namespace {

using quiztidy::ConversionResult;
using quiztidy::ConversionSettings;
using quiztidy::Finding;

struct Question {
  std::u16string stem;
  std::vector<std::u16string> options;
  std::u16string answer;
};

// The rows of a CSV text, its quoted fields with their doubled quotes and line breaks.
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(std::move(field));
      field.clear();
    } else if (c == '\n') {
      rows.back().push_back(std::move(field));
      field.clear();
      rows.emplace_back();
    } else if (c != '\r') {
      field += c;
    }
  }
  if (!field.empty() || !rows.back().empty()) rows.back().push_back(field);
  return rows;
}

bool isWide(char16_t unit) { return unit >= 0x2E80 && !(unit >= 0xD800 && unit < 0xE000); }

// A text wrapped as a phone wraps it: at `halves` halves a line, beside a
// wide unit or at a space, never inside a run of narrow ones ("14°C").
std::vector<std::u16string> wrapped(std::u16string_view text, std::size_t halves) {
  std::vector<std::u16string> lines(1);
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool narrow = !isWide(unit) && unit != u' ';
    const bool inWord = narrow && i > 0 && !isWide(text[i - 1]) && text[i - 1] != u' ';
    if (width >= halves && !inWord && !lines.back().empty() && unit != u' ') {
      lines.emplace_back();
      width = 0;
    }
    if (unit == u' ' && lines.back().empty()) continue;
    lines.back().push_back(unit);
    width += isWide(unit) ? 2 : 1;
  }
  for (std::u16string& line : lines) {
    while (!line.empty() && line.back() == u' ') line.pop_back();
  }
  std::erase_if(lines, [](const std::u16string& line) { return line.empty(); });
  return lines;
}

std::u16string letter(std::size_t k) { return std::u16string(1, static_cast<char16_t>(u'A' + k)); }

enum class Layout { Unwrapped, Inline, Badges, Screen, UnknownApp };

const std::u16string kUnknownAppNumber = u"12．";

// The option lines of the unknown app: a letter and two spaces before each
// text, two options a row where both fit the width, apart by a wide gap.
void addSpacedOptions(const Question& q, std::size_t halves, std::vector<std::u16string>& lines,
                      const std::function<void(const std::u16string&, quiztidy::Place)>& add) {
  for (std::size_t k = 0; k < q.options.size(); ++k) {
    const std::u16string label = letter(k) + u"  ";
    const bool pair = k + 1 < q.options.size() && k % 2 == 0 &&
                      2 * (q.options[k].size() + q.options[k + 1].size()) + 12 <= halves;
    if (pair) {
      lines.push_back(label + q.options[k] + u"        " + letter(k + 1) + u"  " + q.options[k + 1]);
      ++k;
      continue;
    }
    const std::vector<std::u16string> option = wrapped(q.options[k], halves);
    lines.push_back(label + (option.empty() ? u"" : option[0]));
    for (std::size_t i = 1; i < option.size(); ++i) add(option[i], quiztidy::Place::Options);
  }
}

// The question as a clipboard holds it in `layout`, its lines and their places.
std::u16string laidOut(const Question& q, Layout layout, std::size_t halves,
                       std::vector<std::pair<std::u16string, quiztidy::Place>>* real) {
  std::vector<std::u16string> lines;
  const auto add = [&](const std::u16string& line, quiztidy::Place place) {
    lines.push_back(line);
    if (real != nullptr) real->push_back({line, place});
  };
  const bool wrap = layout != Layout::Unwrapped;
  const bool unknownApp = layout == Layout::UnknownApp;
  if (layout == Layout::Screen) {
    for (const char16_t* line : {u"9:41", u"4G 85%", u"‹ 返回 顺序练习", u"单选题", u"3/50"}) lines.push_back(line);
  }
  if (unknownApp) {
    for (const char16_t* line : {u"16:42 ⏰ ⊕ 🔕      ⁵ᴳ ▮▮▮ ⬚ 83", u"考点精练 · 第三章      ⏱ 01:47      ⋯"}) {
      lines.push_back(line);
    }
  }
  const std::vector<std::u16string> stem =
      wrap ? wrapped((unknownApp ? kUnknownAppNumber : std::u16string()) + q.stem, halves) : std::vector<std::u16string>{q.stem};
  for (std::size_t i = 0; i < stem.size(); ++i) {
    add(stem[i], i == 0 ? quiztidy::Place::AboveStem : quiztidy::Place::Stem);
  }
  if (unknownApp) {
    addSpacedOptions(q, halves, lines, add);
    lines.push_back(u"正确答案：" + q.answer + u"      难度 ★★☆    作答 3,412 人");
    lines.push_back(u"最佳解析    官方解析");
    std::u16string text;
    for (const std::u16string& line : lines) text += line + u"\n";
    return text;
  }
  for (std::size_t k = 0; k < q.options.size(); ++k) {
    const std::vector<std::u16string> option =
        wrap ? wrapped(q.options[k], halves) : std::vector<std::u16string>{q.options[k]};
    if (layout == Layout::Inline || layout == Layout::Unwrapped) {
      lines.push_back(letter(k) + u"．" + (option.empty() ? u"" : option[0]));
      for (std::size_t i = 1; i < option.size(); ++i) add(option[i], quiztidy::Place::Options);
    } else {
      lines.push_back(letter(k));
      for (const std::u16string& line : option) add(line, quiztidy::Place::Options);
    }
  }
  if (layout == Layout::Screen) {
    lines.push_back(u"答题结果");
    lines.push_back(u"未作答");
  }
  lines.push_back(u"正确答案：" + q.answer);
  if (layout == Layout::Screen) lines.push_back(u"上一题 下一题");
  std::u16string text;
  for (const std::u16string& line : lines) text += line + u"\n";
  return text;
}

// The result without its spaces: a phone's wrap loses the spaces of a real
// text beside a number ("1972 年"), which no reading can bring back.
std::u16string withoutSpaces(std::u16string_view text) {
  std::u16string out;
  for (const char16_t unit : text) {
    if (unit != u' ') out.push_back(unit);
  }
  return out;
}

std::size_t findingCount(const ConversionResult& r) {
  std::size_t n = 0;
  for (const std::vector<Finding>& q : r.findings) n += q.size();
  return n;
}

bool sameFindings(const ConversionResult& a, const ConversionResult& b) {
  if (a.findings.size() != b.findings.size()) return false;
  for (std::size_t q = 0; q < a.findings.size(); ++q) {
    if (a.findings[q].size() != b.findings[q].size()) return false;
    for (std::size_t f = 0; f < a.findings[q].size(); ++f) {
      if (a.findings[q][f].kind != b.findings[q][f].kind) return false;
    }
  }
  return true;
}

// The family that gives `line` its role: each family by shape by its own name.
std::string familyName(const quiztidy::LineRecord& line, quiztidy::Role role) {
  using quiztidy::Role;
  switch (role) {
    case Role::Statistic: return line.screen.statistic ? "Statistic" : "statistic by shape";
    case Role::PageLine: return "page line (footer or watermark)";
    case Role::StatusBarByShape: return "status bar by shape";
    case Role::ButtonsByShape: return "button row by shape";
    case Role::ScreenByShape:
      if (line.screen.noticeByShape) return "note by its icon";
      if (line.screen.topRowByShape) return "bar of items by shape";
      if (line.top().pageTitleShape) return "page title by shape";
      return "breadcrumb by shape";
    default: break;
  }
  constexpr const char* kNames[] = {"Text", "Marker", "Explanation", "ExplanationHeading", "KeyPoint", "Answer",
                                    "ResultHeading", "Attempt", "StatusBar", "Buttons", "Statistic", "Figures",
                                    "Screen"};
  const auto index = static_cast<std::size_t>(role);
  return index < std::size(kNames) ? kNames[index] : "another role";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: real_questions_measure FOLDER [--show N]\n";
    return 2;
  }
  const std::size_t show = argc > 3 ? std::stoul(argv[3]) : 0;
  std::vector<Question> questions;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    if (entry.path().extension() == ".csv") files.push_back(entry.path());
  }
  std::ranges::sort(files);
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const auto rows = csvRows(ss.str());
    for (std::size_t r = 1; r < rows.size(); ++r) {
      if (rows[r].size() < 7) continue;
      Question q{widen(rows[r][1]), {}, widen(rows[r][6])};
      for (std::size_t k = 2; k < 6; ++k) q.options.push_back(widen(rows[r][k]));
      questions.push_back(std::move(q));
    }
  }
  const ConversionSettings settings;
  std::map<std::string, std::size_t> claims;  // family -> questions whose real lines it claims
  std::size_t results = 0, same = 0, moreFindings = 0, different = 0, silent = 0, shown = 0;
  std::size_t unknownAppRight = 0, unknownAppStopped = 0, unknownAppSilent = 0;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const Question& q = questions[i];
    const ConversionResult reference = convertChoiceQuestion(laidOut(q, Layout::Unwrapped, 40, nullptr), settings);
    Question numbered = q;  // the unknown app numbers its stems
    numbered.stem = kUnknownAppNumber + q.stem;
    const ConversionResult numberedReference =
        convertChoiceQuestion(laidOut(numbered, Layout::Unwrapped, 40, nullptr), settings);
    std::map<std::string, bool> claimedHere;
    for (const Layout layout : {Layout::Inline, Layout::Badges, Layout::Screen, Layout::UnknownApp}) {
      const std::size_t halves = 36 + 2 * (i % 5);  // 18 to 22 ideographs
      std::vector<std::pair<std::u16string, quiztidy::Place>> real;
      const std::u16string text = laidOut(q, layout, halves, &real);
      for (const auto& [line, place] : real) {
        const std::u16string_view trimmed = quiztidy::trimSpaces(line);
        if (trimmed.empty()) continue;
        const quiztidy::LineRecord record = quiztidy::recordOf(trimmed);
        // Where it stands, and as a line of an explanation.
        for (const auto& [at, context] :
             {std::pair{place, quiztidy::PlaceContext{}},
              std::pair{quiztidy::Place::Panel, quiztidy::PlaceContext{.explaining = true}}}) {
          const quiztidy::Role role = quiztidy::roleAt(record, at, context);
          // Figures among the options are the option's text unless more of the
          // screen follows them, and a marker's line is the reading's to take;
          // in an explanation, the panel's own words are the reading's.
          const bool reading = role == quiztidy::Role::Text || role == quiztidy::Role::Marker ||
                               role == quiztidy::Role::Figures ||
                               (at == quiztidy::Place::Panel && quiztidy::isPanelRole(role));
          if (!reading) claimedHere[familyName(record, role)] = true;
        }
      }
      const ConversionResult result = convertChoiceQuestion(text, settings);
      if (layout == Layout::UnknownApp) {
        // The shapes drop the app's lines and say so: right is the reference's text.
        const bool right = withoutSpaces(result.outputText) == withoutSpaces(numberedReference.outputText);
        unknownAppRight += right ? 1 : 0;
        const bool stopped = result.outcome != quiztidy::ConversionOutcome::Converted;
        unknownAppStopped += stopped ? 1 : 0;
        const bool silent = !right && !stopped && findingCount(result) == 0;
        unknownAppSilent += silent ? 1 : 0;
        if (silent && shown++ < show) {
          std::cout << "=== question " << i << "\n" << narrow(text) << "--- got\n" << narrow(result.outputText)
                    << "\n--- unwrapped\n" << narrow(reference.outputText) << "\n";
        }
        continue;
      }
      ++results;
      if (withoutSpaces(result.outputText) != withoutSpaces(reference.outputText)) {
        ++different;
        if (findingCount(result) == 0) ++silent;
        if (shown++ < show) {
          std::cout << "=== question " << i << "\n" << narrow(text) << "--- got\n" << narrow(result.outputText)
                    << "\n--- unwrapped\n" << narrow(reference.outputText) << "\n";
        }
      } else if (!sameFindings(result, reference) && findingCount(result) > findingCount(reference)) {
        ++moreFindings;
      } else {
        ++same;
      }
    }
    for (const auto& [family, claimed] : claimedHere) claims[family] += claimed ? 1 : 0;
  }
  std::cout << questions.size() << " questions, " << results << " layouts: " << same
            << " as the unwrapped text gives, " << moreFindings << " the same with a finding more, "
            << different << " different (" << silent << " of them without a finding)\n";
  std::cout << "as an unknown app only the shapes know: " << unknownAppRight << " of " << questions.size()
            << " as the unwrapped text gives, " << unknownAppStopped << " stopped with a message, "
            << unknownAppSilent << " different without a finding\n";
  for (const auto& [family, count] : claims) {
    std::cout << "  " << family << " claims real lines of " << count << " questions\n";
  }
}
