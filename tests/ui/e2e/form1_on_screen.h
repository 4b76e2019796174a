// What the end-to-end tests know of the window as its user sees it, for the
// Linux program and the Windows one alike: its captions, where its buttons
// stand, the message boxes, and the engine's own results to hold the program's
// against.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

#include "engine/choice_question.h"
#include "engine/flatten.h"
#include "x_session.h"

namespace quiztidy::e2e {

inline const QString kCaptionAtStart = QStringLiteral("专用于APP《Vantlo》截图微信文字识别剪贴板文字替换工具");
inline const QString kReplacing = QStringLiteral("替换中...- ");
inline const QString kReplaced = QStringLiteral("【成功！】已替换- ");
// The message boxes are the only windows titled with the application's name.
inline const QString kMessageBoxName = QStringLiteral("^QuizTidy$");

// A question as a chat program's picture-text recognition gives it.
inline const QString kQuestion = QStringLiteral(
    "3.下列哪个城市是中国的首都（　）\nA、上海\nB、北京\nC、广州\nD、深圳\n未作答\n"
    "正确答案：B\n答题结果\n解析：北京是首都。");

// A question as a phone screenshot gives it: the app's header, a stem and an
// option wrapped over two lines, letter badges, the answer panel; and the
// result the student pastes (CRLF line ends, as the engine writes them).
inline const QString kWrappedBadgeQuestion = QStringLiteral(
    "单选题\n3/20\n下列关于长江的说法，正确的是：长江是我国第一长\n河，流经的省级行政区有（ ）\n"
    "A\n11个\nB\n12个，其中包括西\n藏\nC\n13个\n答题结果\n回答错误\n你的答案：B\n正确答案：A\n"
    "上一题 下一题\n");
inline const QString kWrappedBadgeResult = QStringLiteral(
    "下列关于长江的说法，正确的是：长江是我国第一长河，流经的省级行政区有（ ）\r\n"
    "A、11个\r\nB、12个，其中包括西藏\r\nC、13个\r\nD、无\r\n正确答案：A");
// A text without option letters and without any mark that ends its stem.
inline const QString kNoStemEndText = QStringLiteral("没有结束符的题目\n甲\n乙");

// The centre of each button in the window's client area, in pixels.
struct Place {
  int x;
  int y;
};
inline const QHash<QString, Place>& buttonCentres() {
  static const QHash<QString, Place> centres = {
      {QStringLiteral("Command1"), {444, 408}}, {QStringLiteral("Command2"), {840, 204}},
      {QStringLiteral("Command3"), {844, 440}}, {QStringLiteral("Command4"), {680, 204}},
      {QStringLiteral("Command5"), {684, 440}}, {QStringLiteral("Command6"), {444, 436}},
  };
  return centres;
}

// Clicks a button of the window by its name.
inline void clickButton(const XSession& x, const QString& window, const QString& button) {
  const Place place = buttonCentres().value(button);
  x.click(window, place.x, place.y);
}

// Waits for the one message box, closes it with the Enter key and waits for it
// to go. False, with the fault in `fault`, when either does not happen.
inline bool closeMessageWithAKey(const XSession& x, QString& fault) {
  QStringList boxes;
  if (!waitFor([&] { return (boxes = x.visibleWindowsNamed(kMessageBoxName)).size() == 1; })) {
    fault = QStringLiteral("no message box opened");
    return false;
  }
  x.pressKey(boxes.first(), QStringLiteral("Return"));
  if (!waitFor([&] { return x.visibleWindowsNamed(kMessageBoxName).isEmpty(); })) {
    fault = QStringLiteral("the message box did not close");
    return false;
  }
  return true;
}

inline ConversionResult engineConversion(const QString& text) {
  return convertChoiceQuestion(text.toStdU16String(), ConversionSettings{});
}

inline QString engineFlatten(const QString& text) {
  return QString::fromStdU16String(flattenQuestionText(text.toStdU16String()));
}

// For failure messages: a clipboard's text with its line breaks named.
inline QString shown(const std::optional<QString>& text) {
  if (!text) return QStringLiteral("<no text on the clipboard>");
  QString out = *text;
  return out.replace(u'\r', QStringLiteral("<CR>")).replace(u'\n', QStringLiteral("<LF>"));
}

}  // namespace quiztidy::e2e
