#include "ui/edits/DocumentCommand.h"

#include "ui/document/ProjectDocument.h"

#include <utility>

DocumentCommand::DocumentCommand(ProjectDocument &document, EditPlace place, const void *field,
                                 const QString &name)
    : QUndoCommand(name), m_document(document), m_place(std::move(place)), m_field(field)
{
}

void DocumentCommand::redo()
{
    apply(true);
    // The first time, the change was just made by the person on the page that shows it.
    tell(m_applied);
    m_applied = true;
}

void DocumentCommand::undo()
{
    apply(false);
    tell(true);
}

std::uint64_t DocumentCommand::mergeGeneration() const
{
    return m_document.mergeGeneration();
}

void DocumentCommand::tell(bool fromHistory)
{
    m_document.tellChange({m_place, m_field, fromHistory});
}
