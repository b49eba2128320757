#pragma once

#include <QObject>

class DULODocument;
struct DocumentServices;
class ProjectDocument;
class QMenu;

// The menu bar of a document window: File, Edit, Workbook and Help. Undo and Redo are the
// project's, keys included: a text field of the window would take them for its own text
// history, so they are taken from it before it sees them.
class DocumentMenus : public QObject
{
    Q_OBJECT

public:
    DocumentMenus(DULODocument &window, ProjectDocument &project, DocumentServices &services);
    ~DocumentMenus() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addMenus();
    void addEditMenu(QMenu *edit);
    void fillRecentMenu();

    DULODocument &m_window;
    ProjectDocument &m_project;
    DocumentServices &m_services;
    QMenu *m_recentMenu = nullptr;
};
