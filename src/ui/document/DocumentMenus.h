#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QStringList>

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

    // Redo's keys: the platform's own, and Ctrl+Y where they do not include it.
    static QList<QKeySequence> redoShortcuts(QList<QKeySequence> platformKeys);
    // The entries of Open Recent for these files: the file's name, and its folder as well
    // where another file of the list has the same name.
    static QStringList recentFileTitles(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr QKeyCombination kSecondRedoKey{Qt::ControlModifier, Qt::Key_Y};

    void addMenus();
    void addEditMenu(QMenu *edit);
    void fillRecentMenu();

    DULODocument &m_window;
    ProjectDocument &m_project;
    DocumentServices &m_services;
    QMenu *m_recentMenu = nullptr;
};
