/*
 * Looks for the first question with any findings and quotes its front one; the sum over all
 * questions only serves to say how many more there are.
 */
#include "ui/conversion_caption.h"

#include <algorithm>
#include <cstddef>

#include "ui/captions.h"
#include "ui/finding_text.h"

namespace quiztidy::ui {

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
  caption += findingText(first->front(), Quote::Cut);
  std::size_t count = 0;
  for (const std::vector<Finding>& question : findings) count += question.size();
  // Lists of 0, 2 and 1 findings make count 3: the caption names question 2, quotes its first
  // finding and announces 2 more.
  if (count > 1) caption += QString::fromUtf16(kCaptionCheckMore).arg(count - 1);
  return caption + QString::fromUtf16(kCaptionCheckEnd);
}

}  // namespace quiztidy::ui
