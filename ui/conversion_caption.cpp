#include "ui/conversion_caption.h"

#include <algorithm>
#include <cstddef>

#include "ui/captions.h"

namespace quiztidy::ui {
namespace {

// The finding in the words of the caption table, its letters put in.
QString findingText(const Finding& finding) {
  const auto entry = std::ranges::find(kFindingTexts, finding.kind, &FindingText::kind);
  QString words = QString::fromUtf16(entry->text);
  if (!words.contains(QStringLiteral("%1"))) return words;
  const QString letters = QString::fromStdU16String(finding.letters);
  if (!finding.quote.empty()) {
    QString quote = QString::fromStdU16String(finding.quote);
    if (quote.size() > kQuoteLength) quote = quote.left(kQuoteLength) + QString::fromUtf16(kQuoteCut);
    return letters.isEmpty() ? words.arg(quote) : words.arg(letters, quote);
  }
  if (!words.contains(QStringLiteral("%2"))) return words.arg(letters);
  return words.arg(letters.left(1), letters.mid(1));
}

}  // namespace

QString conversionCaption(const std::vector<std::vector<Finding>>& findings) {
  const auto first = std::ranges::find_if(
      findings, [](const std::vector<Finding>& question) { return !question.empty(); });
  const bool several = findings.size() > 1;
  if (first == findings.end()) {
    return several ? QString::fromUtf16(kCaptionReplacedQuestions).arg(findings.size())
                   : QString::fromUtf16(kCaptionReplaced);
  }
  QString caption = QString::fromUtf16(kCaptionCheck);
  if (several) caption += QString::fromUtf16(kCaptionCheckQuestion).arg(first - findings.begin() + 1);
  caption += findingText(first->front());
  std::size_t count = 0;
  for (const std::vector<Finding>& question : findings) count += question.size();
  if (count > 1) caption += QString::fromUtf16(kCaptionCheckMore).arg(count - 1);
  return caption + QString::fromUtf16(kCaptionCheckEnd);
}

}  // namespace quiztidy::ui
