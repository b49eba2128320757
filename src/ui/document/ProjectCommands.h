#pragma once

#include <QCoreApplication>
#include <QString>

#include <initializer_list>
#include <memory>
#include <string>

class DULOWorkbook;
class DULOWorksheet;
class ProjectDocument;

namespace dulo {
struct AlertRequest;
enum class AlertStyle;
class Preferences;
class TextAlerts;
} // namespace dulo

// The window's commands that ask the contractor for a name or a text and then change the
// project, each as one step: add, rename and delete a worksheet, the notes, and the proposal's
// inclusions and exclusions.
class ProjectCommands
{
    Q_DECLARE_TR_FUNCTIONS(ProjectCommands)

public:
    ProjectCommands(ProjectDocument &project, dulo::TextAlerts &alerts,
                    dulo::Preferences &preferences);

    void addWorksheet();
    // False when the name stayed as it was.
    bool renameWorksheet(const std::shared_ptr<DULOWorksheet> &worksheet);
    void deleteWorksheet(const std::shared_ptr<DULOWorksheet> &worksheet);
    void editNotes();
    void editInclusions();
    void editExclusions();

    // An alert with these button titles, translated.
    static dulo::AlertRequest alertRequest(const QString &message,
                                           std::initializer_list<const char *> buttons,
                                           dulo::AlertStyle style);

private:
    int runAlert(const std::string &message, std::initializer_list<const char *> buttons);
    void editProposalText(std::string DULOWorkbook::*field, const QString &name,
                          const QString &preferred);

    ProjectDocument &m_project;
    dulo::TextAlerts &m_alerts;
    dulo::Preferences &m_preferences;
};
