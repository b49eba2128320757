#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstdint>
#include <memory>

class DULOWorksheet;
class QUndoCommand;

// Where a person made a change: the worksheet whose records it touched (none for the project's
// own fields) and the tab of the page it was made on (-1 for none). Undoing the change brings
// both to the front again, so the contractor sees what came back.
struct EditPlace
{
    std::shared_ptr<DULOWorksheet> worksheet;
    int page = -1;
};

// The undo history of one document: every change a person makes is one step on its stack.
//
// Keystrokes in one field merge into the step of that field until editing of the field ends;
// any other step, and every undo and redo, closes the step that is open, so that an undo never
// reaches into a step half typed and typing after an undo starts a new step.
class EditHistory : public QObject
{
    Q_OBJECT

public:
    explicit EditHistory(QObject *parent = nullptr);

    QUndoStack *stack() { return &m_stack; }
    const QUndoStack *stack() const { return &m_stack; }

    // Takes the step, carries it out and puts it on the stack. A step that merges with the open
    // step of the same field is folded into it.
    void push(QUndoCommand *step);

    // The steps pushed from now on no longer merge with those before.
    void endMerging() { ++m_generation; }
    std::uint64_t generation() const { return m_generation; }

    void undo();
    void redo();
    // Forgets every step (the document now holds another project).
    void clear();

    // Called by a step each time undo or redo applies it (not when it is first carried out).
    void stepApplied(const EditPlace &place) { emit applied(place); }

signals:
    // A step was undone or redone: the records at `place` changed under the pages.
    void applied(const EditPlace &place);

private:
    QUndoStack m_stack;
    std::uint64_t m_generation = 0;
};
