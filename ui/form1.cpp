#include "ui/form1.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QFont>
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

#include "ui/artwork.h"
#include "ui/captions.h"
#include "ui/clipboard.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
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

// Where every control but the rows' stands, by the window's names. No layout
// manager: every control keeps its place whatever the window's size.
struct Place {
  const char16_t* name;
  TwipsRect twips;
};
constexpr Place kPlaces[] = {
    {u"Image1", {0, 0, 9000, 6825}},
    {u"Label3", {5160, 4800, 1935, 255}},
    {u"Text10", {7200, 4800, 1095, 270}},
    {u"Check1", {5160, 5160, 3135, 255}},
    {u"Check2", {5160, 5520, 3135, 255}},
    {u"Command1", {4800, 5880, 3735, 495}},
    {u"Command6", {4800, 6360, 3735, 375}},
    {u"txt1", {9000, 0, 4815, 2895}},
    {u"Command4", {9000, 2880, 2415, 375}},
    {u"Command2", {11400, 2880, 2415, 375}},
    {u"txt2", {9000, 3240, 4815, 3135}},
    {u"Command5", {9000, 6360, 2535, 495}},
    {u"Command3", {11520, 6360, 2295, 495}},
};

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

// The controls the window creates from tables, beside the places above: each
// with its member, its name and its caption, in the order they are created,
// which is the order they are stacked in over the picture.
struct Form1::Controls {
  using Row = decltype(ConversionSettings::rows)::value_type;
  // A half of every substitution row: its label and its box, the box's part
  // of the row's settings and its role for a screen reader.
  struct RowHalf {
    std::array<QLabel*, kRows> Form1::*labels;
    const char16_t* labelName;
    const char16_t* caption;
    std::array<QLineEdit*, kRows> Form1::*boxes;
    const RowNames& boxNames;
    std::u16string Row::*setting;
    const char16_t* role;
    TwipsRect labelPlace;  // the top of each is the row's own
    TwipsRect boxPlace;
  };
  static constexpr RowHalf kRowHalves[] = {
      {&Form1::Label1, u"Label1", kFindLabel, &Form1::findBoxes, kFindBoxNames, &Row::findText, kFindBoxRole,
       {5160, 0, 615, 255}, {5640, 0, 975, 270}},
      {&Form1::Label2, u"Label2", kReplaceLabel, &Form1::replaceBoxes, kReplaceBoxNames, &Row::replaceText,
       kReplaceBoxRole, {6840, 0, 615, 255}, {7320, 0, 975, 270}},
  };

  struct Check {
    QCheckBox* Form1::*check;
    const char16_t* name;
    const char16_t* caption;
    bool ConversionSettings::*setting;
  };
  static constexpr Check kChecks[] = {
      {&Form1::Check1, u"Check1", kFlattenStemCheck, &ConversionSettings::flattenStem},
      {&Form1::Check2, u"Check2", kLabelOptionsCheck, &ConversionSettings::labelOptions},
  };

  struct Button {
    QPushButton* Form1::*button;
    const char16_t* name;
    const char16_t* caption;
  };
  static constexpr Button kConversionButtons[] = {
      {&Form1::Command1, u"Command1", kConvertChoiceButton},
      {&Form1::Command6, u"Command6", kFlattenButton},
  };

  // A pane and its buttons, created in this order: each button's top edge
  // lies over its pane's bottom one.
  struct Pane {
    TextPane* Form1::*pane;
    const char16_t* name;
    const char16_t* accessibleName;
    Button paste;
    Button copy;
  };
  static constexpr Pane kPanes[] = {
      {&Form1::txt1, u"txt1", kSourcePaneName, {&Form1::Command4, u"Command4", kPasteButton},
       {&Form1::Command2, u"Command2", kCopyButton}},
      {&Form1::txt2, u"txt2", kResultPaneName, {&Form1::Command5, u"Command5", kPasteButton},
       {&Form1::Command3, u"Command3", kCopyButton}},
  };
};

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

// Every default comes from a default-constructed record, the one place the
// conversion's defaults are written.
void Form1::createControls() {
  // Created first, so that every other control is drawn over it.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  showPictureForScreen();
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  const ConversionSettings defaults;
  createRows(defaults);
  Label3 = makeLabel(u"Label3", kSeparatorLabel);
  fillBackground(Label3, Qt::white);
  Text10 = makeBox(u"Text10", defaults.separatorText);
  Text10->setAlignment(Qt::AlignCenter);
  for (const Controls::Check& entry : Controls::kChecks) {
    auto* check = new QCheckBox(withoutShortcut(entry.caption), this);
    check->setObjectName(text(entry.name));
    check->setChecked(defaults.*entry.setting);
    fillBackground(check, Qt::white);
    this->*entry.check = check;
  }
  auto* enterPressesButton = new EnterPressesButton(this);
  const auto makeButton = [&](const Controls::Button& entry) {
    this->*entry.button = new QPushButton(withoutShortcut(entry.caption), this);
    (this->*entry.button)->setObjectName(text(entry.name));
    (this->*entry.button)->installEventFilter(enterPressesButton);
  };
  for (const Controls::Button& entry : Controls::kConversionButtons) makeButton(entry);
  for (const Controls::Pane& entry : Controls::kPanes) {
    this->*entry.pane = makePane(entry.name);
    makeButton(entry.paste);
    makeButton(entry.copy);
  }
}

// The labels of every row, then the boxes of each half in turn.
void Form1::createRows(const ConversionSettings& defaults) {
  static_assert(std::tuple_size_v<RowNames> == kRows);
  for (std::size_t i = 0; i < kRows; ++i) {
    for (const Controls::RowHalf& half : Controls::kRowHalves) {
      QLabel* label = makeLabel(half.labelName, half.caption);
      // The row labels keep the platform's opaque button face over the picture.
      fillBackground(label, label->palette().color(QPalette::Button));
      (this->*half.labels)[i] = label;
    }
  }
  for (const Controls::RowHalf& half : Controls::kRowHalves) {
    for (std::size_t i = 0; i < kRows; ++i) {
      (this->*half.boxes)[i] = makeBox(half.boxNames[i], defaults.rows[i].*half.setting);
    }
  }
}

// Tab walks the window's focus order from a pane, as from the single-line boxes.
TextPane* Form1::makePane(const char16_t* name) {
  auto* pane = new TextPane(clipboard_, this);
  pane->setObjectName(text(name));
  pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pane->setFont(paneFont());
  return pane;
}

QLabel* Form1::makeLabel(const char16_t* name, const char16_t* caption) {
  auto* label = new QLabel(text(caption), this);
  label->setObjectName(text(name));
  return label;
}

QLineEdit* Form1::makeBox(const char16_t* name, const std::u16string& value) {
  auto* box = new QLineEdit(text(value), this);
  box->setObjectName(text(name));
  box->setMaxLength(std::numeric_limits<int>::max());
  // Show a text that is wider than its box from its start, not its end.
  box->setCursorPosition(0);
  return box;
}

void Form1::placeControls() {
  for (const Place& place : kPlaces) {
    auto* control = findChild<QWidget*>(text(place.name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(control != nullptr);
    control->setGeometry(toPixels(place.twips));
  }
  for (std::size_t i = 0; i < kRows; ++i) {
    const int boxTop = kRowPitch * static_cast<int>(i + 1);
    for (const Controls::RowHalf& half : Controls::kRowHalves) {
      (this->*half.labels)[i]->setGeometry(toPixels(atTop(half.labelPlace, boxTop + kRowLabelDrop)));
      (this->*half.boxes)[i]->setGeometry(toPixels(atTop(half.boxPlace, boxTop)));
    }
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
    for (const Controls::RowHalf& half : Controls::kRowHalves) {
      (this->*half.boxes)[i]->setAccessibleName(
          text(kRowBoxNameFormat).arg(QString::number(i + 1), text(half.role)));
    }
  }
  Text10->setAccessibleName(text(kSeparatorBoxName));
  for (const Controls::Pane& entry : Controls::kPanes) {
    (this->*entry.pane)->setAccessibleName(text(entry.accessibleName));
  }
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
    for (const Controls::RowHalf& half : Controls::kRowHalves) {
      settings.rows[i].*half.setting = (this->*half.boxes)[i]->text().toStdU16String();
    }
  }
  settings.separatorText = Text10->text().toStdU16String();
  // A partially checked box is not a ticked one.
  for (const Controls::Check& entry : Controls::kChecks) {
    settings.*entry.setting = (this->*entry.check)->checkState() == Qt::Checked;
  }
  return settings;
}

void Form1::paintEvent(QPaintEvent* /*event*/) {
  // Painted rather than set in the palette, which every control would inherit.
  QPainter(this).fillRect(rect(), Qt::white);
}

}  // namespace quiztidy::ui
