/*
 * Words a finding by filling its template, and turns a conversion's findings into marks. The mark
 * builder goes question by question and calls the wording function once per finding, so a
 * finding's ranges share one tip.
 */
#include "ui/finding_text.h"

#include <algorithm>
#include <cstddef>

#include "ui/captions.h"

namespace quiztidy::ui {

QString findingText(const Finding& finding, Quote quote) {
  const auto entry = std::ranges::find(kFindingTexts, finding.kind, &FindingText::kind);
  QString words = QString::fromUtf16(entry->text);
  if (!words.contains(QStringLiteral("%1"))) return words;
  const QString letters = QString::fromStdU16String(finding.letters);
  if (!finding.quote.empty()) {
    QString quoted = QString::fromStdU16String(finding.quote);
    if (quote == Quote::Cut && quoted.size() > kQuoteLength) {
      quoted = quoted.left(kQuoteLength) + QString::fromUtf16(kQuoteCut);
    }
    // Both values go in with one call, so a "%2" inside the letters is not taken for the quote's
    // place.
    return letters.isEmpty() ? words.arg(quoted) : words.arg(letters, quoted);
  }
  if (!words.contains(QStringLiteral("%2"))) return words.arg(letters);
  // Without a quote, two places split the letters after the first: "BD" gives "B" and "D".
  return words.arg(letters.left(1), letters.mid(1));
}

std::vector<TextMark> findingMarks(const std::vector<std::vector<Finding>>& findings) {
  std::vector<TextMark> marks;
  for (std::size_t question = 0; question < findings.size(); ++question) {
    const QString number = QString::fromUtf16(kCaptionCheckQuestion).arg(question + 1);
    for (const Finding& finding : findings[question]) {
      const QString tip = number + findingText(finding, Quote::Whole);
      for (const TextRange& range : finding.ranges) {
        marks.push_back({static_cast<qsizetype>(range.start), static_cast<qsizetype>(range.length), tip});
      }
    }
  }
  return marks;
}

}  // namespace quiztidy::ui
