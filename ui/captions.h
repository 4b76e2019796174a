// Every text the window shows of its own: captions, the status prefixes and the
// messages. Written once here; controls and tests take them from this table.
#pragma once

namespace quiztidy::ui {

inline constexpr char16_t kCaptionAtStart[] =
    u"专用于APP《Vantlo》截图微信文字识别剪贴板文字替换工具";

}  // namespace quiztidy::ui
