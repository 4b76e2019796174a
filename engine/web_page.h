// The lines a question bank's web page puts around a question, which a copy
// from a browser carries with it: the path of headings above the question, its
// heading, the links to the questions beside it and the heading of related
// ones after it. The page's address and footer are page lines (page_lines.h).
// Engine-internal.
#pragma once

#include <string_view>

namespace quiztidy {

// "首页 > 计算机等级考试 > 单选题": short words between two separators or more,
// by its shape alone.
[[nodiscard]] bool isBreadcrumb(std::u16string_view line);

// "题目", "题干", "试题" alone: the page's heading right above a stem.
[[nodiscard]] bool isQuestionHeading(std::u16string_view line);

// "上一题：下列关于…", "下一题：在Word中…": a link's button word, its colon and
// the title of the question it leads to.
[[nodiscard]] bool isNeighbourLink(std::u16string_view line);

// "相关题目", "猜你喜欢": the heading of the page's other questions.
[[nodiscard]] bool isRelatedHeading(std::u16string_view line);

}  // namespace quiztidy
