// The program's one window: the picture, the column of find/replace rows with
// the separator box, the check boxes and the two conversion buttons, and the
// source and result panes with their paste and copy buttons.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include <QString>
#include <QWidget>

#include "engine/conversion.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPaintEvent;
class QShowEvent;
class QPushButton;

namespace quiztidy::ui {

class ActionWrites;
class Clipboard;
class TextPane;

class Form1 : public QWidget {
  Q_OBJECT

 public:
  // Shows one message and returns when the user has closed it.
  using MessagePresenter = std::function<void(QWidget* parent, const QString& text)>;

  // The engine's two conversions as Command1 and Command6 call them. A window
  // starts with the engine's own; a test puts one in its place that fails.
  struct Conversions {
    std::function<ConversionResult(std::u16string_view, const ConversionSettings&)> choiceQuestion =
        convertChoiceQuestion;
    std::function<std::u16string(std::u16string_view)> otherQuestion = flattenQuestionText;
  };

  // The window reads and writes `clipboard`, which must outlive it.
  explicit Form1(Clipboard& clipboard, QWidget* parent = nullptr);

  // The record one conversion reads, made from the boxes exactly as they hold
  // their texts; flattenStem and labelOptions are true only for a ticked box.
  [[nodiscard]] ConversionSettings readConversionSettings() const;

  // Messages go through `presenter` from now on; by default a modal QMessageBox.
  void setMessagePresenter(MessagePresenter presenter);

  // The actions call `conversions` from now on.
  void setConversions(Conversions conversions);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private slots:
  // The six actions, each run to its end by its button's click.
  void convertChoiceQuestionFromClipboard();  // Command1
  void copySourcePane();                      // Command2
  void copyResultPane();                      // Command3
  void pasteIntoSourcePane();                 // Command4
  void pasteIntoResultPane();                 // Command5
  void flattenQuestionFromClipboard();        // Command6

  void showPictureForScreen();

 private:
  // The tables of the controls (form1.cpp).
  struct Controls;

  void createControls();
  void createRows(const ConversionSettings& defaults);
  [[nodiscard]] TextPane* makePane(const char16_t* name);
  [[nodiscard]] QLabel* makeLabel(const char16_t* name, const char16_t* caption);
  [[nodiscard]] QLineEdit* makeBox(const char16_t* name, const std::u16string& value);
  void placeControls();
  void setFocusOrder();
  void setAccessibleNames();
  void createConnections();

  // The steps the actions share.
  void copyPane(const TextPane& pane);  // Command2, Command3
  void pasteInto(TextPane& pane);       // Command4, Command5
  // The clipboard's text for an action; no value when the action must stop,
  // and the user has then been told why (the clipboard failed, or its text
  // is too large for memory).
  [[nodiscard]] std::optional<QString> readClipboard();
  // The clipboard's text for a conversion: as readClipboard(), and no value
  // either when it is empty, the user told that nothing was copied.
  [[nodiscard]] std::optional<QString> readTextToConvert();
  // Runs `steps`, which work out a result and write it into the panes and
  // onto the clipboard through the ActionWrites they are given, and reports
  // what went wrong: a text too large for memory, after which the panes get
  // their texts back, or a clipboard that did not take its text. True when
  // every write went through.
  bool writeAndReport(const std::function<void(ActionWrites&)>& steps);
  // Shows `message` and returns when the user has closed it; a wait cursor
  // makes way for it meanwhile.
  void showMessage(const char16_t* message);
  // A clipboard that failed: the log line, and the message that the user sees.
  void tellClipboardFailure();

  Clipboard& clipboard_;
  MessagePresenter presentMessage_;
  Conversions conversions_;

  QLabel* Image1 = nullptr;

  // The eight substitution rows, row 1 first.
  static constexpr std::size_t kRows = std::tuple_size_v<decltype(ConversionSettings::rows)>;
  std::array<QLabel*, kRows> Label1{};           // "查找："
  std::array<QLineEdit*, kRows> findBoxes{};     // Text1 to Text8
  std::array<QLabel*, kRows> Label2{};           // "替换："
  std::array<QLineEdit*, kRows> replaceBoxes{};  // Text101 to Text801

  QLabel* Label3 = nullptr;
  QLineEdit* Text10 = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command6 = nullptr;

  TextPane* txt1 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command2 = nullptr;
  TextPane* txt2 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command3 = nullptr;
};

}  // namespace quiztidy::ui
