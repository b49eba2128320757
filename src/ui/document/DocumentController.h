#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class DULODocument;
class QWidget;

namespace dulo {
class FilePanels;
class Preferences;
class RecentFiles;
class RecoveryStore;
class TextAlerts;
} // namespace dulo

// What every document window of the application shares. The objects are owned by the caller
// (main, or a test) and must outlive the controller.
struct DocumentServices
{
    dulo::Preferences &preferences;
    dulo::RecentFiles &recentFiles;
    dulo::FilePanels &filePanels;
    dulo::RecoveryStore &recoveryStore;
    // Makes the alerts of one window; `window` is null for alerts that belong to no window.
    std::function<std::unique_ptr<dulo::TextAlerts>(QWidget *window)> makeAlerts;
};

// Creates, opens and tracks the document windows: one window per project, a file that is
// already open is brought to the front instead of being opened twice, and an untouched new
// window is reused for the first file opened from it.
//
// The first window opens with the size and place of the last window that closed (kept in the
// preferences); a window opened while others are open has the size of the newest of them and
// sits a little below and to the right of it, on the same screen. Either way it fits the
// screen it opens on.
class DocumentController : public QObject
{
    Q_OBJECT

public:
    explicit DocumentController(DocumentServices services, QObject *parent = nullptr);
    // Deletes windows still open without asking (the application has asked them all by then).
    ~DocumentController() override;

    DocumentServices &services() { return m_services; }

    // How far below and to the right of the newest open window the next one opens.
    static constexpr int kCascadeOffset = 24;

    // File > New: a new window with a new project, shown (a little below and to the right of
    // `placeNear` when given and shown, else of the newest open window).
    DULODocument *newDocument(DULODocument *placeNear = nullptr);

    // Opens a project file: the window that already shows it, or `requester` when that is an
    // untouched new document, or a new window. Nothing opens for a file that cannot be read
    // (the reason is shown in an alert); the result is then null. A file that another copy of
    // the application has open is opened only when the user asks for it anyway.
    DULODocument *openFile(const QString &path, DULODocument *requester = nullptr);

    // Where the locks that mark the files open in this copy of the application are kept; a
    // second copy opening one of them says so. Beside the recovery copies unless set.
    void setFileLockFolder(const QString &folder) { m_fileLockFolder = folder; }
    QString fileLockFolder() const;

    // File > Open...: asks for a project file and opens it.
    DULODocument *openWithPanel(DULODocument *requester);

    // Offers, one by one, the unsaved changes that a copy of the application left behind when
    // it ended without closing its windows. Returns the windows of the recovered projects.
    QList<DULODocument *> offerRecovery();

    // Quit: asks every window to close, in turn; stops at the first one whose user cancels.
    // Returns whether all windows closed.
    bool closeAll();

    // The open windows, oldest first.
    QList<DULODocument *> documents() const;
    // "Untitled", "Untitled 2", ...: the title of the window being made, with the lowest
    // number that no open untitled window shows (windows showing a file hold none).
    QString nextUntitledTitle();

private:
    DULODocument *createWindow(DULODocument *placeNear);
    // Carries out what the window's menus ask of the application, and follows its project.
    void listenTo(DULODocument *document);
    DULODocument *findDocument(const QString &path) const;
    DULODocument *lastOpenWindow() const;
    static void placeBelowAndRight(QWidget *window, const QWidget *previous);
    void track(DULODocument *document);
    // A window that closed stops counting as open at once, before it is deleted; its size and
    // place are kept for the next window.
    void documentClosed(DULODocument *document);

    DocumentServices m_services;
    QList<QPointer<DULODocument>> m_documents;
    // Closed windows waiting for their deletion.
    QList<QPointer<DULODocument>> m_closing;
    // The number in each untitled window's title ("Untitled" is 1).
    QHash<const QObject *, int> m_untitledNumbers;
    // The number nextUntitledTitle gave last.
    int m_givenNumber = 0;
    QString m_fileLockFolder;
};
