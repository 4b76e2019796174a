#include "ui/form1.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWindow>
#include <QtGlobal>

#include "ui/action_steps.h"
#include "ui/artwork.h"
#include "ui/captions.h"
#include "ui/conversion_caption.h"
#include "ui/clipboard.h"
#include "ui/date_time_text.h"
#include "ui/messages.h"
#include "ui/text_pane.h"

namespace quiztidy::ui {
namespace {

// The layout is kept in twips, as the window was drawn; 15 twips are one
// logical pixel, and Qt's high-DPI scaling maps logical pixels onto the screen.
constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

constexpr QRect toPixels(TwipsRect twips) {
  return QRect(twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel,
               twips.width / kTwipsPerPixel, twips.height / kTwipsPerPixel);
}

constexpr int kClientWidth = 13800;
constexpr int kClientHeight = 6840;

// The eight substitution rows share one geometry and differ only in their
// tops: the boxes of row n stand at 360 n, its labels 45 twips lower so that
// their captions sit on the boxes' text line.
constexpr int kRowPitch = 360;
constexpr int kRowLabelDrop = 45;
constexpr TwipsRect kFindLabelPlace{5160, 0, 615, 255};
constexpr TwipsRect kFindBoxPlace{5640, 0, 975, 270};
constexpr TwipsRect kReplaceLabelPlace{6840, 0, 615, 255};
constexpr TwipsRect kReplaceBoxPlace{7320, 0, 975, 270};

constexpr TwipsRect atTop(TwipsRect rect, int top) {
  rect.top = top;
  return rect;
}

// The row boxes by the window's names, row 1 first.
using RowNames = std::array<const char16_t*, 8>;
constexpr RowNames kFindBoxNames = {u"Text1", u"Text2", u"Text3", u"Text4",
                                    u"Text5", u"Text6", u"Text7", u"Text8"};
constexpr RowNames kReplaceBoxNames = {u"Text101", u"Text201", u"Text301", u"Text401",
                                       u"Text501", u"Text601", u"Text701", u"Text801"};

// The focus order by the window's names. From row 2 on the replace box comes
// before the find box of its row, and Command1 follows row 1.
constexpr std::array kFocusOrder = {
    u"Text1",   u"Text101", u"Command1", u"Text201",  u"Text2",    u"Text301", u"Text3",
    u"Text401", u"Text4",   u"Text501",  u"Text5",    u"Text601",  u"Text6",   u"Text701",
    u"Text7",   u"Check1",  u"Check2",   u"Text801",  u"Text8",    u"txt1",    u"Command2",
    u"txt2",    u"Command3", u"Text10",  u"Command4", u"Command5", u"Command6",
};

// The panes' font is 宋体; the other names are that font under its Latin names
// and CJK fonts that Debian ships, so that Chinese reads on machines without
// the Windows font.
const QStringList& paneFontFamilies() {
  static const QStringList families = {
      QStringLiteral("宋体"),
      QStringLiteral("SimSun"),
      QStringLiteral("NSimSun"),
      QStringLiteral("AR PL UMing CN"),
      QStringLiteral("Noto Serif CJK SC"),
      QStringLiteral("WenQuanYi Micro Hei"),
      QStringLiteral("Noto Sans CJK SC"),
  };
  return families;
}
constexpr int kPaneFontPointSize = 12;

QFont paneFont() {
  QFont font;
  font.setFamilies(paneFontFamilies());
  font.setPointSize(kPaneFontPointSize);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

QString text(const char16_t* caption) { return QString::fromUtf16(caption); }
QString text(const std::u16string& value) { return QString::fromStdU16String(value); }

// The engine reads a QString's code units in place.
std::u16string_view engineText(const QString& value) {
  return {reinterpret_cast<const char16_t*>(value.utf16()), static_cast<std::size_t>(value.size())};
}

// Enter and Return press the focused button, as Space does, and as they do on
// Windows; Qt's own buttons take them only in a dialog. A key held down
// presses once, as Space does.
class EnterPressesButton final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The keypad's Enter comes with the keypad modifier; any other modifier
    // makes another key.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr) return false;
    if (!key->isAutoRepeat() && button->isEnabled()) button->click();
    return true;
  }
};

// Buttons and check boxes would take "&x" for a keyboard shortcut; no caption
// of this window has one, so an ampersand is shown as itself.
QString withoutShortcut(const char16_t* caption) {
  return text(caption).replace(u'&', QStringLiteral("&&"));
}

// Makes the widget opaque in `colour`, whichever role its kind paints its
// background with (buttons and check boxes use the button role).
void fillBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(widget->backgroundRole(), colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

Form1::Form1(Clipboard& clipboard, QWidget* parent)
    : QWidget(parent), clipboard_(clipboard), presentMessage_(showMessageBox) {
  setObjectName(QStringLiteral("Form1"));
  // Only the maximise hint goes: replacing the whole flag set would lose the
  // close box on some platforms, and a customised frame without a title hint
  // loses the title bar on X11.
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setWindowTitle(text(kCaptionAtStart));
  // The launcher's icon, so that the title bar, the task bar and the menu
  // show one icon, sharp at every size they ask for.
  setWindowIcon(programIcon());
  resize(toPixels({0, 0, kClientWidth, kClientHeight}).size());

  createControls();
  placeControls();
  setFocusOrder();
  setAccessibleNames();
  createConnections();
  findBoxes.front()->setFocus();  // Text1
}

void Form1::createControls() {
  // Created first, so that every other control is drawn over it.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  showPictureForScreen();
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  const auto makeLabel = [this](const char16_t* name, const char16_t* caption) {
    auto* label = new QLabel(text(caption), this);
    label->setObjectName(text(name));
    return label;
  };
  const auto makeBox = [this](const char16_t* name, const std::u16string& value) {
    auto* box = new QLineEdit(text(value), this);
    box->setObjectName(text(name));
    box->setMaxLength(std::numeric_limits<int>::max());
    // Show a text that is wider than its box from its start, not its end.
    box->setCursorPosition(0);
    return box;
  };
  auto* enterPressesButton = new EnterPressesButton(this);
  const auto makeButton = [this, enterPressesButton](const char16_t* name, const char16_t* caption) {
    auto* button = new QPushButton(withoutShortcut(caption), this);
    button->setObjectName(text(name));
    button->installEventFilter(enterPressesButton);
    return button;
  };
  const auto makeCheck = [this](const char16_t* name, const char16_t* caption, bool ticked) {
    auto* check = new QCheckBox(withoutShortcut(caption), this);
    check->setObjectName(text(name));
    check->setChecked(ticked);
    fillBackground(check, Qt::white);
    return check;
  };
  // Tab walks the window's focus order from a pane, as from the single-line boxes.
  const auto makePane = [this](const char16_t* name) {
    auto* pane = new TextPane(clipboard_, this);
    pane->setObjectName(text(name));
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setFont(paneFont());
    return pane;
  };

  for (std::size_t i = 0; i < kRows; ++i) {
    Label1[i] = makeLabel(u"Label1", kFindLabel);
    Label2[i] = makeLabel(u"Label2", kReplaceLabel);
    // The row labels keep the platform's opaque button face over the picture.
    fillBackground(Label1[i], Label1[i]->palette().color(QPalette::Button));
    fillBackground(Label2[i], Label2[i]->palette().color(QPalette::Button));
  }

  // Every default comes from a default-constructed record, the one place the
  // conversion's defaults are written.
  const ConversionSettings defaults;
  static_assert(std::tuple_size_v<RowNames> == kRows);
  for (std::size_t i = 0; i < kRows; ++i) {
    findBoxes[i] = makeBox(kFindBoxNames[i], defaults.rows[i].findText);
  }
  for (std::size_t i = 0; i < kRows; ++i) {
    replaceBoxes[i] = makeBox(kReplaceBoxNames[i], defaults.rows[i].replaceText);
  }

  Label3 = makeLabel(u"Label3", kSeparatorLabel);
  fillBackground(Label3, Qt::white);
  Text10 = makeBox(u"Text10", defaults.separatorText);
  Text10->setAlignment(Qt::AlignCenter);
  Check1 = makeCheck(u"Check1", kFlattenStemCheck, defaults.flattenStem);
  Check2 = makeCheck(u"Check2", kLabelOptionsCheck, defaults.labelOptions);
  Command1 = makeButton(u"Command1", kConvertChoiceButton);
  Command6 = makeButton(u"Command6", kFlattenButton);

  txt1 = makePane(u"txt1");
  Command4 = makeButton(u"Command4", kPasteButton);
  Command2 = makeButton(u"Command2", kCopyButton);
  txt2 = makePane(u"txt2");
  Command5 = makeButton(u"Command5", kPasteButton);
  Command3 = makeButton(u"Command3", kCopyButton);
}

void Form1::placeControls() {
  // No layout manager: every control keeps its place whatever the window's size.
  std::initializer_list<std::pair<QWidget*, TwipsRect>> places = {
      {Image1, {0, 0, 9000, 6825}},
      {Label3, {5160, 4800, 1935, 255}},
      {Text10, {7200, 4800, 1095, 270}},
      {Check1, {5160, 5160, 3135, 255}},
      {Check2, {5160, 5520, 3135, 255}},
      {Command1, {4800, 5880, 3735, 495}},
      {Command6, {4800, 6360, 3735, 375}},
      {txt1, {9000, 0, 4815, 2895}},
      {Command4, {9000, 2880, 2415, 375}},
      {Command2, {11400, 2880, 2415, 375}},
      {txt2, {9000, 3240, 4815, 3135}},
      {Command5, {9000, 6360, 2535, 495}},
      {Command3, {11520, 6360, 2295, 495}},
  };
  for (const auto& [control, place] : places) {
    control->setGeometry(toPixels(place));
  }

  for (std::size_t i = 0; i < kRows; ++i) {
    const int boxTop = kRowPitch * static_cast<int>(i + 1);
    const int labelTop = boxTop + kRowLabelDrop;
    Label1[i]->setGeometry(toPixels(atTop(kFindLabelPlace, labelTop)));
    findBoxes[i]->setGeometry(toPixels(atTop(kFindBoxPlace, boxTop)));
    Label2[i]->setGeometry(toPixels(atTop(kReplaceLabelPlace, labelTop)));
    replaceBoxes[i]->setGeometry(toPixels(atTop(kReplaceBoxPlace, boxTop)));
  }
  Image1->lower();
}

void Form1::setFocusOrder() {
  QWidget* previous = nullptr;
  for (const char16_t* name : kFocusOrder) {
    auto* next = findChild<QWidget*>(text(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(next != nullptr);
    if (previous != nullptr) {
      setTabOrder(previous, next);
    }
    previous = next;
  }
}

void Form1::setAccessibleNames() {
  // Buttons, check boxes and labels are named by their captions. The boxes
  // have none of their own: a screen reader tells the sixteen row boxes apart
  // by row and role, the rest by what they hold.
  for (std::size_t i = 0; i < kRows; ++i) {
    const QString row = QString::number(i + 1);
    findBoxes[i]->setAccessibleName(text(kRowBoxNameFormat).arg(row, text(kFindBoxRole)));
    replaceBoxes[i]->setAccessibleName(text(kRowBoxNameFormat).arg(row, text(kReplaceBoxRole)));
  }
  Text10->setAccessibleName(text(kSeparatorBoxName));
  txt1->setAccessibleName(text(kSourcePaneName));
  txt2->setAccessibleName(text(kResultPaneName));
  Image1->setAccessibleName(text(kPictureName));
  // Two "复制" and two "粘贴": the descriptions say which pane each serves.
  Command2->setAccessibleDescription(text(kCopySourceDescription));
  Command3->setAccessibleDescription(text(kCopyResultDescription));
  Command4->setAccessibleDescription(text(kPasteSourceDescription));
  Command5->setAccessibleDescription(text(kPasteResultDescription));
}

void Form1::showPictureForScreen() {
  // Drawn for the screen's scale, so that it stays sharp at 1.5 and 2; the
  // label shows it at its natural size in logical pixels either way.
  Image1->setPixmap(pictureForScale(devicePixelRatioF()));
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window has its platform window and its screen now, which need not be
  // the screen the picture was first drawn for; a later move to a screen of
  // another scale redraws the picture for that screen.
  if (Image1->pixmap().devicePixelRatio() != devicePixelRatioF()) showPictureForScreen();
  if (QWindow* window = windowHandle()) {
    connect(window, &QWindow::screenChanged, this, &Form1::showPictureForScreen,
            Qt::UniqueConnection);
  }
}

void Form1::createConnections() {
  connect(Command1, &QPushButton::clicked, this, &Form1::convertChoiceQuestionFromClipboard);
  connect(Command2, &QPushButton::clicked, this, &Form1::copySourcePane);
  connect(Command3, &QPushButton::clicked, this, &Form1::copyResultPane);
  connect(Command4, &QPushButton::clicked, this, &Form1::pasteIntoSourcePane);
  connect(Command5, &QPushButton::clicked, this, &Form1::pasteIntoResultPane);
  connect(Command6, &QPushButton::clicked, this, &Form1::flattenQuestionFromClipboard);
}

ConversionSettings Form1::readConversionSettings() const {
  ConversionSettings settings;
  for (std::size_t i = 0; i < kRows; ++i) {
    settings.rows[i].findText = findBoxes[i]->text().toStdU16String();
    settings.rows[i].replaceText = replaceBoxes[i]->text().toStdU16String();
  }
  settings.separatorText = Text10->text().toStdU16String();
  // A partially checked box is not a ticked one.
  settings.flattenStem = Check1->checkState() == Qt::Checked;
  settings.labelOptions = Check2->checkState() == Qt::Checked;
  return settings;
}

void Form1::paintEvent(QPaintEvent* /*event*/) {
  // Painted rather than set in the palette, which every control would inherit.
  QPainter(this).fillRect(rect(), Qt::white);
}

void Form1::setMessagePresenter(MessagePresenter presenter) {
  presentMessage_ = std::move(presenter);
}

void Form1::setConversions(Conversions conversions) { conversions_ = std::move(conversions); }

void Form1::showMessage(const char16_t* message) {
  const bool busy = QGuiApplication::overrideCursor() != nullptr;
  if (busy) QGuiApplication::restoreOverrideCursor();
  presentMessage_(this, text(message));
  if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void Form1::tellClipboardFailure() {
  qWarning("QuizTidy: the clipboard could not be read or written; the action stopped.");
  showMessage(kClipboardBusyMessage);
}

std::optional<QString> Form1::readClipboard() {
  try {
    std::optional<QString> copied = clipboard_.readText();
    if (!copied) tellClipboardFailure();
    return copied;
  } catch (const std::exception& error) {
    // A text too large is told as one that the conversion could not hold;
    // anything else that a clipboard throws is a clipboard that failed.
    if (isOutOfMemory(error)) {
      showMessage(kTextTooLargeMessage);
    } else {
      tellClipboardFailure();
    }
    return std::nullopt;
  }
}

std::optional<QString> Form1::readTextToConvert() {
  std::optional<QString> copied = readClipboard();
  // No text (nothing copied, or only a picture): the clipboard keeps what it holds.
  if (copied && copied->isEmpty()) {
    showMessage(kNothingCopiedMessage);
    return std::nullopt;
  }
  return copied;
}

bool Form1::writeAndReport(const std::function<void(ActionWrites&)>& steps) {
  ActionWrites writes(clipboard_);
  bool ran = true;
  try {
    steps(writes);
  } catch (const std::exception&) {
    // The engine throws nothing of its own; what can come out of it and of
    // Qt's texts is a text too large for memory (std::bad_alloc, or
    // std::length_error past a string's max_size), which settings whose
    // replace texts outgrow their find texts reach quickly, row after row.
    // Out of a slot it would end the program with the user's panes, so it
    // ends here, and the panes get their texts back.
    writes.undo();
    ran = false;
  }
  if (!ran) {
    showMessage(kTextTooLargeMessage);
    return false;
  }
  if (!writes.clipboardTookAll()) {
    tellClipboardFailure();
    return false;
  }
  return true;
}

void Form1::convertChoiceQuestionFromClipboard() {
  const BusyCursor busy;
  // The first reading only tests that there is a text to convert.
  if (!readTextToConvert()) return;
  const DisabledWhileRunning running(*this, *Command1);
  setWindowTitle(text(kCaptionReplacing) + currentDateTimeText());
  Command1->repaint();  // greyed now, before the work holds the window up

  // The second reading is the conversion's input: another program may have
  // changed the clipboard since the first, and an empty text is converted too.
  const std::optional<QString> input = readClipboard();
  if (!input) return;
  ConversionOutcome outcome = ConversionOutcome::NoStemEnd;
  QString doneCaption;
  // The source pane shows the text as it was copied, each line break as it
  // came. A result goes onto the clipboard before the panes fill, so that it
  // can be pasted elsewhere meanwhile.
  const bool written = writeAndReport([&](ActionWrites& writes) {
    const ConversionResult result =
        conversions_.choiceQuestion(engineText(*input), readConversionSettings());
    outcome = result.outcome;
    if (outcome == ConversionOutcome::NoStemEnd) {
      writes.setText(*txt1, *input);
      return;
    }
    const QString output = text(result.outputText);
    doneCaption = conversionCaption(result.findings);
    writes.putOnClipboard(output);
    writes.setText(*txt1, *input);
    writes.setText(*txt2, output);
  });
  // Not written, the user told why: the running status stays, claiming no success.
  if (!written) return;
  if (outcome == ConversionOutcome::NoStemEnd) {
    showMessage(kNoStemEndMessage);
    return;
  }
  setWindowTitle(doneCaption + currentDateTimeText());
}

void Form1::copySourcePane() { copyPane(*txt1); }

void Form1::copyResultPane() { copyPane(*txt2); }

void Form1::pasteIntoSourcePane() { pasteInto(*txt1); }

void Form1::pasteIntoResultPane() { pasteInto(*txt2); }

void Form1::copyPane(const TextPane& pane) {
  writeAndReport([&](ActionWrites& writes) { writes.putOnClipboard(pane.text()); });
}

void Form1::pasteInto(TextPane& pane) {
  const BusyCursor busy;
  // An empty clipboard empties the pane; an unreadable one leaves it alone.
  const std::optional<QString> copied = readClipboard();
  if (!copied) return;
  writeAndReport([&](ActionWrites& writes) { writes.setText(pane, *copied); });
}

void Form1::flattenQuestionFromClipboard() {
  const BusyCursor busy;
  const std::optional<QString> copied = readTextToConvert();
  if (!copied) return;
  // Shown in txt1 even when the clipboard does not take it, so nothing is lost.
  writeAndReport([&](ActionWrites& writes) {
    const QString flattened = text(conversions_.otherQuestion(engineText(*copied)));
    writes.putOnClipboard(flattened);
    writes.setText(*txt1, flattened);
  });
}

}  // namespace quiztidy::ui
