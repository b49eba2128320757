#include "ui/document/ProjectCommands.h"

#include "model/DULOAlerts.h"
#include "model/DULOWorkbook.h"
#include "platform/Preferences.h"
#include "platform/TextAlerts.h"
#include "ui/document/ProjectDocument.h"

#include <QCoreApplication>

namespace {

constexpr const char *kNameTakenMessage = QT_TRANSLATE_NOOP(
    "ProjectCommands",
    "A worksheet with that name already exists. Please try again with a different worksheet name.");

} // namespace

ProjectCommands::ProjectCommands(ProjectDocument &project, dulo::TextAlerts &alerts,
                                 dulo::Preferences &preferences)
    : m_project(project), m_alerts(alerts), m_preferences(preferences)
{
}

dulo::AlertRequest ProjectCommands::alertRequest(const QString &message,
                                                 std::initializer_list<const char *> buttons,
                                                 dulo::AlertStyle style)
{
    dulo::AlertRequest request;
    request.message = message.toStdString();
    request.style = style;
    for (const char *button : buttons)
        request.buttons.push_back(
            QCoreApplication::translate("ProjectCommands", button).toStdString());
    return request;
}

int ProjectCommands::runAlert(const std::string &message,
                              std::initializer_list<const char *> buttons)
{
    return m_alerts.runAlert(
        alertRequest(QString::fromStdString(message), buttons, dulo::AlertStyle::Warning));
}

void ProjectCommands::addWorksheet()
{
    std::string name;
    const auto request = alertRequest(tr("Enter a name for the new worksheet"), {"OK", "Cancel"},
                                      dulo::AlertStyle::Informational);
    if (m_alerts.runTextAlert(request, dulo::TextAccessory::Field, name) != 0)
        return;
    if (m_project.workbook().worksheetExistsWithName(name)) {
        runAlert(tr(kNameTakenMessage).toStdString(), {"OK"});
        return;
    }
    m_project.addWorksheet(name);
}

bool ProjectCommands::renameWorksheet(const std::shared_ptr<DULOWorksheet> &worksheet)
{
    std::string name = worksheet->name;
    const auto request = alertRequest(tr("Enter a new name for this worksheet"), {"OK", "Cancel"},
                                      dulo::AlertStyle::Informational);
    if (m_alerts.runTextAlert(request, dulo::TextAccessory::Field, name) != 0 ||
        name == worksheet->name)
        return false;
    if (m_project.workbook().worksheetExistsWithName(name)) {
        runAlert(tr(kNameTakenMessage).toStdString(), {"OK"});
        return false;
    }
    m_project.renameWorksheet(worksheet, name);
    return true;
}

void ProjectCommands::deleteWorksheet(const std::shared_ptr<DULOWorksheet> &worksheet)
{
    if (m_project.workbook().worksheets.size() <= 1) {
        runAlert(tr("A workbook needs at least one worksheet.").toStdString(), {"OK"});
        return;
    }
    auto request = alertRequest(tr("Are you sure you want to delete this worksheet?"),
                                {"OK", "Cancel"}, dulo::AlertStyle::Warning);
    request.informativeText = tr("\u201c%1\u201d and everything entered on it will be deleted.")
                                  .arg(QString::fromStdString(worksheet->name))
                                  .toStdString();
    request.defaultButton = 1;
    if (m_alerts.runAlert(request) != 0)
        return;
    // The step keeps the worksheet, so undo brings it back in its place with its contents.
    m_project.removeWorksheet(worksheet);
}

void ProjectCommands::editNotes()
{
    DULOWorkbook &workbook = m_project.workbook();
    std::string notes = workbook.notes;
    const auto request =
        alertRequest(tr("Project Notes"), {"Done", "Cancel"}, dulo::AlertStyle::Informational);
    if (m_alerts.runTextAlert(request, dulo::TextAccessory::Editor, notes) != 0)
        return;
    m_project.setWorkbookValue(workbook.notes, notes, tr("Project Notes"));
}

void ProjectCommands::editInclusions()
{
    editProposalText(&DULOWorkbook::inclusions, tr("Inclusions"),
                     m_preferences.companyDetails().inclusions);
}

void ProjectCommands::editExclusions()
{
    editProposalText(&DULOWorkbook::exclusions, tr("Exclusions"),
                     m_preferences.companyDetails().exclusions);
}

void ProjectCommands::editProposalText(std::string DULOWorkbook::*field, const QString &name,
                                       const QString &preferred)
{
    DULOWorkbook &workbook = m_project.workbook();
    const std::string fallback = preferred.trimmed().toStdString();
    // The text the proposal prints now: the project's own, or else the preferences'.
    std::string text = (workbook.*field).empty() ? fallback : workbook.*field;
    auto request = alertRequest(name, {"Done", "Cancel"}, dulo::AlertStyle::Informational);
    request.informativeText =
        tr("Printed on this project's proposal under the scope of work. While it reads as the "
           "preferences have it, the preferences' text is printed, changes to it included.")
            .toStdString();
    if (m_alerts.runTextAlert(request, dulo::TextAccessory::Editor, text) != 0)
        return;
    std::string own = QString::fromStdString(text).trimmed().toStdString();
    if (own == fallback)
        own.clear();
    m_project.setWorkbookValue(workbook.*field, own, name);
}
