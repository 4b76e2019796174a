// The program's one window: the picture, the column of find/replace rows with
// the separator box, the check boxes and the two conversion buttons, and the
// source and result panes with their paste and copy buttons.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QString>
#include <QWidget>

#include "engine/choice_question.h"
#include "engine/flatten.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPaintEvent;
class QShowEvent;
class QPushButton;

namespace quiztidy::ui {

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

 public slots:
  // The six actions, each run to its end by its button's click.
  void convertChoiceQuestionFromClipboard();  // Command1
  void copySourcePane();                      // Command2
  void copyResultPane();                      // Command3
  void pasteIntoSourcePane();                 // Command4
  void pasteIntoResultPane();                 // Command5
  void flattenQuestionFromClipboard();        // Command6

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private slots:
  void showPictureForScreen();

 private:
  void createControls();
  void placeControls();
  void setFocusOrder();
  void setAccessibleNames();
  void createConnections();

  [[nodiscard]] std::array<QLineEdit*, 8> findBoxes() const;
  [[nodiscard]] std::array<QLineEdit*, 8> replaceBoxes() const;

  void copyPane(const TextPane& pane);
  void pasteInto(TextPane& pane);
  // Shows `message` and returns when the user has closed it; a wait cursor
  // makes way for it meanwhile.
  void showMessage(const char16_t* message);
  // A clipboard that failed: the log line, and the message that the user sees.
  void tellClipboardFailure();
  // The clipboard's text for an action; no value when the action must stop,
  // and the user has then been told why (the clipboard failed, or its text
  // is too large for memory).
  [[nodiscard]] std::optional<QString> readClipboard();
  // Puts `value` on the clipboard with the platform's line ends; false when the
  // clipboard did not take it.
  // Running out of memory is thrown on, for the caller to undo its writes.
  [[nodiscard]] bool writeClipboard(const QString& value);

  Clipboard& clipboard_;
  MessagePresenter presentMessage_;
  Conversions conversions_;

  QLabel* Image1 = nullptr;

  std::array<QLabel*, 8> Label1{};  // "查找：" of rows 1 to 8
  std::array<QLabel*, 8> Label2{};  // "替换：" of rows 1 to 8
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text8 = nullptr;
  QLineEdit* Text101 = nullptr;
  QLineEdit* Text201 = nullptr;
  QLineEdit* Text301 = nullptr;
  QLineEdit* Text401 = nullptr;
  QLineEdit* Text501 = nullptr;
  QLineEdit* Text601 = nullptr;
  QLineEdit* Text701 = nullptr;
  QLineEdit* Text801 = nullptr;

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
