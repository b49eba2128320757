#include "ui/document/TextEditCommands.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Line edits, text edits and plain text edits spell the commands alike, but Delete.
template <typename Editor> void run(Editor *editor, TextEditCommand command)
{
    switch (command) {
    case TextEditCommand::Cut:
        editor->cut();
        break;
    case TextEditCommand::Copy:
        editor->copy();
        break;
    case TextEditCommand::Paste:
        editor->paste();
        break;
    case TextEditCommand::Delete:
        if constexpr (requires { editor->del(); })
            editor->del();
        else
            editor->textCursor().removeSelectedText();
        break;
    case TextEditCommand::SelectAll:
        editor->selectAll();
        break;
    }
}

} // namespace

void runTextEditCommand(QWidget *focus, TextEditCommand command)
{
    QLineEdit *line = qobject_cast<QLineEdit *>(focus);
    if (!line) {
        if (auto *combo = qobject_cast<QComboBox *>(focus))
            line = combo->lineEdit();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(focus))
            line = spin->findChild<QLineEdit *>();
    }
    if (line)
        run(line, command);
    else if (auto *text = qobject_cast<QTextEdit *>(focus))
        run(text, command);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        run(plain, command);
}
