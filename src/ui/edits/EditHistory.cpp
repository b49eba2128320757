/*
 * Drives the undo stack, starting a new merge generation before every undo, redo and clear.
 */
#include "ui/edits/EditHistory.h"

EditHistory::EditHistory(QObject *parent) : QObject(parent) {}

void EditHistory::push(QUndoCommand *step)
{
    m_stack.push(step);
}

void EditHistory::undo()
{
    endMerging();
    m_stack.undo();
}

void EditHistory::redo()
{
    endMerging();
    m_stack.redo();
}

void EditHistory::clear()
{
    endMerging();
    m_stack.clear();
}
