#include "ui/document/DocumentController.h"

#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/FileWatch.h"
#include "platform/OpenFileLock.h"
#include "platform/Preferences.h"
#include "platform/RecentFiles.h"
#include "platform/RecoveryStore.h"
#include "platform/TextAlerts.h"
#include "platform/WindowFit.h"
#include "ui/document/DULODocument.h"
#include "ui/document/ProjectDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>

namespace {

// Files are told apart by their real location, so that two spellings of one path, or a link
// to the file, find the window that already shows it.
QString identityOf(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

DocumentController::DocumentController(DocumentServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
}

DocumentController::~DocumentController()
{
    const QList<QPointer<DULODocument>> documents = m_documents;
    for (const QPointer<DULODocument> &document : documents)
        delete document.data();
    // Windows that closed are deleted later by Qt; they must not outlive the controller their
    // members refer to.
    for (const QPointer<DULODocument> &document : m_closing)
        delete document.data();
}

QString DocumentController::nextUntitledTitle()
{
    // The numbers held are those of the open windows that still show an untitled project: a
    // window that closed, or whose project was saved to or read from a file, gives its number
    // back. A window made for a file is given a number as it is made, but it has its file
    // before anything is shown, so the number is free again at once.
    QList<int> held;
    for (DULODocument *document : documents()) {
        const auto number = m_untitledNumbers.constFind(document);
        if (number != m_untitledNumbers.cend() && document->filePath().isEmpty())
            held.append(*number);
    }
    int number = 1;
    while (held.contains(number))
        ++number;
    m_givenNumber = number;
    if (number == 1)
        return tr("Untitled");
    return tr("Untitled %1").arg(number);
}

QList<DULODocument *> DocumentController::documents() const
{
    QList<DULODocument *> result;
    for (const QPointer<DULODocument> &document : m_documents) {
        if (document)
            result.append(document.data());
    }
    return result;
}

void DocumentController::documentClosed(DULODocument *document)
{
    // The next window opens where this one was.
    m_services.preferences.setWindowGeometry(document->saveGeometry());
    m_closing.removeIf([](const QPointer<DULODocument> &entry) { return entry.isNull(); });
    m_closing.append(QPointer<DULODocument>(document));
    m_documents.removeIf([document](const QPointer<DULODocument> &entry) {
        return entry.isNull() || entry == document;
    });
    m_untitledNumbers.remove(document);
}

void DocumentController::track(DULODocument *document)
{
    m_documents.append(QPointer<DULODocument>(document));
    connect(document, &QObject::destroyed, this, [this, document] {
        m_documents.removeIf([](const QPointer<DULODocument> &entry) { return entry.isNull(); });
        m_untitledNumbers.remove(document);
    });
}

DULODocument *DocumentController::lastOpenWindow() const
{
    const QList<DULODocument *> open = documents();
    for (auto window = open.crbegin(); window != open.crend(); ++window) {
        if ((*window)->isVisible())
            return *window;
    }
    return nullptr;
}

DULODocument *DocumentController::createWindow(DULODocument *placeNear)
{
    DULODocument *previous = placeNear && placeNear->isVisible() ? placeNear : lastOpenWindow();
    const QString title = nextUntitledTitle();
    auto *document = new DULODocument(m_services, title, fileLockFolder());
    m_untitledNumbers.insert(document, m_givenNumber);
    track(document);
    listenTo(document);
    if (previous) {
        placeBelowAndRight(document, previous);
    } else {
        const QByteArray geometry = m_services.preferences.windowGeometry();
        // Qt keeps a restored window on a screen that is there now.
        if (!geometry.isEmpty())
            document->restoreGeometry(geometry);
    }
    dulo::fitToScreen(document);
    return document;
}

void DocumentController::listenTo(DULODocument *document)
{
    connect(document, &DULODocument::newWindowRequested, this,
            [this, document] { newDocument(document); });
    connect(document, &DULODocument::openRequested, this,
            [this, document] { openWithPanel(document); });
    connect(document, &DULODocument::openFileRequested, this,
            [this, document](const QString &path) { openFile(path, document); });
    connect(document, &DULODocument::quitRequested, this, &DocumentController::closeAll);
    ProjectDocument &project = document->project();
    connect(&project, &ProjectDocument::saved, this,
            [this](const QString &path) { m_services.recentFiles.add(path); });
    connect(&project, &ProjectDocument::closed, this,
            [this, document] { documentClosed(document); });
}

void DocumentController::placeBelowAndRight(QWidget *window, const QWidget *previous)
{
    window->resize(previous->size());
    const QRect frame = previous->frameGeometry();
    QPoint place = frame.topLeft() + QPoint(kCascadeOffset, kCascadeOffset);
    // A window that would reach past the screen's right or bottom edge starts again at that
    // edge's opposite side.
    if (const QScreen *screen = previous->screen()) {
        const QRect available = screen->availableGeometry();
        if (place.x() + frame.width() > available.x() + available.width())
            place.setX(available.x());
        if (place.y() + frame.height() > available.y() + available.height())
            place.setY(available.y());
    }
    window->move(place);
}

DULODocument *DocumentController::newDocument(DULODocument *placeNear)
{
    DULODocument *document = createWindow(placeNear);
    document->show();
    return document;
}

DULODocument *DocumentController::findDocument(const QString &path) const
{
    const QString wanted = identityOf(path);
    for (DULODocument *document : documents()) {
        if (!document->filePath().isEmpty() && identityOf(document->filePath()) == wanted)
            return document;
    }
    return nullptr;
}

QString DocumentController::fileLockFolder() const
{
    if (!m_fileLockFolder.isEmpty())
        return m_fileLockFolder;
    return QDir(m_services.recoveryStore.directory()).filePath(QStringLiteral("open"));
}

DULODocument *DocumentController::openFile(const QString &path, DULODocument *requester)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (DULODocument *open = findDocument(absolute)) {
        open->show();
        open->raise();
        open->activateWindow();
        m_services.recentFiles.add(absolute);
        return open;
    }

    const std::unique_ptr<dulo::TextAlerts> alerts = m_services.makeAlerts(requester);
    auto lock = std::make_unique<dulo::OpenFileLock>(fileLockFolder(), absolute);
    if (QFileInfo::exists(absolute) && !lock->tryLock() && lock->isHeldElsewhere()) {
        // Two windows on one file: whichever saves second would write over the first's work.
        const QString name = QFileInfo(absolute).fileName();
        dulo::AlertRequest request;
        request.message =
            tr("%1 is open in another window of Dulo Estimator.").arg(name).toStdString();
        const QString holder = lock->holder();
        request.informativeText =
            tr("Another copy of Dulo Estimator%1 has “%2” open. If both windows "
               "change it, the one that saves second is asked before it writes over the "
               "other's changes.")
                .arg(holder.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(holder), name)
                .toStdString();
        request.style = dulo::AlertStyle::Warning;
        request.buttons = {tr("Open Anyway").toStdString(), tr("Cancel").toStdString()};
        request.defaultButton = 1;
        if (alerts->runAlert(request) != 0)
            return nullptr;
    }
    dulo::FileFingerprint fingerprint;
    std::shared_ptr<DULOWorkbook> workbook =
        ProjectDocument::readFromFile(absolute, *alerts, &fingerprint);
    if (!workbook) {
        if (!QFileInfo::exists(absolute))
            m_services.recentFiles.remove(absolute);
        return nullptr;
    }

    DULODocument *document =
        requester && requester->isUntouched() ? requester : createWindow(requester);
    document->project().adoptFile(std::move(workbook), absolute, &fingerprint, std::move(lock));
    document->show();
    document->raise();
    document->activateWindow();
    m_services.recentFiles.add(absolute);
    return document;
}

DULODocument *DocumentController::openWithPanel(DULODocument *requester)
{
    const QString path = m_services.filePanels.openFile(requester, dulo::FileType::project());
    if (path.isEmpty())
        return nullptr;
    return openFile(path, requester);
}

QList<DULODocument *> DocumentController::offerRecovery()
{
    QList<DULODocument *> recovered;
    auto leftovers = m_services.recoveryStore.claimLeftovers();
    for (auto &[entry, slot] : leftovers) {
        const std::unique_ptr<dulo::TextAlerts> alerts = m_services.makeAlerts(nullptr);
        const QString project =
            entry.sourcePath.isEmpty()
                ? tr("an untitled project")
                : QStringLiteral("\u201c%1\u201d").arg(QFileInfo(entry.sourcePath).fileName());
        dulo::AlertRequest request;
        request.message =
            tr("Do you want to recover the unsaved changes to %1?").arg(project).toStdString();
        request.informativeText =
            tr("Dulo Estimator did not close normally. The changes were kept for recovery on %1.")
                .arg(QLocale().toString(entry.savedAt, QLocale::ShortFormat))
                .toStdString();
        request.style = dulo::AlertStyle::Warning;
        request.buttons = {tr("Recover").toStdString(), tr("Later").toStdString(),
                           tr("Discard").toStdString()};
        const int answer = alerts->runAlert(request);
        if (answer == 1)
            continue; // kept for the next start; the slot lets go of its lock
        if (answer == 0) {
            std::shared_ptr<DULOWorkbook> workbook =
                ProjectDocument::readRecoveryCopy(entry.projectPath, *alerts);
            // A copy that cannot be read is kept, for whoever can salvage it by hand.
            if (!workbook)
                continue;
            DULODocument *document = createWindow(nullptr);
            // The window takes the copy over: it stays until the window's own next copy has
            // been written in its place, or the changes are saved.
            document->project().adoptRecovered(std::move(workbook), entry.sourcePath,
                                               std::move(slot));
            document->show();
            recovered.append(document);
            continue;
        }
        slot->remove();
    }
    return recovered;
}

bool DocumentController::closeAll()
{
    for (DULODocument *document : documents()) {
        if (!document->close())
            return false;
    }
    return true;
}
