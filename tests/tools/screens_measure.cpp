// Measures the conversion on a folder of whole-screenshot texts, each
// NAME.txt beside the result a student wants, NAME.expected.txt: how many come
// out right, how many wrong with a finding that says to check, and how many
// wrong under success, which must be none. With a second argument, each text
// that does not come out right is shown beside what was wanted.
//
//   screens_measure FOLDER [--show]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include "engine/conversion.h"
#include "tests/tools/utf8_text.h"
using namespace quiztidy;
using quiztidy::tools::narrow;
using quiztidy::tools::widen;
static std::string slurp(const std::filesystem::path& p) { std::ifstream f(p, std::ios::binary); std::stringstream ss; ss << f.rdbuf(); return ss.str(); }
int main(int argc, char** argv) {
  int right = 0, flagged = 0, wrong = 0; bool verbose = argc > 2;
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(argv[1])) { auto p = e.path(); if (p.extension() == ".txt" && p.stem().extension() != ".expected") files.push_back(p); }
  std::sort(files.begin(), files.end());
  for (auto& p : files) {
    auto exp = p; exp.replace_extension(".expected.txt");
    if (!std::filesystem::exists(exp)) continue;
    const std::u16string in = widen(slurp(p)), want = widen(slurp(exp));
    auto r = convertChoiceQuestion(in, ConversionSettings{});
    size_t nf = 0; for (auto& q : r.findings) nf += q.size();
    const char* v = r.outputText == want ? (nf ? "RIGHT+FLAG" : "RIGHT") : (nf ? "FLAGGED" : "WRONG");
    if (r.outputText == want) ++right; else if (nf) ++flagged; else ++wrong;
    if (verbose && r.outputText != want) { std::cout << "### " << p.stem().string() << " " << v << "\n--- got\n" << narrow(r.outputText) << "\n--- want\n" << narrow(want) << "\n"; }
    else std::cout << p.stem().string() << " " << v << "\n";
  }
  std::cout << "right " << right << " flagged " << flagged << " wrong-under-success " << wrong << "\n";
}
