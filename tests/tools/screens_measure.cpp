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
using namespace quiztidy;
static std::u16string widen(const std::string& s) {
  std::u16string out; for (size_t i = 0; i < s.size();) { unsigned c = (unsigned char)s[i]; unsigned cp; int n;
    if (c < 0x80) { cp = c; n = 1; } else if (c < 0xE0) { cp = c & 0x1F; n = 2; } else if (c < 0xF0) { cp = c & 0x0F; n = 3; } else { cp = c & 0x07; n = 4; }
    for (int k = 1; k < n; ++k) cp = (cp << 6) | ((unsigned char)s[i + k] & 0x3F);
    i += n; if (cp >= 0x10000) { cp -= 0x10000; out.push_back(char16_t(0xD800 + (cp >> 10))); out.push_back(char16_t(0xDC00 + (cp & 0x3FF))); } else out.push_back(char16_t(cp)); }
  return out; }
static std::string narrow(const std::u16string& s) { std::string o; for (size_t i=0;i<s.size();++i){ unsigned cp=s[i]; if(cp>=0xD800&&cp<0xDC00&&i+1<s.size()){cp=0x10000+((cp-0xD800)<<10)+(s[++i]-0xDC00);} if(cp<0x80)o+=char(cp); else if(cp<0x800){o+=char(0xC0|cp>>6);o+=char(0x80|(cp&0x3F));} else if(cp<0x10000){o+=char(0xE0|cp>>12);o+=char(0x80|((cp>>6)&0x3F));o+=char(0x80|(cp&0x3F));} else {o+=char(0xF0|cp>>18);o+=char(0x80|((cp>>12)&0x3F));o+=char(0x80|((cp>>6)&0x3F));o+=char(0x80|(cp&0x3F));}} return o; }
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
