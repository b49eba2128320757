#include "ui/document/DULODocument.h"

#include "ui_DULODocument.h"

#include "model/DULOAlerts.h"
#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/Preferences.h"
#include "platform/RecoveryStore.h"
#include "platform/TextAlerts.h"
#include "platform/WebAddress.h"
#include "ui/dialogs/DULOPricingWindowController.h"
#include "ui/dialogs/PriceImportDialog.h"
#include "ui/document/DocumentController.h"
#include "ui/document/DocumentExports.h"
#include "ui/document/DocumentMenus.h"
#include "ui/document/FootprintImport.h"
#include "ui/document/ProjectCommands.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/DULOBlockInfoViewController.h"
#include "ui/pages/DULOConcreteEntryViewController.h"
#include "ui/pages/DULOFootprintViewController.h"
#include "ui/pages/DULOJobSummaryViewController.h"
#include "ui/pages/DULOManHoursEntryViewController.h"
#include "ui/pages/DULOOpeningsEntryViewController.h"
#include "ui/pages/DULORebarEntryViewController.h"
#include "ui/pages/DULOTiltEntryViewController.h"
#include "ui/pages/DULOWallEntryViewController.h"
#include "ui/pages/DULOWallInfoViewController.h"
#include "ui/pages/DULOWorkbookSummaryViewController.h"
#include "ui/pages/FieldBindings.h"
#include "ui/pages/WorksheetPage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTimer>

#include <algorithm>

namespace {

// The pages, in the order of the tabs: the tab, the scroll view the page sits in, the
// page's own name and the class that shows it. The one place that knows which class shows
// which page.
struct PageEntry
{
    const char *tab;
    const char *scrollView;
    const char *page;
    WorksheetPage *(*make)(ProjectDocument &, DocumentServices &, int tab);
};

template <typename Page>
WorksheetPage *makePage(ProjectDocument &project, DocumentServices &, int tab)
{
    return new Page(project, tab);
}

// The job summary's template files go through the application's panels.
WorksheetPage *makeJobSummary(ProjectDocument &project, DocumentServices &services, int tab)
{
    return new DULOJobSummaryViewController(project, services.filePanels, tab);
}

// The footprint's plan is opened through the application's panels.
WorksheetPage *makeFootprint(ProjectDocument &project, DocumentServices &services, int tab)
{
    auto *page = new DULOFootprintViewController(project, tab);
    page->setFilePanels(&services.filePanels);
    return page;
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
    {"jobSummaryTab", "jobSummaryScrollView", "jobSummary", makeJobSummary},
    {"footprintTab", "footprintScrollView", "footprint", makeFootprint},
}};

// Lets a button give up the least width the style gives every button, down to what its text
// needs, when the window is narrow; where there is room it keeps its ordinary width.
void letNarrowToText(QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle *style = button->style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
                             style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button));
    QString text = button->text();
    text.remove(u'&');
    button->setMinimumWidth(std::min(button->sizeHint().width(),
                                     button->fontMetrics().horizontalAdvance(text) + margins));
    button->setSizePolicy(QSizePolicy::Preferred, button->sizePolicy().verticalPolicy());
}

// The tab bar's style with less room beside each tab's name, so that the names of all the
// pages show whole in a window as narrow as an 800-pixel screen.
class NarrowTabsStyle : public QProxyStyle
{
public:
    explicit NarrowTabsStyle(QStyle *base) : QProxyStyle(base) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int shown = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? shown * 2 / 3 : shown;
    }
};

void narrowTabs(QTabBar *bar)
{
    QStyle *base = QStyleFactory::create(bar->style()->name());
    if (!base)
        return;
    auto *style = new NarrowTabsStyle(base);
    style->setParent(bar);
    bar->setStyle(style);
}

} // namespace

DULODocument::DULODocument(DocumentServices &services, const QString &untitledTitle,
                           const QString &fileLockFolder)
    : m_services(services), m_alerts(services.makeAlerts(this)),
      m_project(new ProjectDocument(*m_alerts, this)), m_ui(std::make_unique<Ui::DULODocument>()),
      m_untitledTitle(untitledTitle)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_project->setRecoveryStore(&services.recoveryStore);
    m_project->setFileLockFolder(fileLockFolder);
    m_ui->setupUi(this);
    narrowTabs(m_ui->tabView->tabBar());
    // Coloured before the first page is made, so that the page takes the colours as it is
    // added instead of having them handed down to every one of its controls afterwards.
    paintMainView();
    // Made now, not on the first message, so that the pages do not shrink under the user when a
    // field or an export first has something to say.
    statusBar();
    m_commands = std::make_unique<ProjectCommands>(*m_project, *m_alerts, services.preferences);
    m_exports = std::make_unique<DocumentExports>(
        *this, *m_project, services, [this] { return currentWorksheetIndex(); },
        [this] { return projectName(); });
    for (int i = 0; i < PageCount; ++i)
        m_tabs[i] = m_ui->tabView->findChild<QWidget *>(QLatin1String(kPages[i].tab));
    new DocumentMenus(*this, *m_project, services);
    connectControls();
    followProject();
    showTitle();
    showProject();
    // The page in front is made now; the others, and the scroll views they sit in, when they
    // are first shown.
    ensurePage(static_cast<Page>(std::max(0, m_ui->tabView->currentIndex())));
}

DULODocument::~DULODocument()
{
    m_project->disconnect(this);
    // The bindings of the project row let go of its fields, the pages go while the records they
    // show are still alive, then the project.
    m_projectFields.reset();
    delete takeCentralWidget();
    m_pages.fill(nullptr);
    delete m_project;
    m_project = nullptr;
}

DULOWorkbook &DULODocument::workbook()
{
    return m_project->workbook();
}

QString DULODocument::filePath() const
{
    return m_project->filePath();
}

bool DULODocument::isModified() const
{
    return m_project->isModified();
}

bool DULODocument::isUntouched() const
{
    return m_project->filePath().isEmpty() && !m_project->isModified();
}

QString DULODocument::projectName() const
{
    const QString path = m_project->filePath();
    return path.isEmpty() ? m_untitledTitle : QFileInfo(path).completeBaseName();
}

// --- Following the project -----------------------------------------------------------------

void DULODocument::followProject()
{
    ProjectDocument *project = m_project;
    connect(project, &ProjectDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(project, &ProjectDocument::changed, this, &DULODocument::changed);
    connect(project, &ProjectDocument::workbookReplaced, this, &DULODocument::showProject);
    connect(project, &ProjectDocument::filePathChanged, this, &DULODocument::showTitle);
    connect(project, &ProjectDocument::fileChangedOnDisk, this, &DULODocument::fileChangedOnDisk);
    // The status bar says that the copies cannot be written; said again only after one was.
    connect(project, &ProjectDocument::recoveryProblem, this, [this](const QString &problem) {
        m_recoveryProblem = problem;
        statusBar()->showMessage(problem);
    });
    connect(project, &ProjectDocument::recoveryProblemSolved, this, [this] {
        if (statusBar()->currentMessage() == m_recoveryProblem)
            statusBar()->clearMessage();
    });
    setWindowModified(project->isModified());
}

void DULODocument::showProject()
{
    if (m_projectFields)
        m_projectFields->load();
    loadWorksheetDataWithIndex(0);
}

void DULODocument::showTitle()
{
    const QString path = m_project->filePath();
    if (path.isEmpty()) {
        setWindowFilePath({});
        setWindowTitle(m_untitledTitle + QStringLiteral("[*]"));
    } else {
        setWindowTitle({});
        setWindowFilePath(path);
    }
}

void DULODocument::changed(const DocumentChange &change)
{
    // A change made just now shows already on the page it was made on; one undone or redone,
    // and a worksheet that came or went, is shown where it was made.
    if (!change.fromHistory && change.field != &m_project->workbook().worksheets)
        return;
    m_projectFields->load();
    showWorksheet(change.place.worksheet ? change.place.worksheet : currentWorksheet());
    if (change.fromHistory && change.place.page >= 0 && change.place.page < PageCount)
        m_ui->tabView->setCurrentWidget(m_tabs[change.place.page]);
}

void DULODocument::showWorksheet(const std::shared_ptr<DULOWorksheet> &worksheet)
{
    const auto &worksheets = m_project->workbook().worksheets;
    const auto last = static_cast<std::int32_t>(worksheets.size()) - 1;
    std::int32_t index = std::min(currentWorksheetIndex(), last);
    const auto found = std::find(worksheets.begin(), worksheets.end(), worksheet);
    const auto was = std::find(m_listed.begin(), m_listed.end(), worksheet);
    if (found != worksheets.end())
        index = static_cast<std::int32_t>(found - worksheets.begin());
    else if (was != m_listed.end())
        // A worksheet that went: the one before it takes its place (the first when it was).
        index = std::min(std::max<std::int32_t>(0, std::int32_t(was - m_listed.begin()) - 1), last);
    loadWorksheetDataWithIndex(index);
}

void DULODocument::fileChangedOnDisk()
{
    // A window with unsaved changes is asked when it saves; asked now, it could only lose
    // either its own changes or the file's.
    if (m_askingAboutDisk || m_project->filePath().isEmpty() || m_project->isModified())
        return;
    // Not over a dialog the user is busy with (a file panel, the print progress): asked once
    // that has closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kDiskQuestionRetry, this, &DULODocument::fileChangedOnDisk);
        return;
    }
    const std::optional<dulo::FileFingerprint> now = m_project->changeOnDiskToAsk();
    if (!now)
        return;
    m_askingAboutDisk = true;
    auto request = ProjectCommands::alertRequest(
        tr("\u201c%1\u201d has been changed by another program. Do you "
           "want to reload it?")
            .arg(QFileInfo(m_project->filePath()).fileName()),
        {"Reload", "Keep"}, dulo::AlertStyle::Warning);
    request.informativeText =
        tr("This window has no unsaved changes. Reload shows the file as it is now; Keep leaves "
           "the window as it is, and Save asks before writing over the file.")
            .toStdString();
    if (m_alerts->runAlert(request) != 0 || !m_project->reloadFromDisk())
        m_project->keepOverDisk(*now);
    m_askingAboutDisk = false;
}

// --- Saving and closing --------------------------------------------------------------------

bool DULODocument::save()
{
    if (m_project->filePath().isEmpty())
        return saveAs();
    return writeTo(m_project->filePath(), true);
}

bool DULODocument::saveAs()
{
    const dulo::FileType type = dulo::FileType::project();
    const QString path = m_project->filePath();
    const QString suggested = path.isEmpty() ? type.withExtension(m_untitledTitle) : path;
    const QString chosen = m_services.filePanels.saveFile(this, type, suggested);
    if (chosen.isEmpty())
        return false;
    // The file chosen in the panel is written over as the user just said.
    return writeTo(chosen, false);
}

bool DULODocument::saveToFile(const QString &path)
{
    return writeTo(path, m_project->isOwnFile(path));
}

bool DULODocument::writeTo(const QString &path, bool askIfChanged)
{
    switch (m_project->writeProject(path, askIfChanged)) {
    case ProjectDocument::SaveResult::Saved:
        return true;
    case ProjectDocument::SaveResult::SaveAsWanted:
        return saveAs();
    case ProjectDocument::SaveResult::Failed:
    case ProjectDocument::SaveResult::Cancelled:
        break;
    }
    return false;
}

bool DULODocument::maybeSave()
{
    if (!m_project->isModified())
        return true;
    const QString path = m_project->filePath();
    const QString name = path.isEmpty() ? m_untitledTitle : QFileInfo(path).fileName();
    auto request = ProjectCommands::alertRequest(
        tr("Do you want to save the changes made to the document \u201c%1\u201d?").arg(name),
        {"Save", "Don't Save", "Cancel"}, dulo::AlertStyle::Warning);
    request.informativeText = tr("Your changes will be lost if you don't save them.").toStdString();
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
    m_project->close();
    event->accept();
}

// --- Pages ---------------------------------------------------------------------------------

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
    // Tab goes from the tab bar to the page's first field, not to the frame around it, which
    // shows no focus; the page scrolls to whichever field has it.
    scrollView->setFocusPolicy(Qt::NoFocus);
    m_tabs[which]->layout()->addWidget(scrollView);

    WorksheetPage *page = entry.make(*m_project, m_services, which);
    page->setObjectName(QLatin1String(entry.page));
    scrollView->setWidget(page);
    // A page made for a tab the user has just brought to the front shows at once.
    if (m_tabs[which]->isVisible())
        scrollView->show();
    m_pages[which] = page;
    page->showWorksheet(currentWorksheet());
    page->loadValues();
    if (made)
        *made = true;
    return page;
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

void DULODocument::fillWorksheetList()
{
    const QSignalBlocker blocker(m_ui->worksheetSelection);
    m_ui->worksheetSelection->clear();
    m_listed = m_project->workbook().worksheets;
    for (const auto &worksheet : m_listed)
        m_ui->worksheetSelection->addItem(QString::fromStdString(worksheet->name));
}

void DULODocument::loadWorksheetDataWithIndex(std::int32_t index)
{
    const auto &worksheets = m_project->workbook().worksheets;
    if (worksheets.empty())
        return;
    if (index < 0 || static_cast<std::size_t>(index) >= worksheets.size())
        index = 0;
    const std::shared_ptr<DULOWorksheet> shown = worksheets[static_cast<std::size_t>(index)];
    fillWorksheetList();
    {
        const QSignalBlocker blocker(m_ui->worksheetSelection);
        m_ui->worksheetSelection->setCurrentIndex(index);
    }
    // In the order of the tabs; a page not made yet gets the worksheet when it is made.
    for (WorksheetPage *page : m_pages) {
        if (!page)
            continue;
        page->showWorksheet(shown);
        page->loadValues();
    }
}

std::int32_t DULODocument::currentWorksheetIndex() const
{
    return std::max(0, m_ui->worksheetSelection->currentIndex());
}

std::shared_ptr<DULOWorksheet> DULODocument::currentWorksheet() const
{
    const auto &worksheets = m_project->workbook().worksheets;
    const auto index = static_cast<std::size_t>(currentWorksheetIndex());
    return index < worksheets.size() ? worksheets[index] : worksheets.front();
}

// --- Worksheet and project commands --------------------------------------------------------

void DULODocument::addWorksheet()
{
    m_commands->addWorksheet();
}

void DULODocument::renameWorksheet()
{
    const std::int32_t index = currentWorksheetIndex();
    // The list and the wall info page show the name.
    if (m_commands->renameWorksheet(currentWorksheet()))
        loadWorksheetDataWithIndex(index);
}

void DULODocument::deleteWorksheet()
{
    m_commands->deleteWorksheet(currentWorksheet());
}

void DULODocument::editNotes()
{
    m_commands->editNotes();
}

void DULODocument::editInclusions()
{
    m_commands->editInclusions();
}

void DULODocument::editExclusions()
{
    m_commands->editExclusions();
}

void DULODocument::editPricing()
{
    // Each price typed or list opened is a step of the history; afterwards the workbook
    // summary and the job summary's block package show the new prices.
    DULOPricingWindowController::editPricing(this, *m_project, m_services.filePanels);
    for (const Page priced : {WorkbookSummary, JobSummary}) {
        if (m_pages[priced])
            m_pages[priced]->loadValues();
    }
}

void DULODocument::importPriceList()
{
    if (!PriceImportDialog::importPriceList(this, *m_project, m_services.filePanels,
                                            WorkbookSummary))
        return;
    for (const Page priced : {WorkbookSummary, JobSummary}) {
        if (m_pages[priced])
            m_pages[priced]->loadValues();
    }
}

void DULODocument::fillFromFootprint()
{
    const int shown = currentWorksheetIndex();
    const int undoSteps = m_project->undoStack()->count();
    m_project->fillFromFootprint(m_ui->tabView->currentIndex() == Footprint ? Footprint : -1);
    // Every page shows what was filled, the one in front included.
    if (m_project->undoStack()->count() != undoSteps)
        loadWorksheetDataWithIndex(shown);
}

bool DULODocument::importFootprintFromDxf()
{
    const int shown = currentWorksheetIndex();
    if (!FootprintImport::importFromDxf(this, *m_project, m_services.filePanels, *m_alerts, shown,
                                        Footprint))
        return false;
    // The walls are shown on the footprint page, whole.
    loadWorksheetDataWithIndex(shown);
    m_ui->tabView->setCurrentWidget(m_tabs[Footprint]);
    if (auto *footprint = static_cast<DULOFootprintViewController *>(ensurePage(Footprint)))
        footprint->fitDrawing();
    return true;
}

// --- Printing and exports ------------------------------------------------------------------

bool DULODocument::printDocument()
{
    return m_exports->printDocument();
}

bool DULODocument::printPreview()
{
    return m_exports->printPreview();
}

bool DULODocument::exportPdf()
{
    return m_exports->exportPdf();
}

bool DULODocument::exportProposal()
{
    return m_exports->exportProposal();
}

bool DULODocument::exportSpreadsheet()
{
    return m_exports->exportSpreadsheet();
}

void DULODocument::displayBulletins()
{
    const QUrl address = m_services.preferences.bulletinsAddress();
    const auto cannotOpen = [this, address] {
        auto request =
            ProjectCommands::alertRequest(tr("The technical bulletins page could not be opened."),
                                          {"OK"}, dulo::AlertStyle::Warning);
        request.informativeText = address.toDisplayString().toStdString();
        m_alerts->runAlert(request);
    };
    // The desktop's opener may find no browser only after it has started: it is said then.
    if (!dulo::openWebAddress(address, this, cannotOpen))
        cannotOpen();
}

void DULODocument::showAbout()
{
    QMessageBox::about(this, tr("About Dulo Estimator"),
                       tr("<h3>Dulo Estimator %1</h3>"
                          "<p>Estimates of the blocks, concrete, rebar and labour of walls built "
                          "from insulated concrete forms.</p>")
                           .arg(QApplication::applicationVersion()));
}

// --- Window set-up -------------------------------------------------------------------------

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
    // The project row is the workbook's own; its changes belong to no worksheet and no page.
    m_projectFields =
        std::make_unique<WorkbookFields>(*this, *m_project, [] { return EditPlace{}; });
    m_projectFields->bindText(m_ui->projectName, &DULOWorkbook::projectName, tr("Project Name"));
    m_projectFields->bindText(m_ui->clientName, &DULOWorkbook::clientName, tr("Client Name"));
    m_projectFields->bindText(m_ui->projectVersion, &DULOWorkbook::projectVersion,
                              tr("Project Version"));
    m_projectFields->bindText(m_ui->distributorName, &DULOWorkbook::distributorName,
                              tr("Distributor Name"));
    m_projectFields->bindDate(m_ui->projectDate, &DULOWorkbook::projectDate, tr("Project Date"));
    m_projectFields->bindText(m_ui->jobSiteAddress, &DULOWorkbook::jobSiteAddress,
                              tr("Job Site Address"));

    // The worksheet row fits a window as narrow as an 800-pixel screen.
    for (QPushButton *button : {m_ui->addWorksheet, m_ui->renameWorksheet, m_ui->deleteWorksheet,
                                m_ui->inclusions, m_ui->exclusions, m_ui->notes})
        letNarrowToText(button);

    connect(m_ui->worksheetSelection, &QComboBox::activated, this,
            [this](int index) { loadWorksheetDataWithIndex(index); });
    connect(m_ui->addWorksheet, &QPushButton::clicked, this, &DULODocument::addWorksheet);
    connect(m_ui->renameWorksheet, &QPushButton::clicked, this, &DULODocument::renameWorksheet);
    connect(m_ui->deleteWorksheet, &QPushButton::clicked, this, &DULODocument::deleteWorksheet);
    connect(m_ui->inclusions, &QPushButton::clicked, this, &DULODocument::editInclusions);
    connect(m_ui->exclusions, &QPushButton::clicked, this, &DULODocument::editExclusions);
    connect(m_ui->notes, &QPushButton::clicked, this, &DULODocument::editNotes);
    connect(m_ui->tabView, &QTabWidget::currentChanged, this, &DULODocument::pageSelected);
}
