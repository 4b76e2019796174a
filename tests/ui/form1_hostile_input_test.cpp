// The window under hostile input, on the offscreen platform: clipboards of
// 16 MiB, of line breaks alone, of units that are no characters; long runs of
// clicks; a clipboard that another program takes back at once; conversions
// that run out of memory. Whatever comes through the clipboard is converted
// exactly as the engine converts it, or the action stops without losing what
// the window shows, and the window stays usable.
#include <QApplication>
#include <QClipboard>
#include <QMetaObject>
#include <QMimeData>
#include <QPoint>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/conversion.h"
#include "fake_clipboard.h"
#include "form1_test_window.h"
#include "ui/captions.h"
#include "ui/clipboard.h"
#include "ui/form1.h"

namespace {

using namespace quiztidy::testing;
using quiztidy::ui::SystemClipboard;

// A text of the given UTF-16 units: a literal may hold no lone surrogate, and
// a NUL would end it.
QString units(std::initializer_list<char16_t> values) {
  QString text;
  for (const char16_t unit : values) text.append(QChar(unit));
  return text;
}

QString engineFlattening(const QString& text) {
  return QString::fromStdU16String(quiztidy::flattenQuestionText(text.toStdU16String()));
}

QString fromEngine(const std::u16string& text) { return QString::fromStdU16String(text); }

// A recognised screenshot as the chat application copies it; its explanation
// is wider than the result pane.
const QString kRecognisedQuestion = QStringLiteral(
    "3.下列哪个城市是中国的首都（　）\nA、上海\nB、北京\nC、广州\nD、深圳\n未作答\n"
    "正确答案：B\n答题结果\n解析：北京是中华人民共和国的首都，全国的政治中心、文化中心、"
    "国际交往中心和科技创新中心。\n");
// Without an explanation, which would take in every question copied after it:
// the questions after the first are kept one a line. One option is wider than
// a pane.
const QString kAnsweredQuestion = QStringLiteral(
    "3.下列哪个城市是中国的首都（　）\nA、上海\nB、北京\nC、广州\n"
    "D、深圳，广东省的副省级市，中国第一个经济特区，粤港澳大湾区的核心城市之一\n未作答\n"
    "正确答案：B\n");

// How a conversion can fail for want of memory.
enum class Failure {
  EngineOutOfMemory,  // the engine's allocation fails: std::bad_alloc
  EngineTooLong,      // a text past std::u16string::max_size(): std::length_error
  WriteOutOfMemory,   // the clipboard cannot take the result: std::bad_alloc
};

}  // namespace

Q_DECLARE_METATYPE(Failure)

class Form1HostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QApplication::setApplicationName(QString::fromUtf16(quiztidy::ui::kApplicationName));
  }

  void init() { putOnClipboard(Held::Nothing); }

  // --- Texts that are no question at all.

  void hostileText_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("text");
    const QList<std::pair<const char*, QString>> texts = {
        // Line breaks alone.
        {"one LF", QStringLiteral("\n")},
        {"LF run", QStringLiteral("\n\n\n\n\n")},
        {"CR run", QStringLiteral("\r\r\r\r")},
        {"CRLF run", QStringLiteral("\r\n\r\n\r\n")},
        {"mixed breaks", QStringLiteral("\r\n\n\r\r\n\n\n\r")},
        // A stem end and nothing else.
        {"| alone", QStringLiteral("|")},
        {"| between breaks", QStringLiteral("\r\n|\r\n")},
        {"full stop alone", QStringLiteral(".")},
        {"ideographic full stop alone", QStringLiteral("。")},
        // Units that are no characters, as binary data turned into text gives them.
        {"lone high surrogate", units({0xD800})},
        {"lone low surrogate", units({0xDC00})},
        {"reversed pair in a question",
         QStringLiteral("题目.\r\nA、") + units({0xDC00, 0xD83D}) + QStringLiteral("\r\nB、乙")},
        {"high surrogate before CRLF",
         QStringLiteral("题目") + units({0xD83D}) + QStringLiteral("\r\n.\r\nA、甲")},
        {"NUL alone", units({0})},
        {"NUL units in a question",
         QStringLiteral("题") + units({0}) + QStringLiteral("目.\r\nA、") + units({0}) +
             QStringLiteral("甲\r\nB、乙") + units({0})},
        {"noncharacters in a question",
         QStringLiteral("题目") + units({0xFFFF, 0xFFFE}) + QStringLiteral(".\r\nA、") +
             units({0xFDD0}) + QStringLiteral("甲") + units({0xFDEF}) + QStringLiteral("\r\nB、乙") +
             units({0xFDD1})},
        {"byte order mark and object mark",
         units({0xFEFF}) + QStringLiteral("题目.\r\nA、") + units({0xFFFC}) + QStringLiteral("甲")},
        {"paragraph separator", QStringLiteral("题目.\u2029A、甲\u2029B、乙")},
    };
    for (const auto& [name, text] : texts) {
      QTest::addRow("Command1, %s", name) << QByteArray("Command1") << text;
      QTest::addRow("Command6, %s", name) << QByteArray("Command6") << text;
    }
  }

  void hostileText() {
    QFETCH(QByteArray, button);
    QFETCH(QString, text);

    SystemClipboard clipboard;
    Window window(clipboard);
    window.setPane("txt1", QStringLiteral("旧的原文"));
    window.setPane("txt2", QStringLiteral("旧的结果"));
    putOnClipboard(Held::Text, text);
    // What the window reads is what the engine must be held against.
    const std::optional<QString> given = clipboard.readText();
    QVERIFY(given.has_value());
    QVERIFY(!given->isEmpty());

    window.click(button);

    QVERIFY(window.button("Command1")->isEnabled());
    const QString caption = window.form().windowTitle();
    if (button == "Command6") {
      const QString flattened = engineFlattening(*given);
      QCOMPARE(clipboardData().text(), nativeLines(flattened));
      QCOMPARE(window.paneText("txt1"), flattened);
      QCOMPARE(window.paneText("txt2"), QStringLiteral("旧的结果"));
      QVERIFY(window.messages.isEmpty());
      QCOMPARE(caption, kCaptionAtStart);
    } else {
      const quiztidy::ConversionResult expected = engineConversion(*given);
      // The source pane holds the text as the window read it.
      QCOMPARE(window.paneText("txt1"), *given);
      if (expected.outcome == quiztidy::ConversionOutcome::NoStemEnd) {
        QCOMPARE(window.messages, QStringList{kNoStemEnd});
        QCOMPARE(clipboardData().text(), *given);
        QCOMPARE(window.paneText("txt2"), QStringLiteral("旧的结果"));
        QVERIFY2(isStatusCaption(caption, kReplacing), qPrintable(caption));
      } else {
        const QString output = fromEngine(expected.outputText);
        QVERIFY(window.messages.isEmpty());
        QCOMPARE(clipboardData().text(), nativeLines(output));
        QCOMPARE(clipboardData().formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(window.paneText("txt2"), output);
        QVERIFY2(isConvertedCaption(caption, expected), qPrintable(caption));
      }
    }

    // The panes draw those units, and the window converts the next question.
    QVERIFY(!window.form().grab().isNull());
    putOnClipboard(Held::Text, kRecognisedQuestion);
    window.click("Command1");
    QCOMPARE(clipboardData().text(), nativeLines(fromEngine(engineConversion(kRecognisedQuestion).outputText)));
  }

  // --- 16 MiB of recognised questions in one copy.

  void sixteenMebibytesConvertAndStayScrollable() {
    QString text;
    const qsizetype units = 16 * 1024 * 1024 / 2;  // 16 MiB of UTF-16
    text.reserve(units + kAnsweredQuestion.size());
    while (text.size() < units) text += kAnsweredQuestion;
    const quiztidy::ConversionResult expected = engineConversion(text);
    QCOMPARE(expected.outcome, quiztidy::ConversionOutcome::Converted);
    const QString output = fromEngine(expected.outputText);

    SystemClipboard clipboard;
    Window window(clipboard);
    putOnClipboard(Held::Text, text);
    window.click("Command1");

    QVERIFY(window.messages.isEmpty());
    QVERIFY(window.button("Command1")->isEnabled());
    // The questions after the first are lines no rule names: the caption says so.
    QVERIFY2(isConvertedCaption(window.form().windowTitle(), expected),
             qPrintable(window.form().windowTitle()));
    QVERIFY(clipboardData().text() == nativeLines(output));  // QCOMPARE would print 16 MiB
    QVERIFY(window.paneText("txt1") == text);
    QVERIFY(window.paneText("txt2") == output);

    // Both panes scroll to their last line and to the right of their widest.
    for (const char* name : {"txt1", "txt2"}) {
      TextPane* pane = window.pane(name);
      QScrollBar* down = pane->verticalScrollBar();
      QScrollBar* across = pane->horizontalScrollBar();
      QTRY_VERIFY2(down->maximum() > 0, name);
      QVERIFY2(across->maximum() > 0, name);
      down->setValue(down->maximum());
      across->setValue(across->maximum());
      QCOMPARE(down->value(), down->maximum());
      QCOMPARE(across->value(), across->maximum());
      // The top line shown is now far down the text.
      QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
      const QString before = pane->text().left(pane->cursorPosition());
      QVERIFY2(before.count(u'\n') > pane->lineCount() / 2, name);
    }
    QVERIFY(!window.form().grab().isNull());

    // The copy button carries the whole result back out.
    window.click("Command3");
    QVERIFY(clipboardData().text() == nativeLines(output));
  }

  // --- Many clicks in a row: each converts what the one before left.

  void clickRun_data() {
    // The clicks' order, repeated: 1 for Command1, 6 for Command6.
    QTest::addColumn<QByteArray>("buttons");
    QTest::addColumn<Held>("held");
    QTest::addColumn<QString>("text");
    const QByteArray alternate("16");
    QTest::newRow("alternating, recognised question") << alternate << Held::Text << kRecognisedQuestion;
    QTest::newRow("alternating, no stem end")
        << alternate << Held::Text << QStringLiteral("没有结束符的题目\r\nA、甲\r\nB、乙");
    QTest::newRow("alternating, | alone") << alternate << Held::Text << QStringLiteral("|");
    QTest::newRow("alternating, line breaks alone")
        << alternate << Held::Text << QStringLiteral("\r\n\n\r");
    QTest::newRow("alternating, image only") << alternate << Held::ImageOnly << QString();
    QTest::newRow("Command1 only, recognised question")
        << QByteArray("1") << Held::Text << kRecognisedQuestion;
    QTest::newRow("Command6 only, recognised question")
        << QByteArray("6") << Held::Text << kRecognisedQuestion;
    QTest::newRow("two Command1 then Command6, blanks")
        << QByteArray("116") << Held::Text
        << QStringLiteral("1.我①去过②.\r\nA、北京\r\nB、上海\r\n正确答案：A\r\n解析：- 略");
  }

  void clickRun() {
    QFETCH(QByteArray, buttons);
    QFETCH(Held, held);
    QFETCH(QString, text);

    SystemClipboard clipboard;
    Window window(clipboard);
    putOnClipboard(held, text);

    // What each click must leave, worked out with the engine alone.
    QString onClipboard = held == Held::Text ? text : QString();
    QString inTxt1;
    QString inTxt2;
    QStringList messages;
    QString captionPrefix = kCaptionAtStart;
    // The last conversion that finished, whose caption stays until the next.
    std::optional<quiztidy::ConversionResult> converted;

    constexpr int kClicks = 200;
    for (int click = 0; click < kClicks; ++click) {
      const bool command1 = buttons.at(click % buttons.size()) == '1';
      const auto where = qScopeGuard([click, command1] {
        if (QTest::currentTestFailed()) {
          qInfo("after click %d, on Command%c", click + 1, command1 ? '1' : '6');
        }
      });
      // The source pane keeps what Command1 read or what Command6 made, the
      // result pane the engine's result; the clipboard gets them with the
      // platform's line ends.
      if (onClipboard.isEmpty()) {
        messages.append(kNothingCopied);
      } else if (command1) {
        const quiztidy::ConversionResult result = engineConversion(onClipboard);
        inTxt1 = onClipboard;
        captionPrefix = kReplacing;
        converted.reset();
        if (result.outcome == quiztidy::ConversionOutcome::NoStemEnd) {
          messages.append(kNoStemEnd);
        } else {
          inTxt2 = fromEngine(result.outputText);
          onClipboard = nativeLines(inTxt2);
          converted = result;
        }
      } else {
        inTxt1 = engineFlattening(onClipboard);
        onClipboard = nativeLines(inTxt1);
      }

      QTest::mouseClick(window.button(command1 ? "Command1" : "Command6"), Qt::LeftButton);

      QCOMPARE(clipboardData().text(), onClipboard);
      QCOMPARE(window.paneText("txt1"), inTxt1);
      QCOMPARE(window.paneText("txt2"), inTxt2);
      QCOMPARE(window.messages, messages);
      QVERIFY(window.button("Command1")->isEnabled());
      const QString caption = window.form().windowTitle();
      if (converted) {
        QVERIFY2(isConvertedCaption(caption, *converted), qPrintable(caption));
      } else if (captionPrefix == kCaptionAtStart) {
        QCOMPARE(caption, kCaptionAtStart);
      } else {
        QVERIFY2(isStatusCaption(caption, captionPrefix), qPrintable(caption));
      }
    }
  }

  // --- A clipboard that another program takes back as soon as it is written:
  // the system clipboard's own check must see it.

  void clipboardTakenBackAtOnce_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("txt1After");
    QTest::addColumn<QString>("txt2After");
    QTest::addColumn<QString>("caption");  // its prefix when it is a status
    const QString source = QStringLiteral("原文①");
    const QString result = QStringLiteral("结果");
    const quiztidy::ConversionResult converted = engineConversion(kRecognisedQuestion);
    // The result stays in the panes, and the caption does not claim success.
    QTest::newRow("Command1") << QByteArray("Command1") << kRecognisedQuestion
                              << fromEngine(converted.outputText) << kReplacing;
    QTest::newRow("Command6") << QByteArray("Command6") << engineFlattening(kRecognisedQuestion)
                              << result << kCaptionAtStart;
    QTest::newRow("Command2") << QByteArray("Command2") << source << result << kCaptionAtStart;
    QTest::newRow("Command3") << QByteArray("Command3") << source << result << kCaptionAtStart;
  }

  void clipboardTakenBackAtOnce() {
    QFETCH(QByteArray, button);
    QFETCH(QString, txt1After);
    QFETCH(QString, txt2After);
    QFETCH(QString, caption);

    SystemClipboard clipboard;
    Window window(clipboard);
    window.setPane("txt1", QStringLiteral("原文①"));
    window.setPane("txt2", QStringLiteral("结果"));
    putOnClipboard(Held::Text, kRecognisedQuestion);

    // The other program answers the first text this window puts there.
    const QString theirs = QStringLiteral("另一个程序的文字");
    QClipboard* system = QGuiApplication::clipboard();
    QMetaObject::Connection takeBack;
    takeBack = connect(system, &QClipboard::dataChanged, this, [&] {
      if (!clipboardData().hasText()) return;  // the clearing before the text
      QObject::disconnect(takeBack);
      system->setText(theirs);
    });
    const auto stopTakingBack = qScopeGuard([&] { QObject::disconnect(takeBack); });

    QTest::ignoreMessage(QtWarningMsg, qPrintable(kClipboardWarning));
    window.click(button);

    QCOMPARE(clipboardData().text(), theirs);
    QCOMPARE(window.paneText("txt1"), txt1After);
    QCOMPARE(window.paneText("txt2"), txt2After);
    QCOMPARE(window.messages, QStringList{kClipboardBusy});
    QVERIFY(window.button("Command1")->isEnabled());
    const QString shown = window.form().windowTitle();
    if (caption == kCaptionAtStart) {
      QCOMPARE(shown, kCaptionAtStart);
    } else {
      QVERIFY2(isStatusCaption(shown, caption), qPrintable(shown));
    }
  }

  // --- A clipboard text too large for memory while it is read: every action
  // that reads stops as a conversion that runs out of memory does.

  void readingOutOfMemoryChangesNothing_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("reading");  // the reading that fails
    QTest::addColumn<bool>("lengthError");
    QTest::addColumn<bool>("started");  // Command1 past its emptiness test
    for (const bool lengthError : {false, true}) {
      const char* what = lengthError ? "past max_size" : "out of memory";
      QTest::addRow("Command1, first reading, %s", what) << QByteArray("Command1") << 1 << lengthError << false;
      QTest::addRow("Command1, second reading, %s", what) << QByteArray("Command1") << 2 << lengthError << true;
      QTest::addRow("Command4, %s", what) << QByteArray("Command4") << 1 << lengthError << false;
      QTest::addRow("Command5, %s", what) << QByteArray("Command5") << 1 << lengthError << false;
      QTest::addRow("Command6, %s", what) << QByteArray("Command6") << 1 << lengthError << false;
    }
  }

  void readingOutOfMemoryChangesNothing() {
    QFETCH(QByteArray, button);
    QFETCH(int, reading);
    QFETCH(bool, lengthError);
    QFETCH(bool, started);

    FakeClipboard clipboard;
    clipboard.held = kRecognisedQuestion;
    clipboard.onRead = [reading, lengthError](int at) {
      if (at != reading) return;
      if (lengthError) throw std::length_error("basic_string::_M_create");
      throw std::bad_alloc();
    };
    Window window(clipboard);
    const QString source = QStringLiteral("旧的原文\n第二行①");
    const QString result = QStringLiteral("旧的结果\nA、甲");
    window.setPane("txt1", source);
    window.setPane("txt2", result);

    window.click(button);

    QCOMPARE(window.messages, QStringList{kTextTooLarge});
    QCOMPARE(window.parents.value(0), &window.form());
    QCOMPARE(window.paneText("txt1"), source);
    QCOMPARE(window.paneText("txt2"), result);
    QCOMPARE(clipboard.held, kRecognisedQuestion);
    QCOMPARE(clipboard.writes, 0);
    QVERIFY(window.button("Command1")->isEnabled());
    QCOMPARE(window.command1EnabledDuringMessage, QList<bool>{!started});
    const QString caption = window.form().windowTitle();
    if (started) {
      QVERIFY2(isStatusCaption(caption, kReplacing), qPrintable(caption));
    } else {
      QCOMPARE(caption, kCaptionAtStart);
    }

    // With memory to spare again, the same button does its work.
    clipboard.onRead = nullptr;
    window.click(button);
    QCOMPARE(window.messages.size(), 1);
    if (button == "Command1") {
      QCOMPARE(clipboard.held, nativeLines(fromEngine(engineConversion(kRecognisedQuestion).outputText)));
    } else if (button == "Command6") {
      QCOMPARE(clipboard.held, nativeLines(engineFlattening(kRecognisedQuestion)));
    } else {
      QCOMPARE(window.paneText(button == "Command4" ? "txt1" : "txt2"), kRecognisedQuestion);
    }
  }

  // Copying a pane whose text the clipboard cannot take for want of memory.
  void copyOutOfMemoryChangesNothing_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("Command2") << QByteArray("Command2");
    QTest::newRow("Command3") << QByteArray("Command3");
  }

  void copyOutOfMemoryChangesNothing() {
    QFETCH(QByteArray, button);
    FakeClipboard clipboard;
    clipboard.held = kRecognisedQuestion;
    clipboard.onWrite = [] { throw std::bad_alloc(); };
    Window window(clipboard);
    window.setPane("txt1", QStringLiteral("旧的原文"));
    window.setPane("txt2", QStringLiteral("旧的结果"));

    window.click(button);

    QCOMPARE(window.messages, QStringList{kTextTooLarge});
    QCOMPARE(clipboard.held, kRecognisedQuestion);
    QCOMPARE(window.paneText("txt1"), QStringLiteral("旧的原文"));
    QCOMPARE(window.paneText("txt2"), QStringLiteral("旧的结果"));
    QCOMPARE(window.form().windowTitle(), kCaptionAtStart);

    clipboard.onWrite = nullptr;
    window.click(button);
    QCOMPARE(clipboard.held, button == "Command2" ? QStringLiteral("旧的原文") : QStringLiteral("旧的结果"));
    QCOMPARE(window.messages.size(), 1);
  }

  // --- Conversions that run out of memory. Settings whose replace texts
  // outgrow their find texts multiply the text at each of the eight rows: all
  // eight finding "a" and putting ten "a" make ten million units of eight, and
  // a few hundred "a" would need more than any machine has. The failure is
  // made here without growing anything.

  void outOfMemoryChangesNothing_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<Failure>("failure");
    for (const char* button : {"Command1", "Command6"}) {
      QTest::addRow("%s, engine out of memory", button) << QByteArray(button) << Failure::EngineOutOfMemory;
      QTest::addRow("%s, engine past max_size", button) << QByteArray(button) << Failure::EngineTooLong;
      QTest::addRow("%s, writing the result out of memory", button)
          << QByteArray(button) << Failure::WriteOutOfMemory;
    }
  }

  void outOfMemoryChangesNothing() {
    QFETCH(QByteArray, button);
    QFETCH(Failure, failure);
    const bool command1 = button == "Command1";

    FakeClipboard clipboard;
    clipboard.held = kRecognisedQuestion;
    Window window(clipboard);
    // Lines, a user's edit and units a pane keeps as they are, to be given back.
    const QString source = QStringLiteral("旧的原文\n第二行\u00A0①\u2028末");
    const QString result = QStringLiteral("旧的结果\n\nA、甲");
    window.setPane("txt1", source);
    window.setPane("txt2", result);
    window.pane("txt2")->setCursorPosition(result.size());
    window.pane("txt2")->insert(QStringLiteral("乙"));

    const auto throwFailure = [failure] {
      if (failure == Failure::EngineTooLong) throw std::length_error("basic_string::_M_create");
      throw std::bad_alloc();
    };
    quiztidy::ui::Form1::Conversions failing;
    if (failure == Failure::WriteOutOfMemory) {
      clipboard.onWrite = throwFailure;
    } else {
      failing.choiceQuestion = [throwFailure](std::u16string_view, const quiztidy::ConversionSettings&)
          -> quiztidy::ConversionResult {
        throwFailure();
        return {};
      };
      failing.otherQuestion = [throwFailure](std::u16string_view) -> std::u16string {
        throwFailure();
        return {};
      };
    }
    window.form().setConversions(failing);

    window.click(button);

    QCOMPARE(window.messages, QStringList{kTextTooLarge});
    QCOMPARE(window.parents.value(0), &window.form());
    QCOMPARE(window.paneText("txt1"), source);
    QCOMPARE(window.paneText("txt2"), result + QStringLiteral("乙"));
    QCOMPARE(clipboard.held, kRecognisedQuestion);
    QCOMPARE(clipboard.writes, failure == Failure::WriteOutOfMemory ? 1 : 0);
    QVERIFY(window.button("Command1")->isEnabled());
    // Command1 is off while its message is open, as for its other message.
    QCOMPARE(window.command1EnabledDuringMessage, QList<bool>{!command1});
    const QString caption = window.form().windowTitle();
    if (command1) {
      // The conversion started and did not end: its running status stays.
      QVERIFY2(isStatusCaption(caption, kReplacing), qPrintable(caption));
      QCOMPARE(window.captionsDuringMessage, QStringList{caption});
    } else {
      QCOMPARE(caption, kCaptionAtStart);
    }

    // With memory to spare again, the same window converts the same copy.
    clipboard.onWrite = nullptr;
    window.form().setConversions({});
    window.click(button);
    QCOMPARE(window.messages.size(), 1);
    QCOMPARE(clipboard.held, nativeLines(command1 ? fromEngine(engineConversion(kRecognisedQuestion).outputText)
                                                  : engineFlattening(kRecognisedQuestion)));
  }
};

QTEST_MAIN(Form1HostileInputTest)
#include "form1_hostile_input_test.moc"
