#include "ui/document/DULODocument.h"

#include "ui_DULODocument.h"

#include "files/DULOProjectReader.h"
#include "files/DULORecordXML.h"
#include "files/DULOXMLParser.h"
#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/FileStorage.h"
#include "platform/Preferences.h"
#include "platform/RecentFiles.h"
#include "platform/RecoveryStore.h"
#include "platform/TextAlerts.h"
#include "platform/WebAddress.h"
#include "ui/document/DocumentController.h"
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
#include <QFileInfo>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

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

// The standard text commands of the Edit menu, carried out by the text control that has the
// keyboard focus. Line edits report these edits as typing (textEdited), so a page stores a
// pasted number just as a typed one.
enum class EditCommand { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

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
        case EditCommand::Undo:
            line->undo();
            break;
        case EditCommand::Redo:
            line->redo();
            break;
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
        case EditCommand::Undo:
            editor->undo();
            break;
        case EditCommand::Redo:
            editor->redo();
            break;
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
      m_ui(std::make_unique<Ui::DULODocument>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    // Coloured before the first page is made, so that the page takes the colours as it is
    // added instead of having them handed down to every one of its controls afterwards.
    paintMainView();
    setUpPages();
    setUpMenus();
    connectControls();

    setFilePath({});
    loadWorkbook(nullptr);
    m_savedText = currentText();
    refreshModified();

    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setObjectName(QStringLiteral("recoveryTimer"));
    m_recoveryTimer->setInterval(kRecoveryInterval);
    connect(m_recoveryTimer, &QTimer::timeout, this, &DULODocument::writeRecoveryCopy);
    m_recoveryTimer->start();
}

DULODocument::~DULODocument()
{
    // The pages go first, while the records they point into are still alive.
    delete takeCentralWidget();
    m_pages.fill(nullptr);
    m_shownWorksheet.reset();
}

// --- Reading and writing -------------------------------------------------------------------

std::shared_ptr<DULOWorkbook> DULODocument::readFromFile(const QString &path, dulo::Alerts &alerts)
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
    return readFromData(*bytes, name, alerts);
}

std::shared_ptr<DULOWorkbook> DULODocument::readFromData(std::string_view bytes,
                                                         const QString &name, dulo::Alerts &alerts)
{
    DULOProjectReadResult result = readProjectFile(bytes, &alerts);
    if (result.status == DULOReadStatus::NotDecodable) {
        // Not text at all: the generic read error, as for a file that cannot be read.
        auto request = makeRequest(
            QStringLiteral("The file \u201c%1\u201d could not be opened.").arg(name).toStdString(),
            {"OK"}, dulo::AlertStyle::Warning);
        request.informativeText = "It is not a text file.";
        alerts.runAlert(request);
        return nullptr;
    }
    if (!result.message.empty() || !result.workbook) {
        // A well-formed file without a Workbook is refused as well: opening it as a new project
        // under the file's name would let the next save write over whatever the file holds.
        alerts.runAlert(
            makeRequest(result.message.empty() ? DULOFileMessage::OpenError : result.message,
                        {"OK"}, dulo::AlertStyle::Warning));
        return nullptr;
    }
    return result.workbook;
}

std::string DULODocument::currentText() const
{
    return getXMLString(*m_workbook);
}

bool DULODocument::isModified() const
{
    return m_alwaysModified || currentText() != m_savedText;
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

void DULODocument::adoptFile(std::shared_ptr<DULOWorkbook> workbook, const QString &path)
{
    loadWorkbook(std::move(workbook));
    setFilePath(path);
    m_alwaysModified = false;
    m_savedText = currentText();
    removeRecoveryCopy();
    refreshModified();
}

void DULODocument::adoptRecovered(std::shared_ptr<DULOWorkbook> workbook, const QString &sourcePath)
{
    loadWorkbook(std::move(workbook));
    setFilePath(sourcePath);
    // Whatever the file on disk holds, these changes were never saved.
    m_alwaysModified = true;
    refreshModified();
    writeRecoveryCopy();
}

bool DULODocument::save()
{
    if (m_filePath.isEmpty())
        return saveAs();
    return saveToFile(m_filePath);
}

bool DULODocument::saveAs()
{
    const dulo::FileType type = dulo::FileType::project();
    const QString suggested =
        m_filePath.isEmpty() ? type.withExtension(m_untitledTitle) : m_filePath;
    const QString path = m_controller.services().filePanels.saveFile(this, type, suggested);
    if (path.isEmpty())
        return false;
    return saveToFile(path);
}

bool DULODocument::saveToFile(const QString &path)
{
    const std::string text = currentText();
    if (!dulo::writeFileAtomically(path, text)) {
        // The file on disk is as it was before, and so are the changes in the window.
        runAlert(DULOFileMessage::SaveError, {"OK"});
        return false;
    }
    m_savedText = text;
    m_alwaysModified = false;
    setFilePath(QFileInfo(path).absoluteFilePath());
    refreshModified();
    removeRecoveryCopy();
    m_controller.services().recentFiles.add(m_filePath);
    return true;
}

bool DULODocument::maybeSave()
{
    refreshModified();
    if (!isWindowModified())
        return true;
    const int answer = runAlert("Do you want to save the changes made to the document?",
                                {"Save", "Don't Save", "Cancel"});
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
    m_controller.documentClosed(this);
    event->accept();
}

// --- Recovery copies -----------------------------------------------------------------------

void DULODocument::writeRecoveryCopy()
{
    const std::string text = currentText();
    const bool modified = m_alwaysModified || text != m_savedText;
    setWindowModified(modified);
    if (!modified) {
        removeRecoveryCopy();
        return;
    }
    if (m_recoverySlot && text == m_recoveryText && m_recoverySlot->exists())
        return;
    if (!m_recoverySlot)
        m_recoverySlot = m_controller.services().recoveryStore.createSlot();
    // A failed write (a full disk) keeps the previous copy; the next tick tries again.
    if (m_recoverySlot->write(text, m_filePath))
        m_recoveryText = text;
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

WorksheetPage *DULODocument::makePage(Page page)
{
    switch (page) {
    case WallEntry:
        return new DULOWallEntryViewController;
    case OpeningsEntry:
        return new DULOOpeningsEntryViewController;
    case BlockInfo:
        return new DULOBlockInfoViewController;
    case WallInfo:
        return new DULOWallInfoViewController;
    case WorkbookSummary:
        return new DULOWorkbookSummaryViewController;
    case ConcreteEntry:
        return new DULOConcreteEntryViewController;
    case RebarEntry:
        return new DULORebarEntryViewController;
    case TiltEntry:
        return new DULOTiltEntryViewController;
    case ManHoursEntry:
        return new DULOManHoursEntryViewController;
    case JobSummary:
        return new DULOJobSummaryViewController;
    case PageCount:
        break;
    }
    return nullptr;
}

void DULODocument::setUpPages()
{
    m_tabs = {m_ui->wallEntryTab,  m_ui->openingsEntryTab,   m_ui->blockInfoTab,
              m_ui->wallInfoTab,   m_ui->workbookSummaryTab, m_ui->concreteEntryTab,
              m_ui->rebarEntryTab, m_ui->tiltEntryTab,       m_ui->manHoursEntryTab,
              m_ui->jobSummaryTab};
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

    static constexpr std::array<const char *, PageCount> kOutletNames = {
        "wallEntry",     "openingsEntry", "blockInfo", "wallInfo",      "workbookSummary",
        "concreteEntry", "rebarEntry",    "tiltEntry", "manHoursEntry", "jobSummary"};
    static constexpr std::array<const char *, PageCount> kScrollViewNames = {
        "wallEntryScrollView",  "openingScrollView",         "blockInfoScrollView",
        "wallInfoScrollView",   "workbookSummaryScrollView", "concreteEntryScrollView",
        "rebarEntryScrollView", "tiltEntryScrollView",       "manHoursEntryScrollView",
        "jobSummaryScrollView"};
    auto *scrollView = new QScrollArea(m_tabs[which]);
    scrollView->setObjectName(QLatin1String(kScrollViewNames[which]));
    scrollView->setFrameShape(QFrame::NoFrame);
    scrollView->setWidgetResizable(true);
    m_tabs[which]->layout()->addWidget(scrollView);

    WorksheetPage *page = makePage(which);
    page->setObjectName(QLatin1String(kOutletNames[which]));
    scrollView->setWidget(page);
    // A page made for a tab the user has just brought to the front shows at once.
    if (m_tabs[which]->isVisible())
        scrollView->show();
    connect(page, &WorksheetPage::documentChanged, this, &DULODocument::noteChange);
    m_pages[which] = page;
    if (m_shownWorksheet) {
        page->setWorksheet(m_workbook.get(), m_shownWorksheet.get());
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
    saveAsAction->setShortcut(QKeySequence::SaveAs);
    file->addSeparator();
    QAction *closeAction = file->addAction(tr("&Close"), this, &QWidget::close);
    closeAction->setShortcut(QKeySequence::Close);
    QAction *quit = file->addAction(tr("&Quit"), this, [this] { m_controller.closeAll(); });
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    struct EditEntry
    {
        const char *title;
        EditCommand command;
        QKeySequence::StandardKey key;
    };
    // Delete has no shortcut of its own: the Delete key belongs to whatever has the focus.
    const EditEntry entries[] = {
        {QT_TR_NOOP("&Undo"), EditCommand::Undo, QKeySequence::Undo},
        {QT_TR_NOOP("&Redo"), EditCommand::Redo, QKeySequence::Redo},
        {nullptr, EditCommand::Undo, QKeySequence::UnknownKey},
        {QT_TR_NOOP("Cu&t"), EditCommand::Cut, QKeySequence::Cut},
        {QT_TR_NOOP("&Copy"), EditCommand::Copy, QKeySequence::Copy},
        {QT_TR_NOOP("&Paste"), EditCommand::Paste, QKeySequence::Paste},
        {QT_TR_NOOP("&Delete"), EditCommand::Delete, QKeySequence::UnknownKey},
        {nullptr, EditCommand::Undo, QKeySequence::UnknownKey},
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

    QMenu *workbookMenu = menuBar()->addMenu(tr("&Workbook"));
    QAction *pricing =
        workbookMenu->addAction(tr("Edit &Pricing..."), this, &DULODocument::editPricing);
    pricing->setObjectName(QStringLiteral("editPricingAction"));
    // The price list window is not part of the application yet.
    pricing->setEnabled(false);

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
    };
    const TextBinding bindings[] = {
        {m_ui->projectName, &DULOWorkbook::projectName},
        {m_ui->clientName, &DULOWorkbook::clientName},
        {m_ui->projectVersion, &DULOWorkbook::projectVersion},
        {m_ui->distributorName, &DULOWorkbook::distributorName},
    };
    // Every keystroke goes into the workbook at once; loading the fields does not count.
    for (const TextBinding &binding : bindings) {
        const auto member = binding.member;
        connect(binding.field, &QLineEdit::textEdited, this, [this, member](const QString &text) {
            (*m_workbook).*member = text.toStdString();
            noteChange();
        });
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
        page->setWorksheet(m_workbook.get(), m_shownWorksheet.get());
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
    m_workbook->projectDate = toTimePoint(time);
    noteChange();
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
    m_workbook->addWorksheetsObject(std::make_shared<DULOWorksheet>(name));
    loadWorksheetDataWithIndex(static_cast<std::int32_t>(m_workbook->worksheets.size()) - 1);
    noteChange();
}

void DULODocument::renameWorksheet()
{
    const std::int32_t index = currentWorksheetIndex();
    if (static_cast<std::size_t>(index) >= m_workbook->worksheets.size())
        return;
    DULOWorksheet &worksheet = *m_workbook->worksheets[static_cast<std::size_t>(index)];
    std::string name = worksheet.name;
    const auto request = makeRequest("Enter a new name for this worksheet", {"OK", "Cancel"},
                                     dulo::AlertStyle::Informational);
    if (m_alerts->runTextAlert(request, dulo::TextAccessory::Field, name) != 0 ||
        name == worksheet.name)
        return;
    if (m_workbook->worksheetExistsWithName(name)) {
        runAlert(kNameTakenMessage, {"OK"});
        return;
    }
    worksheet.name = name;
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
    if (runAlert("Are you sure you want to delete this worksheet?", {"OK", "Cancel"}) != 0)
        return;
    const std::int32_t index = currentWorksheetIndex();
    if (static_cast<std::size_t>(index) >= m_workbook->worksheets.size())
        return;
    // The list is replaced, never changed in place; the deleted worksheet lives on in
    // m_shownWorksheet until the pages have been handed the next one.
    DULOWorkbook::WorksheetList list = m_workbook->worksheets;
    list.erase(list.begin() + index);
    m_workbook->worksheets = std::move(list);
    loadWorksheetDataWithIndex(std::max(0, index - 1));
    noteChange();
}

void DULODocument::editNotes()
{
    std::string notes = m_workbook->notes;
    const auto request =
        makeRequest("Project Notes", {"Done", "Cancel"}, dulo::AlertStyle::Informational);
    if (m_alerts->runTextAlert(request, dulo::TextAccessory::Editor, notes) != 0)
        return;
    m_workbook->notes = notes;
    noteChange();
}

void DULODocument::editPricing()
{
    // The price list window edits the workbook's price list in place; afterwards the
    // workbook summary shows the new prices.
    if (m_pages[WorkbookSummary])
        m_pages[WorkbookSummary]->loadValues();
    noteChange();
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
