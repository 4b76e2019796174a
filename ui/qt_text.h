// The window's own texts and the engine's, UTF-16 both, as Qt's strings.
#pragma once

#include <string>

#include <QString>

namespace quiztidy::ui {

inline QString text(const char16_t* caption) { return QString::fromUtf16(caption); }
inline QString text(const std::u16string& value) { return QString::fromStdU16String(value); }

}  // namespace quiztidy::ui
