// What the window tests share: the window's own texts written out, the system
// clipboard as another program sets and sees it, and the window with its
// messages caught instead of shown.
#pragma once

#include <algorithm>
#include <vector>

#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QMetaType>
#include <QMimeData>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

#include "engine/conversion.h"
#include "ui/clipboard.h"
#include "ui/date_time_text.h"
#include "ui/form1.h"
#include "ui/text_pane.h"

namespace quiztidy::testing {

using quiztidy::ui::Clipboard;
using quiztidy::ui::Form1;
using quiztidy::ui::TextPane;

inline const QString kCaptionAtStart = QStringLiteral("专用于APP《Vantlo》截图微信文字识别剪贴板文字替换工具");
inline const QString kNothingCopied = QStringLiteral("未复制文本！");
inline const QString kNoStemEnd =
    QStringLiteral("未发现题目结束符.。|请从原文栏里加上再复制再替换一次，本次替换程序已中止..");
inline const QString kTextTooLarge = QStringLiteral("文本过大，内存不足，本次替换程序已中止..");
inline const QString kClipboardBusy = QStringLiteral("剪贴板正被占用，请稍后再试一次！");
inline const QString kReplacing = QStringLiteral("替换中...- ");
inline const QString kReplaced = QStringLiteral("【成功！】已替换- ");
inline const QString kClipboardWarning =
    QStringLiteral("QuizTidy: the clipboard could not be read or written; the action stopped.");

// A date-time text read back in the system locale's short date and long time
// format; invalid when it is not one.
inline QDateTime parseDateTimeText(const QString& text) {
  const QLocale locale = QLocale::system();
  const QString format =
      locale.dateFormat(QLocale::ShortFormat) + u' ' + quiztidy::ui::timeOfDayFormat(locale);
  QDateTime shown = locale.toDateTime(text, format);
  // A two-digit year parses into the 1900s; put it back into this century.
  if (shown.isValid() && !format.contains(QStringLiteral("yyyy"))) {
    const int century = QDate::currentDate().year() / 100;
    shown = shown.addYears((century - shown.date().year() / 100) * 100);
  }
  return shown;
}

// The caption is `prefix` followed by a date and time of the system locale.
inline bool isStatusCaption(const QString& caption, const QString& prefix) {
  return caption.startsWith(prefix) && parseDateTimeText(caption.mid(prefix.size())).isValid();
}

// The caption of a converted text: success when the checks found nothing
// (with the number of questions when there are several); else "【请核对】", a
// finding, "- " and the date and time.
inline const QString kCheck = QStringLiteral("【请核对】");
inline bool isConvertedCaption(const QString& caption, const quiztidy::ConversionResult& result) {
  const bool found = std::ranges::any_of(
      result.findings, [](const std::vector<quiztidy::Finding>& question) { return !question.empty(); });
  if (!found && result.findings.size() > 1) {
    return isStatusCaption(caption, QStringLiteral("【成功！】已替换%1题- ").arg(result.findings.size()));
  }
  if (!found) return isStatusCaption(caption, kReplaced);
  const qsizetype end = caption.indexOf(QStringLiteral("- "), kCheck.size());
  return caption.startsWith(kCheck) && end > kCheck.size() &&
         parseDateTimeText(caption.mid(end + 2)).isValid();
}

inline quiztidy::ConversionResult engineConversion(const QString& text) {
  return quiztidy::convertChoiceQuestion(text.toStdU16String(), quiztidy::ConversionSettings{});
}

// What the system clipboard holds, as another program would set and see it.
enum class Held { Nothing, Text, ImageOnly };

inline void putOnClipboard(Held held, const QString& text = QString()) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  if (held == Held::Text) {
    clipboard->setText(text);
  } else if (held == Held::ImageOnly) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    clipboard->setImage(image);
  }
}

// The clipboard's data; the offscreen platform gives none once it is cleared.
inline const QMimeData& clipboardData() {
  static const QMimeData nothing;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr ? *data : nothing;
}

// A text as the program puts it on the clipboard: CRLF, a lone CR and a lone LF
// each become the platform's line end, CRLF on Windows and LF elsewhere.
inline QString nativeLines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
#ifdef Q_OS_WIN
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
#endif
  return text;
}

// The window with its messages caught: each is recorded with its parent and
// the state of Command1 at the moment it is shown.
class Window {
 public:
  explicit Window(Clipboard& clipboard) : form_(clipboard) {
    form_.setMessagePresenter([this](QWidget* parent, const QString& text) {
      messages.append(text);
      parents.append(parent);
      command1EnabledDuringMessage.append(button("Command1")->isEnabled());
      captionsDuringMessage.append(form_.windowTitle());
      bool othersEnabled = true;
      for (const char* other : {"Command2", "Command3", "Command4", "Command5", "Command6"}) {
        othersEnabled = othersEnabled && button(other)->isEnabled();
      }
      otherButtonsEnabledDuringMessage.append(othersEnabled);
      txt1DuringMessage.append(paneText("txt1"));
      if (onMessage) onMessage();
    });
    form_.show();
  }

  Form1& form() { return form_; }
  QPushButton* button(const char* name) {
    return form_.findChild<QPushButton*>(QString::fromLatin1(name));
  }
  TextPane* pane(const char* name) { return form_.findChild<TextPane*>(QString::fromLatin1(name)); }
  void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
  // Every character the pane holds.
  QString paneText(const char* name) { return pane(name)->text(); }
  void setPane(const char* name, const QString& text) { pane(name)->setText(text); }

  QStringList messages;
  QList<QWidget*> parents;
  QList<bool> command1EnabledDuringMessage;
  QStringList captionsDuringMessage;
  QList<bool> otherButtonsEnabledDuringMessage;  // Command2 to Command6 alike
  QStringList txt1DuringMessage;
  std::function<void()> onMessage;

 private:
  Form1 form_;
};

}  // namespace quiztidy::testing

Q_DECLARE_METATYPE(quiztidy::testing::Held)
