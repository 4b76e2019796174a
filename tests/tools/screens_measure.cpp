// Measures the conversion on a folder of whole-screenshot texts, each
// NAME.txt beside the result a student wants, NAME.expected.txt: how many come
// out right, how many differ with a finding that says to check, how many stop
// with a message (nothing is given as a result), and how many are wrong under
// success, which must be none. With a second argument, each text that does
// not come out right is shown beside what was wanted.
//
//   screens_measure FOLDER [--show]
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/conversion.h"
#include "tests/tools/utf8_text.h"

namespace {

using quiztidy::ConversionOutcome;
using quiztidy::ConversionResult;
using quiztidy::tools::narrow;
using quiztidy::tools::widen;

std::string slurp(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The texts of `folder` that have a wanted result beside them, in name order.
std::vector<std::filesystem::path> textsOf(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> texts;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() != ".txt" || path.stem().extension() == ".expected") continue;
    std::filesystem::path wanted = path;
    if (std::filesystem::exists(wanted.replace_extension(".expected.txt"))) texts.push_back(path);
  }
  std::ranges::sort(texts);
  return texts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: screens_measure FOLDER [--show]\n";
    return 2;
  }
  const bool show = argc > 2;
  int right = 0, flagged = 0, stopped = 0, wrong = 0;
  for (const std::filesystem::path& path : textsOf(argv[1])) {
    std::filesystem::path wantedPath = path;
    const std::u16string wanted = widen(slurp(wantedPath.replace_extension(".expected.txt")));
    const ConversionResult result = quiztidy::convertChoiceQuestion(widen(slurp(path)), {});
    std::size_t findings = 0;
    for (const auto& question : result.findings) findings += question.size();
    const char* verdict = "WRONG";
    if (result.outcome != ConversionOutcome::Converted) {
      verdict = "STOPPED";
      ++stopped;
    } else if (result.outputText == wanted) {
      verdict = findings > 0 ? "RIGHT+FLAG" : "RIGHT";
      ++right;
    } else if (findings > 0) {
      verdict = "FLAGGED";
      ++flagged;
    } else {
      ++wrong;
    }
    std::cout << (show && result.outputText != wanted ? "### " : "") << path.stem().string() << " "
              << verdict << "\n";
    if (show && result.outputText != wanted) {
      std::cout << "--- got\n" << narrow(result.outputText) << "\n--- want\n" << narrow(wanted) << "\n";
    }
  }
  std::cout << "right " << right << " flagged " << flagged << " stopped " << stopped
            << " wrong-under-success " << wrong << "\n";
}
