// The panes' text model without a window: the caret's places between
// graphemes, words, lines, the x of each place in left-to-right and
// right-to-left lines, and an edit that measures again only what it touched,
// which must leave the model as if the edited text had been given whole.
#include <QFont>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QTest>
#include <QTextLayout>

#include "ui/text_model.h"

using quiztidy::ui::kPieceUnits;
using quiztidy::ui::TextModel;

namespace {

// Every place the caret stops at, walking right from the start.
QList<qsizetype> stopsForward(const TextModel& model) {
  QList<qsizetype> stops{0};
  while (stops.back() < model.size()) stops.append(model.nextPosition(stops.back()));
  return stops;
}

QList<qsizetype> stopsBackward(const TextModel& model) {
  QList<qsizetype> stops{model.size()};
  while (stops.front() > 0) stops.prepend(model.previousPosition(stops.front()));
  return stops;
}

QFont paneFont() { return QFont(QStringLiteral("宋体"), 12); }

// Puts `with` in place of [from, to).
struct Edit {
  qsizetype from;
  qsizetype to;
  QString with;
};

}  // namespace

Q_DECLARE_METATYPE(Edit)

class TextModelTest : public QObject {
  Q_OBJECT

 private slots:
  void caretStopsBetweenGraphemes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qsizetype>>("stops");
    QTest::newRow("e and a combining acute") << QStringLiteral("e\u0301x") << QList<qsizetype>{0, 2, 3};
    QTest::newRow("two marks on one letter") << QStringLiteral("ae\u0301\u0323") << QList<qsizetype>{0, 1, 4};
    QTest::newRow("the flag of China") << QStringLiteral("a\U0001F1E8\U0001F1F3b") << QList<qsizetype>{0, 1, 5, 6};
    QTest::newRow("two flags") << QStringLiteral("\U0001F1E8\U0001F1F3\U0001F1EF\U0001F1F5")
                               << QList<qsizetype>{0, 4, 8};
    QTest::newRow("a family") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467甲")
                              << QList<qsizetype>{0, 8, 9};
    QTest::newRow("a skin tone") << QStringLiteral("\U0001F44D\U0001F3FD!") << QList<qsizetype>{0, 4, 5};
    QTest::newRow("a surrogate pair") << QStringLiteral("\U0001F600甲") << QList<qsizetype>{0, 2, 3};
    QTest::newRow("CRLF is one step") << QStringLiteral("甲\r\n乙") << QList<qsizetype>{0, 1, 3, 4};
    QTest::newRow("LF CR are two") << QStringLiteral("甲\n\r乙") << QList<qsizetype>{0, 1, 2, 3, 4};
    QTest::newRow("Chinese") << QStringLiteral("下列") << QList<qsizetype>{0, 1, 2};
    QTest::newRow("empty") << QString() << QList<qsizetype>{0};
  }

  // Right and left stop at the same places; a place inside a grapheme is
  // taken back to its start.
  void caretStopsBetweenGraphemes() {
    QFETCH(QString, text);
    QFETCH(QList<qsizetype>, stops);
    TextModel model;
    model.setText(text);
    QCOMPARE(stopsForward(model), stops);
    QCOMPARE(stopsBackward(model), stops);
    for (qsizetype i = 0; i + 1 < stops.size(); ++i) {
      for (qsizetype inside = stops[i]; inside < stops[i + 1]; ++inside) QCOMPARE(model.validPosition(inside), stops[i]);
    }
  }

  void backspaceTakes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("from");  // where Backspace at the end removes from
    QTest::newRow("the last mark of a letter") << QStringLiteral("ae\u0301") << qsizetype{2};
    QTest::newRow("only the last of two marks") << QStringLiteral("e\u0301\u0323") << qsizetype{2};
    QTest::newRow("a flag whole") << QStringLiteral("a\U0001F1E8\U0001F1F3") << qsizetype{1};
    QTest::newRow("a family whole") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") << qsizetype{0};
    QTest::newRow("a skin tone with its hand") << QStringLiteral("a\U0001F44D\U0001F3FD") << qsizetype{1};
    QTest::newRow("CRLF whole") << QStringLiteral("a\r\n") << qsizetype{1};
    QTest::newRow("an ideograph") << QStringLiteral("甲乙") << qsizetype{1};
  }

  void backspaceTakes() {
    QFETCH(QString, text);
    QFETCH(qsizetype, from);
    TextModel model;
    model.setText(text);
    QCOMPARE(model.backspaceFrom(text.size()), from);
  }

  void words_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("at");
    QTest::addColumn<QString>("word");
    QTest::addColumn<qsizetype>("nextStart");
    QTest::addColumn<qsizetype>("previousStart");
    QTest::newRow("an accented word whole") << QStringLiteral("caf\u0065\u0301 ok") << qsizetype{1}
                                           << QStringLiteral("cafe\u0301") << qsizetype{6} << qsizetype{0};
    QTest::newRow("from the mark's letter") << QStringLiteral("ab e\u0301x") << qsizetype{3}
                                           << QStringLiteral("e\u0301x") << qsizetype{6} << qsizetype{0};
    QTest::newRow("an emoji run is one word") << QStringLiteral("a \U0001F44D\U0001F3FD\U0001F600 b") << qsizetype{2}
                                             << QStringLiteral("\U0001F44D\U0001F3FD\U0001F600") << qsizetype{9}
                                             << qsizetype{0};
    QTest::newRow("one ideograph") << QStringLiteral("下列说法") << qsizetype{2} << QStringLiteral("说") << qsizetype{3}
                                   << qsizetype{1};
  }

  // The word around a place, the start of the next one, and the start of the
  // word before.
  void words() {
    QFETCH(QString, text);
    QFETCH(qsizetype, at);
    QFETCH(QString, word);
    QFETCH(qsizetype, nextStart);
    QFETCH(qsizetype, previousStart);
    TextModel model;
    model.setText(text);
    const auto [from, to] = model.wordAround(at);
    QCOMPARE(text.mid(from, to - from), word);
    QCOMPARE(model.nextWordStart(at), nextStart);
    QCOMPARE(model.previousWordStart(at), previousStart);
  }

  void rightToLeftLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("from");  // the right-to-left run, [from, to)
    QTest::addColumn<qsizetype>("to");
    QTest::newRow("Hebrew") << QStringLiteral("שלום עולם") << qsizetype{0} << qsizetype{9};
    QTest::newRow("Arabic") << QStringLiteral("مرحبا بالعالم") << qsizetype{0} << qsizetype{13};
    QTest::newRow("Hebrew within Chinese") << QStringLiteral("甲乙שלוםab") << qsizetype{2} << qsizetype{6};
    // Without the lam-alef ligature, within which Qt's own layout puts the
    // caret out of order.
    QTest::newRow("Arabic within Latin") << QStringLiteral("ab مرحبا cd") << qsizetype{3} << qsizetype{8};
  }

  // Within a right-to-left run each place is left of the one before; a place's
  // own x hits it again, and the model gives the x that a layout of the whole
  // line gives.
  void rightToLeftLines() {
    QFETCH(QString, text);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, to);
    TextModel model;
    model.setFont(paneFont());
    model.setText(text);
    // The run's ends are also the ends of its neighbours, drawn elsewhere.
    for (qsizetype position = from + 1; model.nextPosition(position) < to; position = model.nextPosition(position)) {
      QVERIFY2(model.xOf(model.nextPosition(position)) < model.xOf(position), qPrintable(QString::number(position)));
      QCOMPARE(model.positionAtX(0, model.xOf(position)), position);
    }
    QTextLayout whole(text, paneFont());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    whole.setTextOption(option);
    whole.beginLayout();
    QTextLine line = whole.createLine();
    whole.endLayout();
    for (qsizetype position = 0; position <= text.size(); position = model.nextPosition(position)) {
      QVERIFY(std::abs(model.xOf(position) - line.cursorToX(static_cast<int>(position))) < 0.5);
      if (position == text.size()) break;
    }
  }

  void longLinesAreCutIntoPieces_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("Chinese and Latin") << QStringLiteral("汉字abc").repeated(1000);
    QTest::newRow("accents at every cut") << QStringLiteral("e\u0301").repeated(3000);
    QTest::newRow("Arabic, no left-to-right pair") << QStringLiteral("سلام ").repeated(600);
    QTest::newRow("emoji sequences") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467a").repeated(500);
  }

  // No piece is longer than kPieceUnits, none cuts a grapheme, and the caret's
  // x at the line's end is the line's width once every piece is shaped.
  void longLinesAreCutIntoPieces() {
    QFETCH(QString, text);
    TextModel model;
    model.setFont(paneFont());
    model.setText(text);
    TextModel::Piece piece = model.pieceAt(0, 0);
    const QList<qsizetype> stops = stopsForward(model);
    int pieces = 1;
    do {
      QVERIFY(piece.end - piece.start <= kPieceUnits);
      QVERIFY2(stops.contains(piece.end), qPrintable(QString::number(piece.end)));
      static_cast<void>(model.layOut(piece));
      ++pieces;
    } while (model.nextPiece(0, piece));
    QVERIFY(pieces > text.size() / kPieceUnits);
    QVERIFY(std::abs(model.xOf(text.size()) - model.lineWidth(0)) < 0.5);
    QCOMPARE(model.widest(), model.lineWidth(0));
  }

  void editsMeasureAsAWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("to");
    QTest::addColumn<QString>("with");
    const QString longLine = QStringLiteral("汉字abc ").repeated(800);
    QTest::newRow("a key typed in a long line") << longLine << qsizetype{2000} << qsizetype{2000} << QStringLiteral("x");
    QTest::newRow("a piece removed") << longLine << qsizetype{100} << qsizetype{1500} << QString();
    QTest::newRow("a line break into a long line") << longLine << qsizetype{3000} << qsizetype{3000}
                                                   << QStringLiteral("\r\n");
    QTest::newRow("two lines joined") << QStringLiteral("甲乙\r\n丙丁\n戊") << qsizetype{2} << qsizetype{4} << QString();
    QTest::newRow("CR then LF make one break") << QStringLiteral("甲\rX\n乙") << qsizetype{2} << qsizetype{3} << QString();
    QTest::newRow("an LF after a CR") << QStringLiteral("甲\r乙") << qsizetype{2} << qsizetype{2} << QStringLiteral("\n");
    QTest::newRow("lines typed at the end") << QStringLiteral("甲\n") << qsizetype{2} << qsizetype{2}
                                            << QStringLiteral("乙\n\n丙\u2028");
    QTest::newRow("everything replaced") << QStringLiteral("甲\n乙") << qsizetype{0} << qsizetype{3}
                                         << QStringLiteral("丙");
    QTest::newRow("a mark after a cut letter") << QStringLiteral("ab").repeated(600) << qsizetype{512} << qsizetype{512}
                                               << QStringLiteral("\u0301");
  }

  // An edit leaves the lines, the caret's places and their x as a model
  // given the edited text whole has them.
  void editsMeasureAsAWholeText() {
    QFETCH(QString, text);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, to);
    QFETCH(QString, with);
    TextModel edited;
    edited.setFont(paneFont());
    edited.setText(text);
    edited.replace(from, to, with);
    compareWithWhole(edited);
  }

  void editsInTurnMeasureAsAWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Edit>>("edits");
    const QString lines = QStringLiteral("第几行 abc\r\n").repeated(400);  // 3,600 units
    const QString longLine = QStringLiteral("汉字abc ").repeated(800);
    QTest::newRow("typing on, then back and forth") << lines
        << QList<Edit>{{100, 100, QStringLiteral("x")}, {101, 101, QStringLiteral("y")}, {20, 20, QStringLiteral("z")},
                       {3000, 3000, QStringLiteral("w")}, {50, 52, QString()}, {2999, 3001, QStringLiteral("长江")}};
    QTest::newRow("lines added and removed here and there") << lines
        << QList<Edit>{{10, 10, QStringLiteral("\n\n")}, {3000, 3000, QStringLiteral("\r\n")}, {5, 40, QString()},
                       {2900, 2960, QStringLiteral("甲\n乙")}, {0, 0, QStringLiteral("\n")}};
    QTest::newRow("a long line typed in and split") << longLine
        << QList<Edit>{{2000, 2000, QStringLiteral("x")}, {2001, 2001, QStringLiteral("\n")}, {100, 100, QStringLiteral("y")},
                       {4500, 4500, QStringLiteral("\r\n")}, {1999, 2003, QString()}};
    QTest::newRow("everything replaced after edits") << lines
        << QList<Edit>{{100, 100, QStringLiteral("x")}, {0, 3601, QStringLiteral("新的\n文本")}, {3, 3, QStringLiteral("y")}};
  }

  // Edits one after another, before and after each other, leave the model as
  // a model given each edited text whole has it.
  void editsInTurnMeasureAsAWholeText() {
    QFETCH(QString, text);
    QFETCH(QList<Edit>, edits);
    TextModel edited;
    edited.setFont(paneFont());
    edited.setText(text);
    for (const Edit& edit : edits) {
      edited.replace(edit.from, edit.to, edit.with);
      compareWithWhole(edited);
      if (QTest::currentTestFailed()) return;
    }
  }

 private:
  // `edited` has the lines, the caret's places and their x of a model given
  // its text whole.
  static void compareWithWhole(const TextModel& edited) {
    const QString text = edited.text();
    TextModel whole;
    whole.setFont(paneFont());
    whole.setText(text);
    QCOMPARE(edited.lineCount(), whole.lineCount());
    for (qsizetype line = 0; line < whole.lineCount(); ++line) {
      QCOMPARE(edited.lineStart(line), whole.lineStart(line));
      QCOMPARE(edited.lineEnd(line), whole.lineEnd(line));
      QVERIFY2(std::abs(edited.lineWidth(line) - whole.lineWidth(line)) < 1, qPrintable(QStringLiteral("%1: %2 %3").arg(line).arg(edited.lineWidth(line)).arg(whole.lineWidth(line))));
    }
    QCOMPARE(stopsForward(edited), stopsForward(whole));
    for (qsizetype position = 0; position <= whole.size(); position += 37) {
      const qsizetype place = whole.validPosition(position);
      QVERIFY(std::abs(edited.xOf(place) - whole.xOf(place)) < 1);
    }
  }
};

QTEST_MAIN(TextModelTest)
#include "text_model_test.moc"
