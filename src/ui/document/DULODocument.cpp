#include "ui/document/DULODocument.h"

#include "ui_DULODocument.h"

#include "cli/SpreadsheetExport.h"
#include "files/DULOProjectReader.h"
#include "files/DULORecordXML.h"
#include "files/DULOXMLParser.h"
#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/FileStorage.h"
#include "platform/OpenFileLock.h"
#include "platform/Preferences.h"
#include "platform/RecentFiles.h"
#include "platform/RecoveryStore.h"
#include "platform/ReportOutput.h"
#include "platform/TextAlerts.h"
#include "platform/WebAddress.h"
#include "report/DULOCompanyDetails.h"
#include "report/DULOPrintData.h"
#include "report/DULOPrintSettings.h"
#include "report/DULOProposal.h"
#include "ui/dialogs/DULOPreferencesWindowController.h"
#include "ui/dialogs/DULOPricingWindowController.h"
#include "ui/dialogs/DULOPrintSettingsWindowController.h"
#include "ui/document/DocumentController.h"
#include "ui/edits/ChangeValue.h"
#include "ui/edits/EditHistory.h"
#include "ui/edits/WorksheetSteps.h"
#include "ui/pages/DULOBlockInfoViewController.h"
#include "ui/pages/DULOConcreteEntryViewController.h"
#include "ui/pages/DULOJobSummaryViewController.h"
#include "ui/pages/DULOManHoursEntryViewController.h"
#include "ui/pages/DULOOpeningsEntryViewController.h"
#include "ui/pages/DULORebarEntryViewController.h"
#include "ui/pages/DULOTiltEntryViewController.h"
#include "ui/pages/DULOWallEntryViewController.h"
#include "ui/pages/DULOWallInfoViewController.h"
#include "ui/pages/DULOWorkbookSummaryViewController.h"
#include "ui/pages/WorksheetPage.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using Clock = std::chrono::system_clock;

QDateTime toDateTime(Clock::time_point time)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count());
}

Clock::time_point toTimePoint(const QDateTime &time)
{
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::milliseconds(time.toMSecsSinceEpoch())));
}

dulo::AlertRequest makeRequest(const std::string &message,
                               std::initializer_list<const char *> buttons, dulo::AlertStyle style)
{
    dulo::AlertRequest request;
    request.message = message;
    request.style = style;
    for (const char *button : buttons)
        request.buttons.emplace_back(button);
    return request;
}

// The ten pages, in the order of the tabs: the tab, the scroll view the page sits in, the
// page's own name and the class that shows it. The one place that knows which class shows
// which page.
struct PageEntry
{
    const char *tab;
    const char *scrollView;
    const char *page;
    WorksheetPage *(*make)();
};

template <typename Page> WorksheetPage *makePage()
{
    return new Page;
}

const std::array<PageEntry, DULODocument::PageCount> kPages = {{
    {"wallEntryTab", "wallEntryScrollView", "wallEntry", makePage<DULOWallEntryViewController>},
    {"openingsEntryTab", "openingScrollView", "openingsEntry",
     makePage<DULOOpeningsEntryViewController>},
    {"blockInfoTab", "blockInfoScrollView", "blockInfo", makePage<DULOBlockInfoViewController>},
    {"wallInfoTab", "wallInfoScrollView", "wallInfo", makePage<DULOWallInfoViewController>},
    {"workbookSummaryTab", "workbookSummaryScrollView", "workbookSummary",
     makePage<DULOWorkbookSummaryViewController>},
    {"concreteEntryTab", "concreteEntryScrollView", "concreteEntry",
     makePage<DULOConcreteEntryViewController>},
    {"rebarEntryTab", "rebarEntryScrollView", "rebarEntry", makePage<DULORebarEntryViewController>},
    {"tiltEntryTab", "tiltEntryScrollView", "tiltEntry", makePage<DULOTiltEntryViewController>},
    {"manHoursEntryTab", "manHoursEntryScrollView", "manHoursEntry",
     makePage<DULOManHoursEntryViewController>},
    {"jobSummaryTab", "jobSummaryScrollView", "jobSummary", makePage<DULOJobSummaryViewController>},
}};

// The standard text commands of the Edit menu, carried out by the text control that has the
// keyboard focus. Line edits report these edits as typing (textEdited), so a page stores a
// pasted number just as a typed one.
enum class EditCommand { Cut, Copy, Paste, Delete, SelectAll };

void runEditCommand(QWidget *focus, EditCommand command)
{
    QLineEdit *line = qobject_cast<QLineEdit *>(focus);
    if (!line) {
        if (auto *combo = qobject_cast<QComboBox *>(focus))
            line = combo->lineEdit();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(focus))
            line = spin->findChild<QLineEdit *>();
    }
    if (line) {
        switch (command) {
        case EditCommand::Cut:
            line->cut();
            break;
        case EditCommand::Copy:
            line->copy();
            break;
        case EditCommand::Paste:
            line->paste();
            break;
        case EditCommand::Delete:
            line->del();
            break;
        case EditCommand::SelectAll:
            line->selectAll();
            break;
        }
        return;
    }
    auto run = [command](auto *editor) {
        switch (command) {
        case EditCommand::Cut:
            editor->cut();
            break;
        case EditCommand::Copy:
            editor->copy();
            break;
        case EditCommand::Paste:
            editor->paste();
            break;
        case EditCommand::Delete:
            editor->textCursor().removeSelectedText();
            break;
        case EditCommand::SelectAll:
            editor->selectAll();
            break;
        }
    };
    if (auto *text = qobject_cast<QTextEdit *>(focus))
        run(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        run(plain);
}

} // namespace

DULODocument::DULODocument(DocumentController &controller)
    : m_controller(controller), m_alerts(controller.services().makeAlerts(this)),
      m_ui(std::make_unique<Ui::DULODocument>()), m_history(new EditHistory(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_history, &EditHistory::applied, this, &DULODocument::showStep);
    connect(m_history->stack(), &QUndoStack::cleanChanged, this, &DULODocument::refreshModified);
    m_ui->setupUi(this);
    // Coloured before the first page is made, so that the page takes the colours as it is
    // added instead of having them handed down to every one of its controls afterwards.
    paintMainView();
    setUpPages();
    setUpMenus();
    connectControls();
    qApp->installEventFilter(this);

    m_fileWatch = std::make_unique<dulo::FileWatch>([this] { fileChangedOnDisk(); });
    setFilePath({});
    loadWorkbook(nullptr);
    m_alwaysModified = false;
    refreshModified();

    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setObjectName(QStringLiteral("recoveryTimer"));
    m_recoveryTimer->setInterval(kRecoveryInterval);
    connect(m_recoveryTimer, &QTimer::timeout, this, &DULODocument::writeRecoveryCopy);
    m_recoveryTimer->start();
}

DULODocument::~DULODocument()
{
    // The history forgets its steps as it goes, and says so; nothing of the window is left
    // to hear it by then.
    qApp->removeEventFilter(this);
    m_history->disconnect(this);
    m_history->stack()->disconnect(this);
    // The pages go first, while the records they point into are still alive, then the steps
    // that hold on to those records.
    delete takeCentralWidget();
    m_pages.fill(nullptr);
    delete m_history;
    m_history = nullptr;
    m_shownWorksheet.reset();
}

// --- Reading and writing -------------------------------------------------------------------

namespace {

// Reads a project's bytes; on failure `failure` is the alert that says which file and why.
std::shared_ptr<DULOWorkbook> readProject(std::string_view bytes, const QString &name,
                                          dulo::Alerts &alerts, dulo::AlertRequest &failure)
{
    DULOProjectReadResult result = readProjectFile(bytes, &alerts);
    if (result.status == DULOReadStatus::NotDecodable) {
        // Not text at all: the generic read error, as for a file that cannot be read.
        failure = makeRequest(
            QStringLiteral("The file \u201c%1\u201d could not be opened.").arg(name).toStdString(),
            {"OK"}, dulo::AlertStyle::Warning);
        failure.informativeText = result.getInformativeText(name.toStdString());
        return nullptr;
    }
    if (!result.message.empty() || !result.workbook) {
        // A well-formed file without a Workbook is refused as well: opening it as a new project
        // under the file's name would let the next save write over whatever the file holds.
        failure = makeRequest(result.message.empty() ? DULOFileMessage::OpenError : result.message,
                              {"OK"}, dulo::AlertStyle::Warning);
        // Which file, and why: "maple.dulo: the file ends in the middle of a tag, line 12."
        failure.informativeText = result.getInformativeText(name.toStdString());
        return nullptr;
    }
    return result.workbook;
}

} // namespace

std::shared_ptr<DULOWorkbook> DULODocument::readFromFile(const QString &path, dulo::Alerts &alerts,
                                                         dulo::FileFingerprint *fingerprint)
{
    const QString name = QFileInfo(path).fileName();
    QString error;
    const auto bytes = dulo::readFileBytes(path, DULOXMLParser::kMaximumFileSize, &error);
    if (!bytes) {
        auto request = makeRequest(
            QStringLiteral("The file \u201c%1\u201d could not be opened.").arg(name).toStdString(),
            {"OK"}, dulo::AlertStyle::Warning);
        request.informativeText = error.toStdString();
        alerts.runAlert(request);
        return nullptr;
    }
    if (fingerprint)
        *fingerprint = dulo::FileFingerprint::ofBytes(path, *bytes);
    return readFromData(*bytes, name, alerts);
}

std::shared_ptr<DULOWorkbook> DULODocument::readFromData(std::string_view bytes,
                                                         const QString &name, dulo::Alerts &alerts)
{
    dulo::AlertRequest failure;
    std::shared_ptr<DULOWorkbook> workbook = readProject(bytes, name, alerts, failure);
    if (!workbook)
        alerts.runAlert(failure);
    return workbook;
}

std::shared_ptr<DULOWorkbook> DULODocument::readRecoveryCopy(const QString &path,
                                                             dulo::Alerts &alerts)
{
    const QString name = QFileInfo(path).fileName();
    QString error;
    std::shared_ptr<DULOWorkbook> workbook;
    if (const auto bytes = dulo::readFileBytes(path, DULOXMLParser::kMaximumFileSize, &error)) {
        dulo::AlertRequest failure;
        workbook = readProject(*bytes, name, alerts, failure);
        if (!workbook)
            error = QString::fromStdString(
                failure.informativeText.empty() ? failure.message : failure.informativeText);
    }
    if (workbook)
        return workbook;
    // Left where it is: whatever of the changes can be made out by hand is still there.
    auto request = makeRequest(QStringLiteral("The recovery copy could not be read; it is kept "
                                              "at %1.")
                                   .arg(QDir::toNativeSeparators(path))
                                   .toStdString(),
                               {"OK"}, dulo::AlertStyle::Warning);
    request.informativeText = error.toStdString();
    alerts.runAlert(request);
    return nullptr;
}

std::string DULODocument::currentText() const
{
    return getXMLString(*m_workbook);
}

bool DULODocument::isModified() const
{
    return m_alwaysModified || !m_history->stack()->isClean();
}

bool DULODocument::isUntouched() const
{
    return m_filePath.isEmpty() && !isModified();
}

void DULODocument::refreshModified()
{
    setWindowModified(isModified());
}

void DULODocument::noteChange()
{
    refreshModified();
}

void DULODocument::setFilePath(const QString &path)
{
    m_filePath = path;
    m_fileWatch->watch(path);
    if (path.isEmpty()) {
        if (m_untitledTitle.isEmpty())
            m_untitledTitle = m_controller.nextUntitledTitle();
        setWindowFilePath({});
        setWindowTitle(m_untitledTitle + QStringLiteral("[*]"));
    } else {
        setWindowTitle({});
        setWindowFilePath(path);
    }
}

void DULODocument::adoptFile(std::shared_ptr<DULOWorkbook> workbook, const QString &path,
                             const dulo::FileFingerprint *fingerprint,
                             std::unique_ptr<dulo::OpenFileLock> lock)
{
    loadWorkbook(std::move(workbook));
    setFilePath(path);
    m_diskState = fingerprint ? *fingerprint : dulo::FileFingerprint::ofFile(path);
    m_keptOverDisk = {};
    lockFile(path, std::move(lock));
    m_alwaysModified = false;
    removeRecoveryCopy();
    refreshModified();
}

void DULODocument::adoptRecovered(std::shared_ptr<DULOWorkbook> workbook, const QString &sourcePath,
                                  std::unique_ptr<dulo::RecoverySlot> slot)
{
    loadWorkbook(std::move(workbook));
    setFilePath(sourcePath);
    // What the changes were made to is not known; what the file holds now is what a save
    // would write over.
    m_diskState =
        sourcePath.isEmpty() ? dulo::FileFingerprint{} : dulo::FileFingerprint::ofFile(sourcePath);
    m_keptOverDisk = {};
    if (!sourcePath.isEmpty())
        lockFile(sourcePath, nullptr);
    // Whatever the file on disk holds, these changes were never saved.
    m_alwaysModified = true;
    refreshModified();
    if (slot) {
        m_recoverySlot = std::move(slot);
        m_recoveryText.clear();
    }
    writeRecoveryCopy();
}

bool DULODocument::holdsFileLock() const
{
    return m_fileLock && m_fileLock->isLocked();
}

void DULODocument::lockFile(const QString &path, std::unique_ptr<dulo::OpenFileLock> lock)
{
    if (!lock) {
        lock = std::make_unique<dulo::OpenFileLock>(m_controller.fileLockFolder(), path);
        // When another copy holds it, this window opened it anyway: the watch still sees what
        // that copy saves.
        lock->tryLock();
    }
    // The lock of the file the window showed before goes as the new one is taken.
    m_fileLock = std::move(lock);
}

bool DULODocument::save()
{
    if (m_filePath.isEmpty())
        return saveAs();
    return writeProject(m_filePath, true);
}

bool DULODocument::saveAs()
{
    const dulo::FileType type = dulo::FileType::project();
    const QString suggested =
        m_filePath.isEmpty() ? type.withExtension(m_untitledTitle) : m_filePath;
    const QString path = m_controller.services().filePanels.saveFile(this, type, suggested);
    if (path.isEmpty())
        return false;
    // The file chosen in the panel is written over as the user just said.
    return writeProject(path, false);
}

bool DULODocument::saveToFile(const QString &path)
{
    const bool ownFile = !m_filePath.isEmpty() && QFileInfo(path).absoluteFilePath() ==
                                                      QFileInfo(m_filePath).absoluteFilePath();
    return writeProject(path, ownFile);
}

bool DULODocument::writeProject(const QString &path, bool askIfChanged)
{
    if (askIfChanged && dulo::FileFingerprint::ofFile(path).changedSince(m_diskState)) {
        // Another program (or another copy of Dulo Estimator) saved the file after this window
        // read or saved it: writing now would silently throw its work away.
        auto request = makeRequest(
            "The file has been changed by another program. Do you want to overwrite it?",
            {"Overwrite", "Save As...", "Cancel"}, dulo::AlertStyle::Warning);
        request.informativeText =
            QStringLiteral("\u201c%1\u201d was changed on disk after this window opened or last "
                           "saved it. Overwrite replaces those changes with this window's "
                           "project; Save As... keeps the file as it is.")
                .arg(QFileInfo(path).fileName())
                .toStdString();
        request.defaultButton = 2;
        const int answer = m_alerts->runAlert(request);
        if (answer == 1)
            return saveAs();
        if (answer != 0)
            return false;
    }
    const std::string text = currentText();
    if (const std::optional<dulo::AlertRequest> failure = dulo::saveProjectFile(path, text)) {
        // The file on disk is as it was before, and so are the changes in the window.
        m_alerts->runAlert(*failure);
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const bool sameFile = !m_filePath.isEmpty() && absolute == m_filePath;
    m_diskState = dulo::FileFingerprint::ofBytes(absolute, text);
    m_keptOverDisk = {};
    m_history->stack()->setClean();
    m_history->endMerging();
    m_alwaysModified = false;
    setFilePath(absolute);
    // Saved under another name: the old file is no longer open here, the new one is.
    if (!sameFile || !m_fileLock)
        lockFile(absolute, nullptr);
    else if (!m_fileLock->isLocked())
        m_fileLock->tryLock();
    refreshModified();
    removeRecoveryCopy();
    m_controller.services().recentFiles.add(m_filePath);
    return true;
}

void DULODocument::fileChangedOnDisk()
{
    // A window with unsaved changes is asked when it saves; asked now, it could only lose
    // either its own changes or the file's.
    if (m_askingAboutDisk || m_filePath.isEmpty() || isModified())
        return;
    // Not over a dialog the user is busy with (a file panel, the print progress): asked once
    // that has closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kDiskQuestionRetry, this, &DULODocument::fileChangedOnDisk);
        return;
    }
    const dulo::FileFingerprint quick = dulo::FileFingerprint::ofFile(m_filePath, false);
    if (quick.looksLike(m_diskState) || quick.looksLike(m_keptOverDisk))
        return;
    const dulo::FileFingerprint now = dulo::FileFingerprint::ofFile(m_filePath);
    if (!now.changedSince(m_diskState) ||
        (m_keptOverDisk.exists && !now.changedSince(m_keptOverDisk)))
        return;
    m_askingAboutDisk = true;
    const QString name = QFileInfo(m_filePath).fileName();
    auto request = makeRequest(QStringLiteral("\u201c%1\u201d has been changed by another "
                                              "program. Do you want to reload it?")
                                   .arg(name)
                                   .toStdString(),
                               {"Reload", "Keep"}, dulo::AlertStyle::Warning);
    request.informativeText =
        "This window has no unsaved changes. Reload shows the file as it is now; Keep leaves "
        "the window as it is, and Save asks before writing over the file.";
    const int answer = m_alerts->runAlert(request);
    bool reloaded = false;
    if (answer == 0) {
        dulo::FileFingerprint read;
        if (std::shared_ptr<DULOWorkbook> workbook = readFromFile(m_filePath, *m_alerts, &read)) {
            // A new workbook: the steps of the old one do not apply to it.
            loadWorkbook(std::move(workbook));
            m_diskState = read;
            m_keptOverDisk = {};
            m_alwaysModified = false;
            refreshModified();
            removeRecoveryCopy();
            reloaded = true;
        }
    }
    if (!reloaded)
        m_keptOverDisk = now;
    m_askingAboutDisk = false;
}

bool DULODocument::maybeSave()
{
    refreshModified();
    if (!isWindowModified())
        return true;
    const QString name = m_filePath.isEmpty() ? m_untitledTitle : QFileInfo(m_filePath).fileName();
    auto request = makeRequest(QStringLiteral("Do you want to save the changes made to the "
                                              "document \u201c%1\u201d?")
                                   .arg(name)
                                   .toStdString(),
                               {"Save", "Don't Save", "Cancel"}, dulo::AlertStyle::Warning);
    request.informativeText = "Your changes will be lost if you don't save them.";
    const int answer = m_alerts->runAlert(request);
    if (answer == 0)
        return save();
    return answer == 1;
}

void DULODocument::closeEvent(QCloseEvent *event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    // Saved, or the changes given up: either way there is nothing left to recover.
    m_recoveryTimer->stop();
    removeRecoveryCopy();
    m_recoverySlot.reset();
    m_fileWatch->watch({});
    // The file is no longer open here.
    m_fileLock.reset();
    m_controller.documentClosed(this);
    event->accept();
}

// --- Recovery copies -----------------------------------------------------------------------

void DULODocument::writeRecoveryCopy()
{
    const bool modified = isModified();
    setWindowModified(modified);
    if (!modified) {
        removeRecoveryCopy();
        return;
    }
    const std::string text = currentText();
    if (m_recoverySlot && text == m_recoveryText && m_recoverySlot->exists())
        return;
    if (!m_recoverySlot)
        m_recoverySlot = m_controller.services().recoveryStore.createSlot();
    // A failed write (a full disk) keeps the previous copy; the next tick tries again. The
    // user is told once, so that changes are saved by hand while they cannot be kept.
    QString error;
    if (m_recoverySlot->write(text, m_filePath, &error)) {
        m_recoveryText = text;
        if (m_recoveryProblemShown && statusBar()->currentMessage() == m_recoveryProblem)
            statusBar()->clearMessage();
        m_recoveryProblemShown = false;
        return;
    }
    if (m_recoveryProblemShown)
        return;
    m_recoveryProblem =
        tr("Unsaved changes cannot be kept for recovery in %1. %2")
            .arg(QDir::toNativeSeparators(m_controller.services().recoveryStore.directory()),
                 error);
    statusBar()->showMessage(m_recoveryProblem);
    m_recoveryProblemShown = true;
}

void DULODocument::removeRecoveryCopy()
{
    if (m_recoverySlot)
        m_recoverySlot->remove();
    m_recoveryText.clear();
}

QString DULODocument::recoveryCopyPath() const
{
    if (m_recoverySlot && m_recoverySlot->exists())
        return m_recoverySlot->projectPath();
    return {};
}

// --- Window set-up -------------------------------------------------------------------------

void DULODocument::setUpPages()
{
    for (int i = 0; i < PageCount; ++i)
        m_tabs[i] = m_ui->tabView->findChild<QWidget *>(QLatin1String(kPages[i].tab));
    // The page in front is made now; the others, and the scroll views they sit in, when they
    // are first shown.
    ensurePage(static_cast<Page>(std::max(0, m_ui->tabView->currentIndex())));
}

WorksheetPage *DULODocument::page(Page page)
{
    return ensurePage(page);
}

WorksheetPage *DULODocument::ensurePage(Page which, bool *made)
{
    if (made)
        *made = false;
    if (which < 0 || which >= PageCount)
        return nullptr;
    if (m_pages[which])
        return m_pages[which];

    const PageEntry &entry = kPages[which];
    auto *scrollView = new QScrollArea(m_tabs[which]);
    scrollView->setObjectName(QLatin1String(entry.scrollView));
    scrollView->setFrameShape(QFrame::NoFrame);
    scrollView->setWidgetResizable(true);
    m_tabs[which]->layout()->addWidget(scrollView);

    WorksheetPage *page = entry.make();
    page->setObjectName(QLatin1String(entry.page));
    page->setEditHistory(m_history, which);
    scrollView->setWidget(page);
    // A page made for a tab the user has just brought to the front shows at once.
    if (m_tabs[which]->isVisible())
        scrollView->show();
    connect(page, &WorksheetPage::documentChanged, this, &DULODocument::noteChange);
    // The template files of the job summary go through the application's panels.
    if (auto *jobSummary = qobject_cast<DULOJobSummaryViewController *>(page))
        jobSummary->setFilePanels(&m_controller.services().filePanels);
    m_pages[which] = page;
    if (m_shownWorksheet) {
        page->showWorksheet(m_workbook, m_shownWorksheet);
        page->loadValues();
    }
    if (made)
        *made = true;
    return page;
}

void DULODocument::setUpMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    QAction *newAction =
        file->addAction(tr("&New"), this, [this] { m_controller.newDocument(this); });
    newAction->setShortcut(QKeySequence::New);
    QAction *open =
        file->addAction(tr("&Open..."), this, [this] { m_controller.openWithPanel(this); });
    open->setShortcut(QKeySequence::Open);
    m_recentMenu = file->addMenu(tr("Open &Recent"));
    m_recentMenu->setObjectName(QStringLiteral("openRecentMenu"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &DULODocument::fillRecentMenu);
    fillRecentMenu();
    file->addSeparator();
    QAction *saveAction = file->addAction(tr("&Save"), this, [this] { save(); });
    saveAction->setShortcut(QKeySequence::Save);
    QAction *saveAsAction = file->addAction(tr("Save &As..."), this, [this] { saveAs(); });
    saveAsAction->setObjectName(QStringLiteral("saveAsAction"));
    // Some platforms give Save As no key of their own.
    if (QKeySequence::keyBindings(QKeySequence::SaveAs).isEmpty())
        saveAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    else
        saveAsAction->setShortcut(QKeySequence::SaveAs);
    file->addSeparator();
    QAction *print = file->addAction(tr("&Print..."), this, [this] { printDocument(); });
    print->setObjectName(QStringLiteral("printAction"));
    print->setShortcut(QKeySequence::Print);
    QAction *exportAction = file->addAction(tr("&Export PDF..."), this, [this] { exportPdf(); });
    exportAction->setObjectName(QStringLiteral("exportPdfAction"));
    QAction *proposal =
        file->addAction(tr("Export Pr&oposal..."), this, [this] { exportProposal(); });
    proposal->setObjectName(QStringLiteral("exportProposalAction"));
    QAction *spreadsheet =
        file->addAction(tr("Export Spreads&heet..."), this, [this] { exportSpreadsheet(); });
    spreadsheet->setObjectName(QStringLiteral("exportSpreadsheetAction"));
    file->addSeparator();
    QAction *closeAction = file->addAction(tr("&Close"), this, &QWidget::close);
    closeAction->setShortcut(QKeySequence::Close);
    QAction *quit = file->addAction(tr("&Quit"), this, [this] { m_controller.closeAll(); });
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    // Undo and Redo are the document's: they take back the last change to the project, the
    // one in the field being typed into included, never a field's own text history.
    QAction *undo = m_history->stack()->createUndoAction(this, tr("Undo"));
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence::Undo);
    disconnect(undo, &QAction::triggered, m_history->stack(), &QUndoStack::undo);
    connect(undo, &QAction::triggered, m_history, &EditHistory::undo);
    QAction *redo = m_history->stack()->createRedoAction(this, tr("Redo"));
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcut(QKeySequence::Redo);
    disconnect(redo, &QAction::triggered, m_history->stack(), &QUndoStack::redo);
    connect(redo, &QAction::triggered, m_history, &EditHistory::redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    struct EditEntry
    {
        const char *title;
        EditCommand command;
        QKeySequence::StandardKey key;
    };
    // Delete has no shortcut of its own: the Delete key belongs to whatever has the focus.
    const EditEntry entries[] = {
        {QT_TR_NOOP("Cu&t"), EditCommand::Cut, QKeySequence::Cut},
        {QT_TR_NOOP("&Copy"), EditCommand::Copy, QKeySequence::Copy},
        {QT_TR_NOOP("&Paste"), EditCommand::Paste, QKeySequence::Paste},
        {QT_TR_NOOP("&Delete"), EditCommand::Delete, QKeySequence::UnknownKey},
        {nullptr, EditCommand::Cut, QKeySequence::UnknownKey},
        {QT_TR_NOOP("Select &All"), EditCommand::SelectAll, QKeySequence::SelectAll},
    };
    for (const EditEntry &entry : entries) {
        if (!entry.title) {
            edit->addSeparator();
            continue;
        }
        const EditCommand command = entry.command;
        QAction *action = edit->addAction(tr(entry.title), this, [command] {
            runEditCommand(QApplication::focusWidget(), command);
        });
        if (entry.key != QKeySequence::UnknownKey)
            action->setShortcut(entry.key);
    }

    edit->addSeparator();
    QAction *preferences = edit->addAction(tr("Prefere&nces..."), this, [this] {
        DULOPreferencesWindowController::editPreferences(this, m_controller.services().preferences);
    });
    preferences->setObjectName(QStringLiteral("preferencesAction"));
    preferences->setShortcut(QKeySequence::Preferences);
    preferences->setMenuRole(QAction::PreferencesRole);

    QMenu *workbookMenu = menuBar()->addMenu(tr("&Workbook"));
    QAction *pricing =
        workbookMenu->addAction(tr("Edit &Pricing..."), this, &DULODocument::editPricing);
    pricing->setObjectName(QStringLiteral("editPricingAction"));

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&Technical Bulletins"), this, &DULODocument::displayBulletins);
    QAction *about = help->addAction(tr("&About Dulo Estimator"), this, &DULODocument::showAbout);
    about->setMenuRole(QAction::AboutRole);
}

void DULODocument::fillRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = m_controller.services().recentFiles.files();
    for (const QString &path : files) {
        const QString title = QFileInfo(path).fileName();
        QAction *action = m_recentMenu->addAction(
            title, this, [this, path] { m_controller.openFile(path, this); });
        action->setToolTip(path);
        action->setStatusTip(path);
    }
    if (!files.isEmpty())
        m_recentMenu->addSeparator();
    QAction *clear = m_recentMenu->addAction(
        tr("&Clear Menu"), this, [this] { m_controller.services().recentFiles.clear(); });
    clear->setEnabled(!files.isEmpty());
}

void DULODocument::paintMainView()
{
    // The window's frame around the fields and pages is black, its labels white; the pages
    // keep the ordinary colours.
    QWidget *mainView = m_ui->mainView;
    mainView->setAutoFillBackground(true);
    QPalette dark = mainView->palette();
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    mainView->setPalette(dark);

    QPalette ordinary = QApplication::palette(m_ui->tabView);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        ordinary.setColor(group, QPalette::Window, ordinary.color(group, QPalette::Window));
        ordinary.setColor(group, QPalette::WindowText, ordinary.color(group, QPalette::WindowText));
    }
    m_ui->tabView->setPalette(ordinary);
}

void DULODocument::connectControls()
{
    struct TextBinding
    {
        QLineEdit *field;
        std::string DULOWorkbook::*member;
        const char *name;
    };
    const TextBinding bindings[] = {
        {m_ui->projectName, &DULOWorkbook::projectName, QT_TR_NOOP("Project Name")},
        {m_ui->clientName, &DULOWorkbook::clientName, QT_TR_NOOP("Client Name")},
        {m_ui->projectVersion, &DULOWorkbook::projectVersion, QT_TR_NOOP("Project Version")},
        {m_ui->distributorName, &DULOWorkbook::distributorName, QT_TR_NOOP("Distributor Name")},
    };
    // Every keystroke goes into the workbook at once, the keystrokes of one visit to the field
    // one step; loading the fields does not count.
    for (const TextBinding &binding : bindings) {
        const auto member = binding.member;
        const QString name = tr(binding.name);
        connect(binding.field, &QLineEdit::textEdited, this,
                [this, member, name](const QString &text) {
                    std::string &field = (*m_workbook).*member;
                    const std::string value = text.toStdString();
                    if (field != value)
                        changeProjectField(field, value, name, EditMerge::WhileEditing);
                });
        connect(binding.field, &QLineEdit::editingFinished, m_history, &EditHistory::endMerging);
    }
    connect(m_ui->projectDate, &QDateEdit::dateChanged, this, &DULODocument::dateEdited);

    connect(m_ui->worksheetSelection, &QComboBox::activated, this,
            [this](int index) { loadWorksheetDataWithIndex(index); });
    connect(m_ui->addWorksheet, &QPushButton::clicked, this, &DULODocument::addWorksheet);
    connect(m_ui->renameWorksheet, &QPushButton::clicked, this, &DULODocument::renameWorksheet);
    connect(m_ui->deleteWorksheet, &QPushButton::clicked, this, &DULODocument::deleteWorksheet);
    connect(m_ui->notes, &QPushButton::clicked, this, &DULODocument::editNotes);
    connect(m_ui->tabView, &QTabWidget::currentChanged, this, &DULODocument::pageSelected);
}

// --- Loading -------------------------------------------------------------------------------

void DULODocument::loadWorkbook(std::shared_ptr<DULOWorkbook> workbook)
{
    if (!workbook)
        workbook = std::make_shared<DULOWorkbook>();
    // The old workbook and its worksheet stay alive until the pages hold the records of the
    // new one.
    std::shared_ptr<DULOWorkbook> previous = std::move(m_workbook);
    std::shared_ptr<DULOWorksheet> previousWorksheet = std::move(m_shownWorksheet);
    m_workbook = std::move(workbook);
    m_workbook->setAlerts(m_alerts.get());
    // The steps of the project the window showed before do not apply to this one.
    m_history->clear();
    // A project put in the window differs from whatever was saved, until the window that
    // adopts it as a file's says otherwise.
    m_alwaysModified = true;
    if (m_workbook->worksheets.empty())
        m_workbook->addWorksheetsObject(std::make_shared<DULOWorksheet>());
    fillProjectFields();
    loadWorksheetDataWithIndex(0);
}

void DULODocument::fillProjectFields()
{
    m_ui->projectName->setText(QString::fromStdString(m_workbook->projectName));
    m_ui->clientName->setText(QString::fromStdString(m_workbook->clientName));
    m_ui->projectVersion->setText(QString::fromStdString(m_workbook->projectVersion));
    m_ui->distributorName->setText(QString::fromStdString(m_workbook->distributorName));
    const QSignalBlocker blocker(m_ui->projectDate);
    m_ui->projectDate->setDate(toDateTime(m_workbook->projectDate).date());
}

void DULODocument::fillWorksheetList()
{
    const QSignalBlocker blocker(m_ui->worksheetSelection);
    m_ui->worksheetSelection->clear();
    for (const auto &worksheet : m_workbook->worksheets)
        m_ui->worksheetSelection->addItem(QString::fromStdString(worksheet->name));
}

void DULODocument::loadWorksheetDataWithIndex(std::int32_t index)
{
    const auto &worksheets = m_workbook->worksheets;
    if (worksheets.empty())
        return;
    if (index < 0 || static_cast<std::size_t>(index) >= worksheets.size())
        index = 0;
    // Held for as long as the pages show it: they keep pointers into it.
    m_shownWorksheet = worksheets[static_cast<std::size_t>(index)];

    fillWorksheetList();
    {
        const QSignalBlocker blocker(m_ui->worksheetSelection);
        m_ui->worksheetSelection->setCurrentIndex(index);
    }
    // In the order of the tabs; a page not made yet gets the worksheet when it is made.
    for (WorksheetPage *page : m_pages) {
        if (!page)
            continue;
        page->showWorksheet(m_workbook, m_shownWorksheet);
        page->loadValues();
    }
}

std::int32_t DULODocument::currentWorksheetIndex() const
{
    return std::max(0, m_ui->worksheetSelection->currentIndex());
}

void DULODocument::pageSelected(int index)
{
    QWidget *tab = m_ui->tabView->widget(index);
    for (int i = 0; i < PageCount; ++i) {
        if (m_tabs[i] == tab) {
            bool made = false;
            WorksheetPage *page = ensurePage(static_cast<Page>(i), &made);
            // A page made just now has loaded already.
            if (!made)
                page->loadValues();
            return;
        }
    }
}

void DULODocument::dateEdited()
{
    // The date changes, the time of day the project was made at stays.
    QDateTime time = toDateTime(m_workbook->projectDate);
    if (time.date() == m_ui->projectDate->date())
        return;
    time.setDate(m_ui->projectDate->date());
    m_history->endMerging();
    changeProjectField(m_workbook->projectDate, toTimePoint(time), tr("Project Date"),
                       EditMerge::Never);
}

// --- Undo and redo -------------------------------------------------------------------------

template <typename T>
void DULODocument::changeProjectField(T &field, T value, const QString &name, EditMerge merge)
{
    if (field == value)
        return;
    m_history->push(
        new ChangeValue<T>(*m_history, {}, m_workbook, &field, std::move(value), name, merge));
    noteChange();
}

void DULODocument::showStep(const EditPlace &place)
{
    fillProjectFields();
    showWorksheet(place.worksheet ? place.worksheet : m_shownWorksheet);
    if (place.page >= 0 && place.page < PageCount)
        m_ui->tabView->setCurrentWidget(m_tabs[place.page]);
    refreshModified();
}

void DULODocument::showWorksheet(const std::shared_ptr<DULOWorksheet> &worksheet)
{
    const auto &worksheets = m_workbook->worksheets;
    const auto found = std::find(worksheets.begin(), worksheets.end(), worksheet);
    const std::int32_t index =
        found != worksheets.end()
            ? static_cast<std::int32_t>(found - worksheets.begin())
            : std::min<std::int32_t>(currentWorksheetIndex(),
                                     static_cast<std::int32_t>(worksheets.size()) - 1);
    loadWorksheetDataWithIndex(index);
}

bool DULODocument::eventFilter(QObject *watched, QEvent *event)
{
    // A text field of this window would take the undo keys for its own text history; here
    // they belong to the document's Undo and Redo. The field is given the key (so that no
    // shortcut takes it first) and the document carries it out.
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            auto *key = static_cast<QKeyEvent *>(event);
            const bool undo = key->matches(QKeySequence::Undo);
            const bool redo = !undo && key->matches(QKeySequence::Redo);
            if (undo || redo) {
                if (type == QEvent::KeyPress) {
                    if (undo)
                        m_history->undo();
                    else
                        m_history->redo();
                }
                event->accept();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Worksheet commands --------------------------------------------------------------------

int DULODocument::runAlert(const std::string &message, std::initializer_list<const char *> buttons)
{
    return m_alerts->runAlert(makeRequest(message, buttons, dulo::AlertStyle::Warning));
}

static constexpr const char *kNameTakenMessage =
    "A worksheet with that name already exists. Please try again with a different worksheet name.";

void DULODocument::addWorksheet()
{
    std::string name;
    const auto request = makeRequest("Enter a name for the new worksheet", {"OK", "Cancel"},
                                     dulo::AlertStyle::Informational);
    if (m_alerts->runTextAlert(request, dulo::TextAccessory::Field, name) != 0)
        return;
    if (m_workbook->worksheetExistsWithName(name)) {
        runAlert(kNameTakenMessage, {"OK"});
        return;
    }
    m_history->endMerging();
    m_history->push(new WorksheetListStep(
        *m_history, m_workbook, std::make_shared<DULOWorksheet>(name),
        m_workbook->worksheets.size(), WorksheetListStep::Kind::Insert, tr("Add Worksheet")));
    noteChange();
}

void DULODocument::renameWorksheet()
{
    const std::int32_t index = currentWorksheetIndex();
    if (static_cast<std::size_t>(index) >= m_workbook->worksheets.size())
        return;
    const std::shared_ptr<DULOWorksheet> worksheet =
        m_workbook->worksheets[static_cast<std::size_t>(index)];
    std::string name = worksheet->name;
    const auto request = makeRequest("Enter a new name for this worksheet", {"OK", "Cancel"},
                                     dulo::AlertStyle::Informational);
    if (m_alerts->runTextAlert(request, dulo::TextAccessory::Field, name) != 0 ||
        name == worksheet->name)
        return;
    if (m_workbook->worksheetExistsWithName(name)) {
        runAlert(kNameTakenMessage, {"OK"});
        return;
    }
    m_history->endMerging();
    m_history->push(new ChangeValue<std::string>(*m_history, {worksheet, -1}, worksheet,
                                                 &worksheet->name, name, tr("Rename Worksheet"),
                                                 EditMerge::Never));
    // The list and the wall info page show the name.
    loadWorksheetDataWithIndex(index);
    noteChange();
}

void DULODocument::deleteWorksheet()
{
    if (m_workbook->worksheets.size() <= 1) {
        runAlert("A workbook needs at least one worksheet.", {"OK"});
        return;
    }
    const std::int32_t index = currentWorksheetIndex();
    if (static_cast<std::size_t>(index) >= m_workbook->worksheets.size())
        return;
    const std::shared_ptr<DULOWorksheet> worksheet =
        m_workbook->worksheets[static_cast<std::size_t>(index)];
    auto request = makeRequest("Are you sure you want to delete this worksheet?", {"OK", "Cancel"},
                               dulo::AlertStyle::Warning);
    request.informativeText =
        QStringLiteral("\u201c%1\u201d and everything entered on it will be deleted.")
            .arg(QString::fromStdString(worksheet->name))
            .toStdString();
    request.defaultButton = 1;
    if (m_alerts->runAlert(request) != 0)
        return;
    // The step keeps the worksheet, so undo brings it back in its place with its contents.
    m_history->endMerging();
    m_history->push(new WorksheetListStep(*m_history, m_workbook, worksheet,
                                          static_cast<std::size_t>(index),
                                          WorksheetListStep::Kind::Remove, tr("Delete Worksheet")));
    noteChange();
}

void DULODocument::editNotes()
{
    std::string notes = m_workbook->notes;
    const auto request =
        makeRequest("Project Notes", {"Done", "Cancel"}, dulo::AlertStyle::Informational);
    if (m_alerts->runTextAlert(request, dulo::TextAccessory::Editor, notes) != 0)
        return;
    m_history->endMerging();
    changeProjectField(m_workbook->notes, notes, tr("Project Notes"), EditMerge::Never);
}

void DULODocument::editPricing()
{
    // Each price typed or list opened is a step of the history; afterwards the workbook
    // summary and the job summary's block package show the new prices.
    DULOPricingWindowController::editPricing(this, m_workbook, m_history, *m_alerts,
                                             m_controller.services().filePanels);
    for (const Page priced : {WorkbookSummary, JobSummary}) {
        if (m_pages[priced])
            m_pages[priced]->loadValues();
    }
    noteChange();
}

// --- Printing --------------------------------------------------------------------------------

QList<QUrl> DULODocument::writeReport(const DULOPrintSettings &settings, const QString &folder)
{
    // As the job summary page does; the figures of the lines follow the worksheets.
    m_workbook->generateCustomItems();
    const QDir dir(folder);
    const std::string_view background = DULOPrintData::getBackgroundImageFileName();
    if (!dulo::writeFileAtomically(
            dir.filePath(QString::fromUtf8(background.data(), qsizetype(background.size()))),
            DULOPrintData::getBackgroundImageSVG()))
        return {};
    // A few dozen pages at a time, as dulo report lays them out: the web engine lays out a
    // report of thousands of pages part by part instead of running out of memory on the whole.
    constexpr std::size_t kPagesPerPart = DULOPrintData::kPagesPerChunk;
    QList<QUrl> parts;
    QFile part;
    bool written = true;
    const std::optional<std::int64_t> worksheet =
        settings.printAllWorksheets ? std::nullopt
                                    : std::optional<std::int64_t>(currentWorksheetIndex());
    DULOPrintData::writeHTMLChunksWithWorkbook(
        *m_workbook, worksheet, settings, kPagesPerPart,
        [&](std::size_t chunk, std::string_view html) {
            if (static_cast<qsizetype>(chunk) >= parts.size()) {
                part.close();
                const QString path =
                    dir.filePath(QStringLiteral("report-%1.html")
                                     .arg(qulonglong(chunk + 1), 4, 10, QLatin1Char('0')));
                part.setFileName(path);
                written = written && part.open(QIODevice::WriteOnly | QIODevice::Truncate);
                parts.append(QUrl::fromLocalFile(path));
            }
            written =
                written && part.write(html.data(), qint64(html.size())) == qint64(html.size());
        });
    part.close();
    if (!written)
        return {};
    return parts;
}

bool DULODocument::runReportOutput(
    const std::function<QString(dulo::ReportOutput &,
                                const std::function<bool(int, int, const QString &)> &)> &work,
    const char *failure)
{
    QString error;
    dulo::ReportOutput *output = dulo::reportOutput(&error);
    if (output) {
        // The window takes no edits while the report is laid out, so none can slip into a
        // report half made; Cancel stops it.
        QProgressDialog progress(this);
        progress.setObjectName(QStringLiteral("reportProgress"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.setRange(0, 1);
        progress.setValue(0);
        bool stopped = false;
        error = work(*output, [&](int done, int total, const QString &what) {
            progress.setMaximum(std::max(1, total));
            progress.setValue(std::min(done, std::max(1, total) - 1));
            progress.setLabelText(what);
            QCoreApplication::processEvents();
            stopped = stopped || progress.wasCanceled();
            return !stopped;
        });
        if (stopped)
            return false;
        if (error.isEmpty())
            return true;
    }
    auto request = makeRequest(failure, {"OK"}, dulo::AlertStyle::Warning);
    request.informativeText = error.toStdString();
    m_alerts->runAlert(request);
    return false;
}

std::optional<DULOPrintSettings> DULODocument::askForPrintSettings()
{
    return DULOPrintSettingsWindowController::askForSettings(
        this, m_controller.services().preferences,
        static_cast<std::int32_t>(m_workbook->worksheets.size()));
}

QString DULODocument::askForExportPath(const dulo::FileType &type, const QString &suffix)
{
    const QString base =
        m_filePath.isEmpty() ? m_untitledTitle : QFileInfo(m_filePath).completeBaseName();
    return m_controller.services().filePanels.saveFile(this, type,
                                                       type.withExtension(base + suffix));
}

bool DULODocument::printDocument()
{
    const auto settings = askForPrintSettings();
    if (!settings)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // The report's pages are drawn to the edge of the sheet.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QTemporaryDir folder;
    const QList<QUrl> parts = writeReport(*settings, folder.path());
    if (parts.isEmpty()) {
        runAlert("The report could not be printed.", {"OK"});
        return false;
    }
    return runReportOutput(
        [&](dulo::ReportOutput &output, const auto &progress) {
            return output.print(parts, &printer, progress);
        },
        "The report could not be printed.");
}

bool DULODocument::exportPdf()
{
    const auto settings = askForPrintSettings();
    if (!settings)
        return false;
    const QString path = askForExportPath(dulo::FileType::pdf());
    if (path.isEmpty())
        return false;
    QTemporaryDir folder;
    const QList<QUrl> parts = writeReport(*settings, folder.path());
    if (parts.isEmpty()) {
        runAlert("The PDF could not be written.", {"OK"});
        return false;
    }
    return runReportOutput(
        [&](dulo::ReportOutput &output, const auto &progress) {
            return output.writePdf(parts, path, progress);
        },
        "The PDF could not be written.");
}

bool DULODocument::exportProposal()
{
    const dulo::CompanyDetails details = m_controller.services().preferences.companyDetails();
    DULOCompanyDetails company;
    company.name = details.name.toStdString();
    company.address = details.address.toStdString();
    company.phone = details.phone.toStdString();
    company.email = details.email.toStdString();
    company.licenceNumber = details.licenceNumber.toStdString();
    company.paymentTerms = details.paymentTerms.toStdString();
    company.validityDays = details.validityDays;
    if (!details.logoPath.isEmpty()) {
        // A logo is a picture of a few hundred kilobytes; anything over 4 MB is not one.
        QString error;
        const auto bytes = dulo::readFileBytes(details.logoPath, 4 * 1024 * 1024, &error);
        const std::int32_t type =
            bytes ? DULOCompanyDetails::getImageTypeWithBytes(*bytes) : DULOImageType::None;
        if (bytes && bytes->size() > 4 * 1024 * 1024)
            error = tr("it is larger than 4 MB");
        else if (bytes && type == DULOImageType::None)
            error = tr("it is not a PNG or SVG picture");
        if (bytes && error.isEmpty()) {
            company.logo = *bytes;
            company.logoType = type;
        } else {
            // The proposal goes out without the logo, and the contractor knows why.
            auto request =
                makeRequest("The logo could not be used.", {"OK"}, dulo::AlertStyle::Warning);
            request.informativeText = QStringLiteral("%1: %2")
                                          .arg(QFileInfo(details.logoPath).fileName(), error)
                                          .toStdString();
            m_alerts->runAlert(request);
        }
    }

    const QString path = askForExportPath(dulo::FileType::pdf(), tr(" Proposal"));
    if (path.isEmpty())
        return false;

    // The price comes from the job summary lines, brought up to date as the page does.
    m_workbook->generateCustomItems();
    QTemporaryDir folder;
    const QString page = QDir(folder.path()).filePath(QStringLiteral("proposal.html"));
    if (!dulo::writeFileAtomically(page, DULOProposal::getHTMLWithWorkbook(*m_workbook, company))) {
        runAlert("The PDF could not be written.", {"OK"});
        return false;
    }
    return runReportOutput(
        [&](dulo::ReportOutput &output, const auto &progress) {
            return output.writePdf({QUrl::fromLocalFile(page)}, path, progress);
        },
        "The PDF could not be written.");
}

bool DULODocument::exportSpreadsheet()
{
    const QString path = askForExportPath(dulo::FileType::spreadsheet());
    if (path.isEmpty())
        return false;
    // The figures of the job summary lines follow the worksheets, as on the page.
    m_workbook->generateCustomItems();
    // Made beside nothing of the user's, then put in place whole, so that a failure part way
    // leaves the file that was there.
    QTemporaryDir folder;
    const QString made = QDir(folder.path()).filePath(QStringLiteral("export.xlsx"));
    std::string failure = folder.isValid()
                              ? dulo::cli::SpreadsheetExport::writeFile(
                                    *m_workbook, dulo::filesystemPath(made).string())
                              : std::string("no folder for the spreadsheet could be made");
    QString error;
    if (failure.empty()) {
        const auto bytes = dulo::readFileBytes(made, std::size_t(1) << 31, &error);
        if (bytes && dulo::writeFileAtomically(path, *bytes, &error))
            return true;
        failure = error.toStdString();
    }
    auto request =
        makeRequest("The spreadsheet could not be saved.", {"OK"}, dulo::AlertStyle::Warning);
    request.informativeText = QStringLiteral("%1: %2")
                                  .arg(QFileInfo(path).fileName(), QString::fromStdString(failure))
                                  .toStdString();
    m_alerts->runAlert(request);
    return false;
}

void DULODocument::displayBulletins()
{
    const QUrl address = m_controller.services().preferences.bulletinsAddress();
    if (dulo::openWebAddress(address))
        return;
    auto request = makeRequest("The technical bulletins page could not be opened.", {"OK"},
                               dulo::AlertStyle::Warning);
    request.informativeText = address.toDisplayString().toStdString();
    m_alerts->runAlert(request);
}

void DULODocument::showAbout()
{
    QMessageBox::about(this, tr("About Dulo Estimator"),
                       tr("<h3>Dulo Estimator %1</h3>"
                          "<p>Estimates of the blocks, concrete, rebar and labour of walls built "
                          "from insulated concrete forms.</p>")
                           .arg(QApplication::applicationVersion()));
}
