#include "ui/messages.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace quiztidy::ui {

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setIcon(QMessageBox::NoIcon);
  box->setWindowTitle(QGuiApplication::applicationName());
  // The messages hold "|" and full stops, never markup: show them as typed.
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  box->setStandardButtons(QMessageBox::Ok);
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(QMessageBox::Ok);
  box->setWindowModality(Qt::ApplicationModal);
  return box;
}

void showMessageBox(QWidget* parent, const QString& text) {
  makeMessageBox(parent, text)->exec();
}

}  // namespace quiztidy::ui
