// The window's messages: each in a modal box with the message as its text, no
// icon and only an OK button, titled with the application's name.
#pragma once

#include <memory>

#include <QMessageBox>
#include <QString>

class QWidget;

namespace quiztidy::ui {

// The box for `text`, parented to `parent` so that it opens over that window.
[[nodiscard]] std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text);

// Shows `text` in its box and returns when the user has closed it.
void showMessageBox(QWidget* parent, const QString& text);

}  // namespace quiztidy::ui
