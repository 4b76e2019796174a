// The window's Windows clipboard adapter over a stand-in for the Win32 calls:
// texts pass between the window's QStrings and CF_UNICODETEXT unit for unit,
// failures pass through as failures, and a conversion started from the window
// sees the line breaks exactly as they were copied.
#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <cstddef>
#include <optional>
#include <string>

#include "engine/conversion.h"
#include "fake_win32_clipboard.h"
#include "ui/captions.h"
#include "ui/clipboard.h"
#include "ui/form1.h"
#include "ui/text_pane.h"
#include "ui/windows_clipboard.h"

namespace {

using quiztidy::testing::fakeWin32Clipboard;
using quiztidy::ui::WindowsClipboard;

QString units(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

class WindowsClipboardTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fakeWin32Clipboard() = {}; }

  void textsPassUnitForUnit_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("CRLF") << QStringLiteral("1.题干。\r\nA回车\r\n");
    QTest::newRow("lone CR") << QStringLiteral("题干\r选项");
    QTest::newRow("lone LF") << QStringLiteral("题干\n选项");
    QTest::newRow("CR and LF in every order") << QStringLiteral("a\r\nb\n\rc\r\r\nd\r");
    QTest::newRow("full-width punctuation and circled digits") << QStringLiteral("，。？！①⑳【】");
    QTest::newRow("beyond the BMP") << QStringLiteral("\U0001F600题");
    // A lone surrogate is a code unit like any other on the clipboard.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("题");
    QTest::newRow("long") << QString(100000, u'题') + QStringLiteral("\r\n");
  }

  void textsPassUnitForUnit() {
    QFETCH(QString, text);
    WindowsClipboard clipboard;
    QVERIFY(clipboard.clearAndWriteText(text));
    QVERIFY(fakeWin32Clipboard().held.has_value());
    QCOMPARE(units(*fakeWin32Clipboard().held), text);
    QCOMPARE(fakeWin32Clipboard().held->size(), static_cast<std::size_t>(text.size()));

    fakeWin32Clipboard().held = text.toStdU16String();
    const std::optional<QString> read = clipboard.readText();
    QVERIFY(read.has_value());
    QCOMPARE(*read, text);
  }

  void failuresPassThrough() {
    WindowsClipboard clipboard;
    fakeWin32Clipboard().held = std::nullopt;
    QCOMPARE(clipboard.readText(), std::nullopt);
    QVERIFY(!clipboard.clearAndWriteText(QStringLiteral("x")));

    fakeWin32Clipboard().held = std::u16string(u"旧");
    fakeWin32Clipboard().refuseWrites = true;
    QVERIFY(!clipboard.clearAndWriteText(QStringLiteral("新")));
    QCOMPARE(units(*fakeWin32Clipboard().held), QStringLiteral("旧"));
  }

  // The point of the adapter: the engine gets the copied units, lone CRs
  // included, and the clipboard gets the result unit for unit, with the line
  // ends of the platform the window runs on.
  void conversionSeesTheCopiedLineBreaks() {
    QApplication::setApplicationName(QString::fromUtf16(quiztidy::ui::kApplicationName));
    const std::u16string copied = u"1.下列正确的是？\rA. 甲\r\nB. 乙\nC. 丙\r\n正确答案：B";
    fakeWin32Clipboard().held = copied;
    WindowsClipboard clipboard;
    quiztidy::ui::Form1 form(clipboard);
    form.setMessagePresenter([](QWidget*, const QString& message) { QFAIL(qPrintable(message)); });
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

    const quiztidy::ConversionResult expected =
        quiztidy::convertChoiceQuestion(copied, quiztidy::ConversionSettings{});
    QCOMPARE(expected.outcome, quiztidy::ConversionOutcome::Converted);
    QVERIFY(fakeWin32Clipboard().held.has_value());
    QCOMPARE(units(*fakeWin32Clipboard().held), quiztidy::ui::withNativeLineEnds(units(expected.outputText)));
    QCOMPARE(form.findChild<quiztidy::ui::TextPane*>(QStringLiteral("txt2"))->text(), units(expected.outputText));
  }
};

QTEST_MAIN(WindowsClipboardTest)
#include "windows_clipboard_test.moc"
