// What a screen reader sees of a pane: an editable multi-line text box whose
// text it reads by character (grapheme), word and line, with the caret, the
// selection and each character's box on the screen, and which it may edit;
// and the events that tell it what changed (the text, the caret, the
// selection). The events are built only while assistive technology listens.
#pragma once

#include <utility>

#include <QString>

class QAccessibleEvent;

namespace quiztidy::ui {

class TextPane;

// Where the events go: to QAccessible::updateAccessibility, while assistive
// technology listens. A receiver set here takes every event instead (a test
// sees them so); null gives them back to Qt.
using AccessibleEventReceiver = void (*)(QAccessibleEvent* event);
void setAccessibleEventReceiver(AccessibleEventReceiver receiver);

// Assistive technology listens, or a receiver above takes the events.
[[nodiscard]] bool accessibilityListens();

// Makes Qt give every TextPane the accessible object above; once is enough.
void installPaneAccessible();

// The pane's whole text was `old` and is now its text.
void announceTextReplaced(TextPane& pane, const QString& old);
// `removed` was at `position` in the pane's text and `inserted` took its place.
void announceTextChanged(TextPane& pane, qsizetype position, const QString& removed, const QString& inserted);
// The caret is where the pane has it; the selection too, which is told only
// when it differs from `announced`, then updated.
void announceCursor(TextPane& pane, std::pair<qsizetype, qsizetype>& announced);
// The pane's description is what the marks on the caret's line say (or the
// pane's own description when they say nothing); told when it differs from
// `announced`, then updated.
void announceDescription(TextPane& pane, QString& announced);

}  // namespace quiztidy::ui
