// The window as it opens: every control, its text, place and state, the focus
// order, the frame, and the settings record read back from the boxes.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QFontMetricsF>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSizeF>
#include <QStyle>
#include <QStyleOptionButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

#include "engine/conversion.h"
#include "ui/captions.h"
#include "ui/clipboard.h"
#include "ui/form1.h"
#include "ui/text_pane.h"

// Builds a fresh form for each check and compares it with tables written out by hand, so a moved,
// renamed or restyled control shows up as a failed row. The control table drives one data row per
// control, and its length is compared with the form's own count of children, so the table and the
// form must agree in both directions. The remaining slots look at the frame, drawing, fonts, focus
// order and settings record. Slots ending in _data supply the rows for the slot of the same name.
// No form is carried from one slot to another; only the clipboard object is shared.
Q_DECLARE_METATYPE(quiztidy::ConversionSettings)

namespace {

using quiztidy::ConversionSettings;
using quiztidy::ui::Form1;

// Row n of the find/replace rows, in logical pixels (15 twips each): boxes at
// top 24 n, labels 3 pixels lower.
constexpr int rowTop(int n) { return 24 * n; }
// Rows count from 1, so row 1 has its boxes at 24 and its labels at 27, and row 8 has them at 192
// and 195.
constexpr int rowLabelTop(int n) { return 24 * n + 3; }

// One row of the control table. Name and index together pick a single control, because the eight
// labels of an array share one object name.
struct ExpectedControl {
  QByteArray name;
  // Counts from 0 at the top of the window, so the label of row n has index n - 1.
  int index;  // within a control array (Label1, Label2); 0 for the others
  // Compared with the class name Qt's meta-object reports, so it carries the namespace where there
  // is one and a subclass would not match.
  const char* kind;
  QString text;
  // Relative to the form, in logical pixels.
  QRect geometry;
  // Push buttons carry false here too, but controlAtStart compares this only after a cast to
  // QCheckBox succeeds.
  bool checked;  // check boxes only
};

// Gives 45 entries: 13 single controls written out, then four for each of the eight rows.
// everyControlIsInTheTable relies on that total, so a control added to the form needs an entry
// here.
QList<ExpectedControl> expectedControls() {
  QList<ExpectedControl> controls = {
      {"Image1", 0, "QLabel", QString(), QRect(0, 0, 600, 455), false},
      {"Label3", 0, "QLabel", QStringLiteral("题目选项分隔符 | 或 "), QRect(344, 320, 129, 17), false},
      {"Text10", 0, "QLineEdit", QStringLiteral("."), QRect(480, 320, 73, 18), false},
      {"Check1", 0, "QCheckBox", QStringLiteral("第一个.号前为题目，去掉回车"), QRect(344, 344, 209, 17), true},
      {"Check2", 0, "QCheckBox", QStringLiteral("第一个.号后每个回车前加A.B.C.D."), QRect(344, 368, 209, 17), true},
      {"Command1", 0, "QPushButton", QStringLiteral("选择题-剪贴板替换"), QRect(320, 392, 249, 33), false},
      {"Command6", 0, "QPushButton", QStringLiteral("其它题型分次复制题目/答案/注释 去换行"), QRect(320, 424, 249, 25), false},
      {"txt1", 0, "quiztidy::ui::TextPane", QString(), QRect(600, 0, 321, 193), false},
      {"Command4", 0, "QPushButton", QStringLiteral("粘贴"), QRect(600, 192, 161, 25), false},
      {"Command2", 0, "QPushButton", QStringLiteral("复制"), QRect(760, 192, 161, 25), false},
      {"txt2", 0, "quiztidy::ui::TextPane", QString(), QRect(600, 216, 321, 209), false},
      {"Command5", 0, "QPushButton", QStringLiteral("粘贴"), QRect(600, 424, 169, 33), false},
      {"Command3", 0, "QPushButton", QStringLiteral("复制"), QRect(768, 424, 153, 33), false},
  };
  // The starting text of each find box, top row first; row n reads element n - 1.
  const std::array<QString, 8> findTexts = {
      QStringLiteral("A回车"), QStringLiteral("B回车"), QStringLiteral("C回车"),
      QStringLiteral("D回车"), QStringLiteral("未作答"), QStringLiteral("-回车"),
      QStringLiteral("①"), QStringLiteral("答题结果回车"),
  };
  // n starts at 1 because it is part of the box names and of the row positions; only the array
  // lookups and the label indexes subtract one.
  for (int n = 1; n <= 8; ++n) {
    const QByteArray find = "Text" + QByteArray::number(n);
    // The replace box's name is the find box's name with "01" added: row 1 has Text1 and Text101,
    // row 8 has Text8 and Text801.
    const QByteArray replace = find + "01";
    controls.append({"Label1", n - 1, "QLabel", QStringLiteral("查找："), QRect(344, rowLabelTop(n), 41, 17), false});
    controls.append({find, 0, "QLineEdit", findTexts[n - 1],
                     QRect(376, rowTop(n), 65, 18), false});
    controls.append({"Label2", n - 1, "QLabel", QStringLiteral("替换："), QRect(456, rowLabelTop(n), 41, 17), false});
    // Row 7 is the one row whose replace box starts with a text; the others start empty.
    controls.append({replace, 0, "QLineEdit",
                     n == 7 ? QStringLiteral("_____") : QString(), QRect(488, rowTop(n), 65, 18), false});
  }
  return controls;
}

// The n-th of the controls called `name`, counted from the top of the window.
QWidget* findControl(const Form1& form, const char* name, int index) {
  // Direct children only, so widgets inside another control, such as a pane's scroll bars, are
  // never picked up.
  QList<QWidget*> found = form.findChildren<QWidget*>(QString::fromLatin1(name),
                                                     Qt::FindDirectChildrenOnly);
  // Sorting by y ties an index to a row on screen whatever order the form created its labels in.
  // Labels of one array lie 24 pixels apart, so no two compare equal.
  std::sort(found.begin(), found.end(),
            [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
  // An index past the end gives null, which the caller reports as a failed check instead of
  // reading beyond the list.
  return index < found.size() ? found.at(index) : nullptr;
}

// Tries each kind of control in turn. The QAbstractButton cast serves both push buttons and check
// boxes, and the picture, being a label, gives the empty text its table entry expects.
QString shownText(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* box = qobject_cast<const QLineEdit*>(control)) return box->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* pane = qobject_cast<const quiztidy::ui::TextPane*>(control)) return pane->text();
  // A visible marker rather than an empty string: a control of an unforeseen class then fails the
  // comparison instead of passing for one without text.
  return QStringLiteral("<no text>");
}

// All 27 controls that Tab should reach: the sixteen row boxes, Text10, both check boxes, both
// panes and the six buttons. From row 2 on, the replace box comes before the find box of its row.
const QStringList kFocusOrder = {
    QStringLiteral("Text1"),    QStringLiteral("Text101"), QStringLiteral("Command1"),
    QStringLiteral("Text201"),  QStringLiteral("Text2"),   QStringLiteral("Text301"),
    QStringLiteral("Text3"),    QStringLiteral("Text401"), QStringLiteral("Text4"),
    QStringLiteral("Text501"),  QStringLiteral("Text5"),   QStringLiteral("Text601"),
    QStringLiteral("Text6"),    QStringLiteral("Text701"), QStringLiteral("Text7"),
    QStringLiteral("Check1"),   QStringLiteral("Check2"),  QStringLiteral("Text801"),
    QStringLiteral("Text8"),    QStringLiteral("txt1"),    QStringLiteral("Command2"),
    QStringLiteral("txt2"),     QStringLiteral("Command3"), QStringLiteral("Text10"),
    QStringLiteral("Command4"), QStringLiteral("Command5"), QStringLiteral("Command6"),
};

// The colour of logical pixel `at` in a grab of the window, which holds device
// pixels: the device pixel at the logical pixel's centre, on a screen of any scale.
QColor pixelAt(const QImage& shot, QPoint at) {
  const qreal ratio = shot.devicePixelRatio();
  // Adding half a pixel before scaling aims at the middle of the logical pixel. At a scale of 1.5,
  // x = 300 gives 300.5 * 1.5 = 450.75, so device column 450 is read; at 1 it is 300 and at 2 it
  // is 601.
  return shot.pixelColor(static_cast<int>((at.x() + 0.5) * ratio), static_cast<int>((at.y() + 0.5) * ratio));
}

// Visibility is asked relative to the window, because focusChainFollowsTheWindowOrder never shows
// its form and isVisible would be false for every control there.
bool takesTabFocus(const QWidget* widget) {
  return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
         widget->isVisibleTo(widget->window());
}

}  // namespace

// Each slot builds its own Form1, so text typed, a resize or a changed check box in one test
// cannot reach the next.
class Form1WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once, before any other slot, so the application has its name before the
  // first form is built.
  void initTestCase() {
    QApplication::setApplicationName(QString::fromUtf16(quiztidy::ui::kApplicationName));
  }

  void controlAtStart_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("checked");
    for (const ExpectedControl& c : expectedControls()) {
      // Array labels get their index in the row name, as in "Label1[0]", so that a failure says
      // which of the eight it concerns.
      const bool inArray = c.name == "Label1" || c.name == "Label2";
      const QByteArray row = inArray ? c.name + "[" + QByteArray::number(c.index) + "]" : c.name;
      // The kind is turned into a QByteArray because the streamed type must be the one its column
      // was declared with.
      QTest::newRow(row.constData()) << c.name << c.index << QByteArray(c.kind)
                                     << c.text << c.geometry << c.checked;
    }
  }

  // Checks what all controls have in common first, then what only check boxes, line edits or
  // buttons have, each behind a cast that gives null for the other kinds.
  void controlAtStart() {
    QFETCH(QByteArray, name);
    QFETCH(int, index);
    QFETCH(QByteArray, kind);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(bool, checked);

    Form1 form(clipboard_);
    QWidget* control = findControl(form, name.constData(), index);
    // Leaves the slot when the control is missing, before the lines below use the pointer.
    QVERIFY2(control != nullptr, name.constData());
    QCOMPARE(QByteArray(control->metaObject()->className()), kind);
    QCOMPARE(shownText(control), text);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isEnabled());
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
      QCOMPARE(check->checkState(), checked ? Qt::Checked : Qt::Unchecked);
    }
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
      // The mask drops the vertical part of the alignment, which would otherwise make the
      // comparison fail for a box that is aligned correctly from left to right.
      const Qt::Alignment horizontal = box->alignment() & Qt::AlignHorizontal_Mask;
      QCOMPARE(horizontal, name == "Text10" ? Qt::AlignHCenter : Qt::AlignLeft);
      QVERIFY(!box->isReadOnly());
      // A text wider than its box (row 8's) shows from its start.
      QCOMPARE(box->cursorPosition(), 0);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      // Qt makes a shortcut out of an ampersand in a button's text, so this also catches a caption
      // that gained one.
      QVERIFY(button->shortcut().isEmpty());
    }
  }

  // Completes controlAtStart, which finds each table entry on the form but would not notice an
  // extra control. Equal counts leave no room for one.
  void everyControlIsInTheTable() {
    Form1 form(clipboard_);
    const QList<QWidget*> children = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), expectedControls().size());
    for (const QWidget* child : children) {
      QVERIFY2(!child->objectName().isEmpty(), child->metaObject()->className());
    }
  }

  void rowLabelsAreArraysOfEight() {
    Form1 form(clipboard_);
    for (const char* name : {"Label1", "Label2"}) {
      // Exactly eight is asked for here, since findControl is content with any number above the
      // index it is given.
      QCOMPARE(form.findChildren<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly).size(), 8);
    }
  }

  void windowAtStart() {
    Form1 form(clipboard_);
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("专用于APP《Vantlo》截图微信文字识别剪贴板文字替换工具"));
    QCOMPARE(form.size(), QSize(920, 456));
    QVERIFY(form.isWindow());

    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    // A customised frame would have to name every decoration it keeps.
    QVERIFY(!flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(!flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));

    // Resizable: nothing pins the size.
    QCOMPARE(form.minimumSize(), QSize(0, 0));
    // QWIDGETSIZE_MAX is the limit Qt gives a widget whose maximum was never set.
    QCOMPARE(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    const QIcon icon = form.windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
  }

  void pictureAtNaturalSizeBehindEverything() {
    Form1 form(clipboard_);
    auto* picture = form.findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(picture != nullptr);
    const QPixmap pixmap = picture->pixmap();
    QVERIFY(!pixmap.isNull());
    // The logical size is rounded because the device size already was: at 1.5 the height is 683
    // device pixels, which is 455.33 logical ones and rounds back to 455.
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(600, 455));
    // Drawn for the screen's own pixels, so that nothing is stretched on a
    // scaled screen: 900 x 683 at 1.5, 1200 x 910 at 2.
    const qreal ratio = form.devicePixelRatioF();
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    QCOMPARE(pixmap.size(), QSize(qRound(600 * ratio), qRound(455 * ratio)));
    // With scaled contents the label would stretch the pixmap to its own size and hide a wrongly
    // sized one.
    QVERIFY(!picture->hasScaledContents());
    // Children are stacked in list order: the first is drawn under all others.
    const QList<QWidget*> stack = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(stack.first(), picture);
  }

  void backgrounds() {
    Form1 form(clipboard_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shot = form.grab().toImage();
    // Taken from the form's palette rather than written as a fixed colour, since the button face
    // depends on the style and system theme.
    const QColor buttonFace = form.palette().color(QPalette::Button);

    // The one pixel row under the picture shows the window's own background.
    QCOMPARE(pixelAt(shot, {300, 455}), QColor(Qt::white));
    // Corners that no caption reaches: row labels in the button face, the
    // separator label and the check boxes in white, all opaque over the picture.
    const auto corner = [&](const QWidget* w) { return pixelAt(shot, w->geometry().bottomRight()); };
    // The find and replace boxes overlap the right end of their labels but end higher. In row 1
    // the label's corner is at (384, 43) while the box's last pixel row is 41, so the sampled
    // pixel belongs to the label.
    for (const QLabel* label : form.findChildren<QLabel*>(QStringLiteral("Label1")) +
                                   form.findChildren<QLabel*>(QStringLiteral("Label2"))) {
      QCOMPARE(corner(label), buttonFace);
    }
    for (const char* name : {"Label3", "Check1", "Check2"}) {
      QCOMPARE(corner(form.findChild<QWidget*>(QString::fromLatin1(name))), QColor(Qt::white));
    }
  }

  // Every caption shows whole at the scale the test runs at (CTest runs this
  // test at QT_SCALE_FACTOR 1, 1.5 and 2): its text fits, in width and height,
  // the part of its control that draws text.
  void captionsFitTheirControls() {
    Form1 form(clipboard_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int captions = 0;
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QString caption;
      QRect room;
      // The pixmap test keeps the picture out: it is a label too, but has no caption to measure.
      if (auto* label = qobject_cast<QLabel*>(child); label != nullptr && label->pixmap().isNull()) {
        caption = label->text();
        room = label->contentsRect();
      } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
        QStyleOptionButton option;
        // Fills in the button's rectangle, state and font metrics, from which the style works out
        // the part left for the text.
        option.initFrom(button);
        option.text = button->text();
        caption = button->text();
        const bool isCheck = qobject_cast<QCheckBox*>(button) != nullptr;
        // A check box loses the width of its indicator and a push button that of its frame, so the
        // whole widget's rectangle would promise more room than the text gets.
        room = button->style()->subElementRect(
            isCheck ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
      } else {
        // Line edits, panes and the picture end up here and are not counted.
        continue;
      }
      ++captions;
      // Passing the widget as the paint device measures the text at the resolution it is drawn
      // with.
      const QFontMetricsF metrics(child->font(), child);
      const QSizeF needed(metrics.horizontalAdvance(caption), metrics.height());
      const QByteArray what = child->objectName().toUtf8() + ": needs " +
                              QByteArray::number(needed.width()) + " x " + QByteArray::number(needed.height()) +
                              ", has " + QByteArray::number(room.width()) + " x " +
                              QByteArray::number(room.height());
      QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(), what.constData());
    }
    // The sixteen row labels, Label3, the two check boxes and the six buttons.
    QCOMPARE(captions, 25);
  }

  // Makes the window larger than its starting 920 x 456 and expects every child's geometry
  // unchanged, which a layout or anchoring would break.
  void controlsKeepTheirPlaceWhenResized() {
    Form1 form(clipboard_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QList<QWidget*> children = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<QRect> before;
    for (const QWidget* child : children) before.append(child->geometry());
    form.resize(1200, 700);
    // Waits for the new size, as a shown window may be resized by the window system only after
    // resize returns.
    QTRY_COMPARE(form.size(), QSize(1200, 700));
    for (qsizetype i = 0; i < children.size(); ++i) {
      QCOMPARE(children.at(i)->geometry(), before.at(i));
    }
    const QImage shot = form.grab().toImage();
    // This point lies outside the original window, so it shows that the newly uncovered area is
    // painted in the same white.
    QCOMPARE(pixelAt(shot, {1100, 600}), QColor(Qt::white));
  }

  void panes() {
    Form1 form(clipboard_);
    for (const char* name : {"txt1", "txt2"}) {
      auto* pane = form.findChild<quiztidy::ui::TextPane*>(QString::fromLatin1(name));
      QVERIFY(pane != nullptr);
      QCOMPARE(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      QCOMPARE(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

      const QFont font = pane->font();
      const QStringList families = font.families();
      // At least one more family must follow the three compared below, as a fallback for systems
      // that have none of them.
      QVERIFY(families.size() >= 4);
      QCOMPARE(families.mid(0, 3),
               (QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun")}));
      QCOMPARE(font.pointSize(), 12);
      QCOMPARE(font.weight(), QFont::Normal);
      QVERIFY(!font.italic());
      QVERIFY(!font.underline());
      QVERIFY(!font.strikeOut());
      // One of the named fonts is really found (here a Debian CJK font when
      // the Windows one is missing), rather than whatever the system falls to.
      const QString used = QFontInfo(font).family();
      QVERIFY2(families.contains(used), qPrintable(used));
    }
  }

  void otherControlsUseTheDefaultFont() {
    Form1 form(clipboard_);
    for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (qobject_cast<const quiztidy::ui::TextPane*>(child) != nullptr) continue;
      // Qt sets this attribute on a widget that was given a font of its own, so its absence means
      // the font is inherited.
      QVERIFY2(!child->testAttribute(Qt::WA_SetFont), qPrintable(child->objectName()));
    }
  }

  void boxesHaveNoLengthLimit() {
    Form1 form(clipboard_);
    // Longer than the 32767 units a line edit accepts by default; a box still at that limit would
    // cut the text and fail the size check.
    const QString longText(70000, u'①');
    for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
      box->setText(longText);
      QCOMPARE(box->text().size(), longText.size());
    }
  }

  // Walks Qt's focus chain directly, without showing the window or sending keys.
  // tabWalksTheFocusOrderFromText1 checks the same order with real key presses.
  void focusChainFollowsTheWindowOrder() {
    Form1 form(clipboard_);
    auto* first = form.findChild<QWidget*>(QStringLiteral("Text1"));
    QVERIFY(first != nullptr);
    QStringList chain;
    QWidget* widget = first;
    do {
      // The chain also links widgets that Tab passes over, such as labels, so these are left out
      // of the recorded names.
      if (takesTabFocus(widget)) chain.append(widget->objectName());
      widget = widget->nextInFocusChain();
    } while (widget != first && chain.size() <= kFocusOrder.size());
    QCOMPARE(chain, kFocusOrder);
  }

  void tabWalksTheFocusOrderFromText1() {
    Form1 form(clipboard_);
    form.show();
    // A window that is not active has no focus widget, and the lines below use that pointer
    // without checking it.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.findChild<QWidget*>(QStringLiteral("Text1")));

    QStringList visited = {QApplication::focusWidget()->objectName()};
    // Makes 27 presses after the starting entry, so 28 names are recorded and the last press must
    // wrap round to Text1.
    for (qsizetype i = 0; i < kFocusOrder.size(); ++i) {
      // Sent to whichever control has the focus at that moment. A pane that kept Tab for itself
      // would leave the focus in place and its name would appear twice.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, kFocusOrder + QStringList{QStringLiteral("Text1")});
  }

  // Each row names at most one box to retype, the state of both check boxes and the record
  // expected back. An empty box name leaves every box as the form opened it.
  void readConversionSettings_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<Qt::CheckState>("check1");
    QTest::addColumn<Qt::CheckState>("check2");
    QTest::addColumn<ConversionSettings>("expected");

    const ConversionSettings defaults;
    // Ties the form's starting texts to the engine's own defaults: changing one without the other
    // fails this row.
    QTest::newRow("at start") << QString() << QString() << Qt::Checked << Qt::Checked << defaults;

    // Each box lands in its own field, spaces and "回车" kept as typed.
    const QString typed = QStringLiteral("  回车 x ");
    for (int n = 1; n <= 8; ++n) {
      // A copy of the defaults with a single field changed, so a text that lands in the wrong
      // field fails twice over: once where it is missing and once where it should not be.
      ConversionSettings find = defaults;
      find.rows[n - 1].findText = typed.toStdU16String();
      QTest::addRow("find box of row %d", n)
          << QStringLiteral("Text%1").arg(n) << typed << Qt::Checked << Qt::Checked << find;
      ConversionSettings replace = defaults;
      replace.rows[n - 1].replaceText = typed.toStdU16String();
      // Gives the replace box's name by arithmetic: row 1 is 1 * 100 + 1 = 101, row 8 is 801.
      QTest::addRow("replace box of row %d", n)
          << QStringLiteral("Text%1").arg(n * 100 + 1) << typed << Qt::Checked << Qt::Checked << replace;
    }
    ConversionSettings separator = defaults;
    separator.separatorText = typed.toStdU16String();
    QTest::newRow("separator with spaces") << QStringLiteral("Text10") << typed << Qt::Checked
                                           << Qt::Checked << separator;

    // Emptied boxes give empty texts.
    ConversionSettings emptyFind = defaults;
    // Element 6 is row 7, the only row where both boxes start with a text, so emptying either one
    // really changes the record.
    emptyFind.rows[6].findText.clear();
    QTest::newRow("find box emptied") << QStringLiteral("Text7") << QString() << Qt::Checked
                                      << Qt::Checked << emptyFind;
    ConversionSettings emptyReplace = defaults;
    emptyReplace.rows[6].replaceText.clear();
    QTest::newRow("replace box emptied") << QStringLiteral("Text701") << QString() << Qt::Checked
                                         << Qt::Checked << emptyReplace;
    ConversionSettings emptySeparator = defaults;
    emptySeparator.separatorText.clear();
    QTest::newRow("separator emptied") << QStringLiteral("Text10") << QString() << Qt::Checked
                                       << Qt::Checked << emptySeparator;

    // Longer than a line edit's own default limit of 32767 units.
    const QString longText(40000, u'题');
    ConversionSettings longFind = defaults;
    longFind.rows[0].findText = longText.toStdU16String();
    QTest::newRow("long find text") << QStringLiteral("Text1") << longText << Qt::Checked
                                    << Qt::Checked << longFind;

    // Only a ticked box gives true.
    ConversionSettings noFlatten = defaults;
    // Shared by the next two rows: unticked and partially checked must both give false.
    noFlatten.flattenStem = false;
    QTest::newRow("Check1 unticked") << QString() << QString() << Qt::Unchecked << Qt::Checked << noFlatten;
    QTest::newRow("Check1 partially checked") << QString() << QString() << Qt::PartiallyChecked
                                              << Qt::Checked << noFlatten;
    ConversionSettings noLabels = defaults;
    noLabels.labelOptions = false;
    QTest::newRow("Check2 unticked") << QString() << QString() << Qt::Checked << Qt::Unchecked << noLabels;
    QTest::newRow("Check2 partially checked") << QString() << QString() << Qt::Checked
                                              << Qt::PartiallyChecked << noLabels;
  }

  void readConversionSettings() {
    QFETCH(QString, box);
    QFETCH(QString, boxText);
    QFETCH(Qt::CheckState, check1);
    QFETCH(Qt::CheckState, check2);
    QFETCH(ConversionSettings, expected);

    Form1 form(clipboard_);
    // Rows that only concern the check boxes, and the one for the starting state, skip the typing.
    if (!box.isEmpty()) {
      auto* edit = form.findChild<QLineEdit*>(box);
      QVERIFY(edit != nullptr);
      // Typed as a user would: select all and type over it.
      edit->selectAll();
      edit->del();
      edit->insert(boxText);
      // Confirms the box took the text whole, so a later mismatch can be laid to the reading of
      // the settings and not to the typing.
      QCOMPARE(edit->text(), boxText);
    }
    form.findChild<QCheckBox*>(QStringLiteral("Check1"))->setCheckState(check1);
    form.findChild<QCheckBox*>(QStringLiteral("Check2"))->setCheckState(check2);

    const ConversionSettings settings = form.readConversionSettings();
    // Field by field first, because these comparisons print both texts and show which field
    // differs.
    for (std::size_t i = 0; i < settings.rows.size(); ++i) {
      QCOMPARE(QString::fromStdU16String(settings.rows[i].findText),
               QString::fromStdU16String(expected.rows[i].findText));
      QCOMPARE(QString::fromStdU16String(settings.rows[i].replaceText),
               QString::fromStdU16String(expected.rows[i].replaceText));
    }
    QCOMPARE(QString::fromStdU16String(settings.separatorText),
             QString::fromStdU16String(expected.separatorText));
    QCOMPARE(settings.flattenStem, expected.flattenStem);
    QCOMPARE(settings.labelOptions, expected.labelOptions);
    // The whole record is compared last, to catch a difference in any field the comparisons above
    // do not name.
    QVERIFY(settings == expected);
  }

 private:
  // A member, so it outlives the forms, which are local to their slots and are given it when they
  // are built.
  quiztidy::ui::SystemClipboard clipboard_;
};

// Creates the QApplication before the test object, which the clipboard member and the widgets
// need, and then runs the private slots.
QTEST_MAIN(Form1WindowTest)
#include "form1_window_test.moc"
