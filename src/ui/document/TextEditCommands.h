#pragma once

class QWidget;

// The standard text commands of the Edit menu, carried out by the text control that has the
// keyboard focus. Line edits report these edits as typing (textEdited), so a page stores a
// pasted number just as a typed one.
enum class TextEditCommand { Cut, Copy, Paste, Delete, SelectAll };

void runTextEditCommand(QWidget *focus, TextEditCommand command);
