// What the window caption says of a finished conversion, before its date and
// time: success, with the number of questions when there are several, or the
// first finding when the result needs a second look, and how many more there
// are.
#pragma once

#include <vector>

#include <QString>

#include "engine/conversion.h"

namespace quiztidy::ui {

// "【成功！】已替换- ", "【成功！】已替换3题- ", "【请核对】选项C的字母识别自“G”- " or
// "【请核对】第3题：选项B的字母识别自“8”（另有2项）- ": `findings` one entry a
// question.
[[nodiscard]] QString conversionCaption(const std::vector<std::vector<Finding>>& findings);

}  // namespace quiztidy::ui
