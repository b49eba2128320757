#pragma once

#include <QString>
#include <QUndoCommand>

#include <cstdint>
#include <memory>

class DULOWorksheet;
class ProjectDocument;

// Whether keystrokes in one field fold into one step: typing does, a click or a choice does not.
enum class EditMerge { Never, WhileEditing };

// Where a person made a change: the worksheet whose records it touched (none for the project's
// own fields) and the tab of the page it was made on (-1 for none). Undoing the change brings
// both to the front again, so the contractor sees what came back.
struct EditPlace
{
    std::shared_ptr<DULOWorksheet> worksheet;
    int page = -1;
};

// What the document tells its windows of a change: where it was made, the field or list that
// now holds something else, and whether it came from Undo or Redo rather than from the person
// making it just now (the page that made it shows it already then).
struct DocumentChange
{
    EditPlace place;
    const void *field = nullptr;
    bool fromHistory = false;
};

// One step of a project's undo history. Every change goes through one of two kinds of step:
// ChangeValue (a field now holds another value) and ChangeList (a list of rows is replaced by
// another list). The step tells the document each time it is carried out, undone or redone.
class DocumentCommand : public QUndoCommand
{
public:
    void redo() final;
    void undo() final;

protected:
    DocumentCommand(ProjectDocument &document, EditPlace place, const void *field,
                    const QString &name);

    // Puts the values after the change (`forward`) or before it in place.
    virtual void apply(bool forward) = 0;

    // The keystrokes of one visit to a field merge; a step made after the visit ended does not.
    std::uint64_t mergeGeneration() const;

private:
    void tell(bool fromHistory);

    ProjectDocument &m_document;
    EditPlace m_place;
    const void *m_field;
    bool m_applied = false;
};
