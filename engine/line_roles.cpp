#include "engine/line_roles.h"

#include <array>
#include <cstddef>

#include "engine/web_page.h"

namespace quiztidy {
namespace {

// The families a line may belong to, each read from the line's record.
enum class Family : std::uint8_t {
  Marker,     // an option's marker, in capitals
  Panel,      // the answer panel's words
  StatusBar,  // the top of the screen, the title bar, headings
  TitleBar,
  Heading,  // chapters, exam sections, exam papers' titles
  Statistic,  // the review panel's statistics
  Tokens,     // question types, counters, scores, clocks, timers, buttons
  // The shapes of the top of the screen, for the words the tables lack.
  StatusBarShape,
  PageTitleShape,
  // The review panel's statistics by their shape alone ("平均用时：48秒"): below
  // every table word and every button line ("评论 12").
  StatisticByShape,
  // The panel's button rows by their shape alone, below every other family.
  ButtonsByShape,
  // A note of the app above or under a stem's text or an option's, by its icon alone.
  NoticeShape,
  // Above a stem, a bar of the screen's items by its shape alone.
  TopRowShape,
  PageLine,   // a paper's footer or a copy's watermark, wherever it falls
  // A question bank's web page: the heading right above the stem, the links to
  // the questions beside it (button lines by their button word), the heading
  // of related questions after it, and the path of headings above it, by its
  // shape alone.
  QuestionHeading,
  NeighbourLink,
  RelatedHeading,
  BreadcrumbShape,
};

// Each place's order: a line takes the role of the first family it belongs
// to. The real content of questions is full of short lines, numbers and
// percentages, so a family is looked for only where the screen puts it.
struct PlaceOrder {
  std::array<Family, 13> families;
  std::size_t count;
  ScreenPlace figures;  // which figures are the screen's there
};
constexpr PlaceOrder kPlaceOrders[] = {
    // Place::AboveStem: the families of words first; the page lines' family
    // stands right after them; the shapes last, since a shape never outranks
    // a table word.
    {{Family::Panel, Family::StatusBar, Family::Statistic, Family::Tokens, Family::TitleBar,
      Family::Heading, Family::QuestionHeading, Family::PageLine, Family::StatusBarShape,
      Family::PageTitleShape, Family::BreadcrumbShape, Family::TopRowShape, Family::NoticeShape},
     13, ScreenPlace::AboveStem},
    // Place::Stem
    {{Family::Panel, Family::Marker, Family::Statistic, Family::Tokens, Family::NeighbourLink,
      Family::PageLine, Family::NoticeShape},
     7, ScreenPlace::Outside},
    // Place::Options: a line is read as a marker before it is read as part of
    // the panel, and as a page line before it is read as the app's.
    {{Family::Marker, Family::Panel, Family::PageLine, Family::Statistic, Family::Tokens,
      Family::NeighbourLink, Family::NoticeShape},
     7, ScreenPlace::Options},
    // Place::Panel: markers play no part once the options have ended. The
    // panel's words come first (headings, key points, answer marks, then, below
    // a statistic's table word, the attempt: "得分率：58%" is a statistic); the
    // page lines stand between the button lines and the statistics by shape.
    {{Family::Panel, Family::Statistic, Family::Tokens, Family::NeighbourLink, Family::RelatedHeading,
      Family::PageLine, Family::StatisticByShape, Family::ButtonsByShape},
     8, ScreenPlace::Outside},
};

// The panel's words in their order: an explanation may quote the answer
// ("解析：正确答案是A，因为…"), and an answer line may follow the student's
// attempt on its line ("回答错误，正确答案：C"). Inside the explanation an
// answer line is one only where it gives the answer plainly ("正确答案：B",
// not "正确答案是A，黄河…").
Role panelRole(const LineRecord& line, PlaceContext context) {
  switch (line.heading) {
    case HeadingForm::WithText: return Role::Explanation;
    case HeadingForm::Alone: return Role::ExplanationHeading;
    case HeadingForm::Bare:
      if (!context.continuesLine) return Role::ExplanationHeading;
      break;
    case HeadingForm::None: break;
  }
  const bool explaining = context.explaining;
  if (line.keyPoint) return Role::KeyPoint;
  if (line.answerMark && (!explaining || line.plainAnswer)) return Role::Answer;
  if (line.resultHeading) return Role::ResultHeading;
  // "得分率：76%" is the review panel's statistic, not the student's "得分".
  if (line.attempt && !line.screen.statistic) return Role::Attempt;
  return Role::Text;
}

Role tokensRole(const LineRecord& line, ScreenPlace place, bool afterButtonLine) {
  const TokenFacts& tokens = line.screen.tokens[static_cast<std::size_t>(place)];
  switch (tokenLineOf(tokens, place, afterButtonLine)) {
    case ScreenLine::None: return Role::Text;
    case ScreenLine::Buttons: return Role::Buttons;
    case ScreenLine::Figures: return Role::Figures;
    default: return Role::Screen;
  }
}

Role familyRole(const LineRecord& line, Family family, const PlaceOrder& order,
                PlaceContext context) {
  const ScreenFacts& screen = line.screen;
  switch (family) {
    case Family::Marker: return line.capital() ? Role::Marker : Role::Text;
    case Family::Panel: return panelRole(line, context);
    case Family::StatusBar: return line.top().statusBar ? Role::StatusBar : Role::Text;
    case Family::TitleBar: {
      const TopFacts& top = line.top();
      return (context.firstBelowStatusBar ? top.pageTitle : top.titleBar) ? Role::Screen : Role::Text;
    }
    case Family::Heading: {
      const bool second = context.afterOpenSection && line.number == LineRecord::kNoNumber;
      return line.top().heading || second ? Role::Screen : Role::Text;
    }
    case Family::StatusBarShape:
      return line.top().statusBarShape ? Role::StatusBarByShape : Role::Text;
    case Family::PageTitleShape:
      return context.firstBelowStatusBar && line.top().pageTitleShape ? Role::ScreenByShape
                                                                      : Role::Text;
    case Family::Statistic: return screen.statistic ? Role::Statistic : Role::Text;
    case Family::Tokens: return tokensRole(line, order.figures, context.afterButtonLine);
    case Family::StatisticByShape:
      return screen.statisticByShape ? Role::Statistic : Role::Text;
    case Family::ButtonsByShape: return screen.buttonsByShape ? Role::ButtonsByShape : Role::Text;
    case Family::NoticeShape: return screen.noticeByShape ? Role::ScreenByShape : Role::Text;
    case Family::TopRowShape: return screen.topRowByShape ? Role::ScreenByShape : Role::Text;
    case Family::PageLine: return line.page == PageLine::None ? Role::Text : Role::PageLine;
    case Family::QuestionHeading: return isQuestionHeading(line.text) ? Role::Screen : Role::Text;
    case Family::NeighbourLink:
      // Among the options it ends the last one, as a button line does; below
      // them it is the page's, past the question's end.
      if (!isNeighbourLink(line.text)) return Role::Text;
      return order.figures == ScreenPlace::Options ? Role::Buttons : Role::Screen;
    case Family::RelatedHeading: return isRelatedHeading(line.text) ? Role::Screen : Role::Text;
    case Family::BreadcrumbShape: return isBreadcrumb(line.text) ? Role::ScreenByShape : Role::Text;
  }
  return Role::Text;
}

}  // namespace

Role roleAt(const LineRecord& line, Place place, PlaceContext context) {
  const PlaceOrder& order = kPlaceOrders[static_cast<std::size_t>(place)];
  for (std::size_t k = 0; k < order.count; ++k) {
    if (const Role role = familyRole(line, order.families[k], order, context); role != Role::Text) {
      return role;
    }
  }
  return Role::Text;
}

}  // namespace quiztidy
