// Every text the window shows of its own: captions, the status prefixes and the
// messages, and the accessible names and descriptions that a screen reader
// says. Written once here; the controls take them from this table.
// The default texts of the boxes are not here: they are ConversionSettings'
// member defaults, which the window reads from a default-constructed record.
#pragma once

#include "engine/conversion.h"

namespace quiztidy::ui {

// The application's name: the title of the message boxes. It is never the
// display name, which Qt would append to every window caption.
inline constexpr char16_t kApplicationName[] = u"QuizTidy";

// Window caption.
inline constexpr char16_t kCaptionAtStart[] =
    u"专用于APP《Vantlo》截图微信文字识别剪贴板文字替换工具";
// Status of the choice-question conversion; each is followed by the date and time.
inline constexpr char16_t kCaptionReplacing[] = u"替换中...- ";
inline constexpr char16_t kCaptionReplaced[] = u"【成功！】已替换- ";
// kCaptionReplaced for a text of several questions: %1 stands for their number.
inline constexpr char16_t kCaptionReplacedQuestions[] = u"【成功！】已替换%1题- ";
// Before the finding, in a text of several questions: %1 is the number of the
// first question with one, from 1. Before each line of a result line's
// tooltip too, the number of the question whose finding it is.
inline constexpr char16_t kCaptionCheckQuestion[] = u"第%1题：";
// In place of kCaptionReplaced when the checks found something in the result:
// this, the first finding in a few words, kCaptionCheckEnd, the date and time.
inline constexpr char16_t kCaptionCheck[] = u"【请核对】";
// After the first finding, when the text has more: %1 is how many more, over
// every question.
inline constexpr char16_t kCaptionCheckMore[] = u"（另有%1项）";
inline constexpr char16_t kCaptionCheckEnd[] = u"- ";

// What each finding says in the caption. %1 stands for the letters it
// concerns, or, where there is a %2, for the first of two and %2 for the other;
// a finding that quotes a text puts it in the last place instead, in the
// caption cut to kQuoteLength units and kQuoteCut when it is longer, whole in
// the tooltip of the result line it marks.
struct FindingText {
  FindingKind kind;
  const char16_t* text;
};
inline constexpr FindingText kFindingTexts[] = {
    {FindingKind::GuessedStemStart, u"题干起点是推测的"},
    {FindingKind::AnswerWithoutOption, u"答案%1没有对应的选项"},
    {FindingKind::LetterOutOfTurn, u"选项字母不连续：%1之后是%2"},
    {FindingKind::LetterFromTwin, u"选项%1的字母识别自“%2”"},
    {FindingKind::AnswerFromTicks, u"答案取自选项旁的√"},
    {FindingKind::AnswerFromTag, u"答案取自选项旁的“正确答案”"},
    {FindingKind::AnswerInStem, u"题干中有答案"},
    {FindingKind::AnswerInOption, u"选项%1中有答案"},
    {FindingKind::EmptyOption, u"选项%1没有内容"},
    {FindingKind::SameOptions, u"选项%1和%2相同"},
    {FindingKind::NoAnswerLine, u"没有找到答案行"},
    {FindingKind::EmptyStem, u"没有找到题干"},
    {FindingKind::UnnamedLine, u"有未识别的行：%1"},
    {FindingKind::DroppedByShape, u"已去掉：%1"},
    {FindingKind::MoreThanFourOptions, u"选项多于四个"},
};

inline constexpr int kQuoteLength = 10;
inline constexpr char16_t kQuoteCut[] = u"…";

// Labels of the middle column.
inline constexpr char16_t kFindLabel[] = u"查找：";
inline constexpr char16_t kReplaceLabel[] = u"替换：";
inline constexpr char16_t kSeparatorLabel[] = u"题目选项分隔符 | 或 ";

// Check boxes.
inline constexpr char16_t kFlattenStemCheck[] = u"第一个.号前为题目，去掉回车";
inline constexpr char16_t kLabelOptionsCheck[] = u"第一个.号后每个回车前加A.B.C.D.";

// Buttons. The two copy buttons share one caption, as do the two paste buttons.
inline constexpr char16_t kConvertChoiceButton[] = u"选择题-剪贴板替换";
inline constexpr char16_t kFlattenButton[] = u"其它题型分次复制题目/答案/注释 去换行";
inline constexpr char16_t kCopyButton[] = u"复制";
inline constexpr char16_t kPasteButton[] = u"粘贴";

// The entries of a pane's context menu, top to bottom. They are the menu's
// own, not the buttons': "粘贴" here pastes at the caret, the button replaces
// the pane.
inline constexpr char16_t kUndoMenuEntry[] = u"撤销";
inline constexpr char16_t kRedoMenuEntry[] = u"重做";
inline constexpr char16_t kCutMenuEntry[] = u"剪切";
inline constexpr char16_t kCopyMenuEntry[] = u"复制";
inline constexpr char16_t kPasteMenuEntry[] = u"粘贴";
inline constexpr char16_t kDeleteMenuEntry[] = u"删除";
inline constexpr char16_t kSelectAllMenuEntry[] = u"全选";

// Accessible names, for the controls whose caption does not say what they are
// (buttons, check boxes and labels are named by their captions). A row box is
// named by its row number (%1) and its role (%2): "第1行 查找", "第1行 替换".
inline constexpr char16_t kRowBoxNameFormat[] = u"第%1行 %2";
inline constexpr char16_t kFindBoxRole[] = u"查找";
inline constexpr char16_t kReplaceBoxRole[] = u"替换";
inline constexpr char16_t kSeparatorBoxName[] = u"题目选项分隔符";
inline constexpr char16_t kSourcePaneName[] = u"原文栏";
inline constexpr char16_t kResultPaneName[] = u"结果栏";
inline constexpr char16_t kPictureName[] = u"装饰图片";
// The two copy buttons share a caption, as do the two paste buttons: their
// accessible descriptions say which pane each serves.
inline constexpr char16_t kCopySourceDescription[] = u"把原文栏的文字复制到剪贴板";
inline constexpr char16_t kCopyResultDescription[] = u"把结果栏的文字复制到剪贴板";
inline constexpr char16_t kPasteSourceDescription[] = u"把剪贴板的文字粘贴到原文栏";
inline constexpr char16_t kPasteResultDescription[] = u"把剪贴板的文字粘贴到结果栏";

// Messages.
inline constexpr char16_t kNothingCopiedMessage[] = u"未复制文本！";
inline constexpr char16_t kNoStemEndMessage[] =
    u"未发现题目结束符.。|请从原文栏里加上再复制再替换一次，本次替换程序已中止..";
// A conversion whose result would not fit in memory (replace texts longer
// than their find texts multiply the text row after row): it changed nothing.
inline constexpr char16_t kTextTooLargeMessage[] = u"文本过大，内存不足，本次替换程序已中止..";
// A clipboard that could not be read or written (another program holds it):
// nothing was changed, and the same button will work once it is free.
inline constexpr char16_t kClipboardBusyMessage[] = u"剪贴板正被占用，请稍后再试一次！";

}  // namespace quiztidy::ui
