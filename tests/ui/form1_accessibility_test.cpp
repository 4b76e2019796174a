// What a screen reader finds in the window, walking its accessible tree as
// assistive technology does: every control, each with its role and a name of
// its own; the sixteen row boxes told apart by row and role, and the two copy
// and the two paste buttons by their descriptions.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QByteArray>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>

#include "ui/captions.h"
#include "ui/clipboard.h"
#include "ui/form1.h"

Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

using quiztidy::ui::Form1;

struct ExpectedName {
  QByteArray control;
  int index;  // within a control array (Label1, Label2); 0 for the others
  QAccessible::Role role;
  QString name;
  QString description;
};

QList<ExpectedName> expectedNames() {
  QList<ExpectedName> names = {
      {"Image1", 0, QAccessible::Graphic, QStringLiteral("装饰图片"), QString()},
      {"Label3", 0, QAccessible::StaticText, QStringLiteral("题目选项分隔符 | 或 "), QString()},
      {"Text10", 0, QAccessible::EditableText, QStringLiteral("题目选项分隔符"), QString()},
      {"Check1", 0, QAccessible::CheckBox, QStringLiteral("第一个.号前为题目，去掉回车"), QString()},
      {"Check2", 0, QAccessible::CheckBox, QStringLiteral("第一个.号后每个回车前加A.B.C.D."), QString()},
      {"Command1", 0, QAccessible::Button, QStringLiteral("选择题-剪贴板替换"), QString()},
      {"Command6", 0, QAccessible::Button, QStringLiteral("其它题型分次复制题目/答案/注释 去换行"), QString()},
      {"txt1", 0, QAccessible::EditableText, QStringLiteral("原文栏"), QString()},
      {"Command4", 0, QAccessible::Button, QStringLiteral("粘贴"), QStringLiteral("把剪贴板的文字粘贴到原文栏")},
      {"Command2", 0, QAccessible::Button, QStringLiteral("复制"), QStringLiteral("把原文栏的文字复制到剪贴板")},
      {"txt2", 0, QAccessible::EditableText, QStringLiteral("结果栏"), QString()},
      {"Command5", 0, QAccessible::Button, QStringLiteral("粘贴"), QStringLiteral("把剪贴板的文字粘贴到结果栏")},
      {"Command3", 0, QAccessible::Button, QStringLiteral("复制"), QStringLiteral("把结果栏的文字复制到剪贴板")},
  };
  for (int n = 1; n <= 8; ++n) {
    const QByteArray find = "Text" + QByteArray::number(n);
    names.append({"Label1", n - 1, QAccessible::StaticText, QStringLiteral("查找："), QString()});
    names.append({find, 0, QAccessible::EditableText, QStringLiteral("第%1行 查找").arg(n), QString()});
    names.append({"Label2", n - 1, QAccessible::StaticText, QStringLiteral("替换："), QString()});
    names.append({find + "01", 0, QAccessible::EditableText, QStringLiteral("第%1行 替换").arg(n), QString()});
  }
  return names;
}

// The n-th of the controls called `name`, counted from the top of the window.
QWidget* findControl(const Form1& form, const QByteArray& name, int index) {
  QList<QWidget*> found =
      form.findChildren<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  std::sort(found.begin(), found.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
  return index < found.size() ? found.at(index) : nullptr;
}

// Every node of the accessible tree under `node` that stands for an object,
// reached only through QAccessibleInterface::child(), as a screen reader goes.
void collectTree(QAccessibleInterface* node, QHash<QObject*, QAccessibleInterface*>& nodes, int depth = 0) {
  if (node == nullptr || depth > 32) return;
  if (QObject* object = node->object()) nodes.insert(object, node);
  for (int i = 0; i < node->childCount(); ++i) collectTree(node->child(i), nodes, depth + 1);
}

QHash<QObject*, QAccessibleInterface*> accessibleTree(Form1& form) {
  QHash<QObject*, QAccessibleInterface*> nodes;
  collectTree(QAccessible::queryAccessibleInterface(&form), nodes);
  return nodes;
}

}  // namespace

class Form1AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QApplication::setApplicationName(QString::fromUtf16(quiztidy::ui::kApplicationName));
  }

  void nameInTheAccessibleTree_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    for (const ExpectedName& e : expectedNames()) {
      const bool inArray = e.control == "Label1" || e.control == "Label2";
      const QByteArray row = inArray ? e.control + "[" + QByteArray::number(e.index) + "]" : e.control;
      QTest::newRow(row.constData()) << e.control << e.index << e.role << e.name << e.description;
    }
  }

  void nameInTheAccessibleTree() {
    QFETCH(QByteArray, control);
    QFETCH(int, index);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    Form1 form(clipboard_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* widget = findControl(form, control, index);
    QVERIFY(widget != nullptr);
    const auto tree = accessibleTree(form);
    QAccessibleInterface* node = tree.value(widget);
    QVERIFY2(node != nullptr, "not reached from the window's accessible interface");
    QCOMPARE(node->role(), role);
    QCOMPARE(node->text(QAccessible::Name), name);
    QCOMPARE(node->text(QAccessible::Description), description);
  }

  void everyControlIsNamedInTheTree() {
    Form1 form(clipboard_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto tree = accessibleTree(form);
    const QList<QWidget*> controls = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), expectedNames().size());
    for (QWidget* control : controls) {
      QAccessibleInterface* node = tree.value(control);
      QVERIFY2(node != nullptr, control->objectName().toUtf8().constData());
      QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(), control->objectName().toUtf8().constData());
    }
  }

  // A screen reader names the control that has the focus: no two controls
  // that the Tab key reaches may sound alike.
  void focusableControlsSoundDifferent() {
    Form1 form(clipboard_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto tree = accessibleTree(form);
    QSet<QString> heard;
    int focusable = 0;
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if ((control->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
      ++focusable;
      QAccessibleInterface* node = tree.value(control);
      QVERIFY(node != nullptr);
      const QString said = node->text(QAccessible::Name) + u'|' + node->text(QAccessible::Description);
      QVERIFY2(!heard.contains(said), qPrintable(said));
      heard.insert(said);
    }
    // The sixteen row boxes, Text10, the two check boxes, the six buttons and the two panes.
    QCOMPARE(focusable, 27);

    QSet<QString> rowBoxNames;
    for (int n = 1; n <= 8; ++n) {
      for (const QString& box : {QStringLiteral("Text%1").arg(n), QStringLiteral("Text%1").arg(n * 100 + 1)}) {
        rowBoxNames.insert(tree.value(form.findChild<QWidget*>(box))->text(QAccessible::Name));
      }
    }
    QCOMPARE(rowBoxNames.size(), 16);
  }

  // The name says what a box is for, whatever the user types into it; what it
  // holds is its value.
  void boxNameStaysWhenItsTextChanges() {
    Form1 form(clipboard_);
    auto* box = form.findChild<QLineEdit*>(QStringLiteral("Text7"));
    QVERIFY(box != nullptr);
    box->setText(QStringLiteral("②"));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box);
    QVERIFY(node != nullptr);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("第7行 查找"));
    QCOMPARE(node->text(QAccessible::Value), QStringLiteral("②"));
  }

 private:
  quiztidy::ui::SystemClipboard clipboard_;
};

QTEST_MAIN(Form1AccessibilityTest)
#include "form1_accessibility_test.moc"
