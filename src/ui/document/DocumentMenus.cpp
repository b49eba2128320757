#include "ui/document/DocumentMenus.h"

#include "platform/RecentFiles.h"
#include "ui/dialogs/DULOPreferencesWindowController.h"
#include "ui/document/DULODocument.h"
#include "ui/document/DocumentController.h"
#include "ui/document/ProjectDocument.h"
#include "ui/document/TextEditCommands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include <algorithm>

DocumentMenus::DocumentMenus(DULODocument &window, ProjectDocument &project,
                             DocumentServices &services)
    : QObject(&window), m_window(window), m_project(project), m_services(services)
{
    addMenus();
    qApp->installEventFilter(this);
}

DocumentMenus::~DocumentMenus()
{
    qApp->removeEventFilter(this);
}

void DocumentMenus::addMenus()
{
    QMenu *file = m_window.menuBar()->addMenu(tr("&File"));
    QAction *newAction = file->addAction(tr("&New"), &m_window, &DULODocument::newWindowRequested);
    newAction->setShortcut(QKeySequence::New);
    QAction *open = file->addAction(tr("&Open..."), &m_window, &DULODocument::openRequested);
    open->setShortcut(QKeySequence::Open);
    m_recentMenu = file->addMenu(tr("Open &Recent"));
    m_recentMenu->setObjectName(QStringLiteral("openRecentMenu"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &DocumentMenus::fillRecentMenu);
    fillRecentMenu();
    file->addSeparator();
    QAction *saveAction = file->addAction(tr("&Save"), this, [this] { m_window.save(); });
    saveAction->setShortcut(QKeySequence::Save);
    QAction *saveAsAction = file->addAction(tr("Save &As..."), this, [this] { m_window.saveAs(); });
    saveAsAction->setObjectName(QStringLiteral("saveAsAction"));
    // Some platforms give Save As no key of their own.
    if (QKeySequence::keyBindings(QKeySequence::SaveAs).isEmpty())
        saveAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    else
        saveAsAction->setShortcut(QKeySequence::SaveAs);
    file->addSeparator();
#ifdef DULO_DXF_READER
    QAction *importDxf = file->addAction(tr("Import Footprint from &DXF..."), this,
                                         [this] { m_window.importFootprintFromDxf(); });
    importDxf->setObjectName(QStringLiteral("importFootprintAction"));
    file->addSeparator();
#endif
    struct ExportEntry
    {
        const char *title;
        const char *name;
        bool (DULODocument::*run)();
    };
    const ExportEntry exports[] = {
        {QT_TR_NOOP("&Print..."), "printAction", &DULODocument::printDocument},
        {QT_TR_NOOP("Print Pre&view..."), "printPreviewAction", &DULODocument::printPreview},
        {QT_TR_NOOP("&Export PDF..."), "exportPdfAction", &DULODocument::exportPdf},
        {QT_TR_NOOP("Expor&t Proposal..."), "exportProposalAction", &DULODocument::exportProposal},
        {QT_TR_NOOP("Export Spreads&heet..."), "exportSpreadsheetAction",
         &DULODocument::exportSpreadsheet},
    };
    for (const ExportEntry &entry : exports) {
        const auto run = entry.run;
        QAction *action =
            file->addAction(tr(entry.title), this, [this, run] { (m_window.*run)(); });
        action->setObjectName(QLatin1String(entry.name));
        if (run == &DULODocument::printDocument)
            action->setShortcut(QKeySequence::Print);
    }
    file->addSeparator();
    QAction *closeAction = file->addAction(tr("&Close"), &m_window, &QWidget::close);
    closeAction->setShortcut(QKeySequence::Close);
    QAction *quit = file->addAction(tr("&Quit"), &m_window, &DULODocument::quitRequested);
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);

    addEditMenu(m_window.menuBar()->addMenu(tr("&Edit")));

    QMenu *workbookMenu = m_window.menuBar()->addMenu(tr("&Workbook"));
    QAction *pricing =
        workbookMenu->addAction(tr("Edit &Pricing..."), &m_window, &DULODocument::editPricing);
    pricing->setObjectName(QStringLiteral("editPricingAction"));
    QAction *importPrices = workbookMenu->addAction(tr("&Import Price List..."), &m_window,
                                                    &DULODocument::importPriceList);
    importPrices->setObjectName(QStringLiteral("importPriceListAction"));
    QAction *fill = workbookMenu->addAction(tr("Fill Worksheets from &Footprint"), &m_window,
                                            &DULODocument::fillFromFootprint);
    fill->setObjectName(QStringLiteral("fillFromFootprintAction"));

    QMenu *help = m_window.menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&Technical Bulletins"), &m_window, &DULODocument::displayBulletins);
    QAction *about =
        help->addAction(tr("&About Dulo Estimator"), &m_window, &DULODocument::showAbout);
    about->setMenuRole(QAction::AboutRole);
}

void DocumentMenus::addEditMenu(QMenu *edit)
{
    // Undo and Redo are the document's: they take back the last change to the project, the
    // one in the field being typed into included, never a field's own text history.
    QUndoStack *stack = m_project.undoStack();
    QAction *undo = stack->createUndoAction(this, tr("Undo"));
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence::Undo);
    disconnect(undo, &QAction::triggered, stack, &QUndoStack::undo);
    connect(undo, &QAction::triggered, &m_project, &ProjectDocument::undo);
    QAction *redo = stack->createRedoAction(this, tr("Redo"));
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcuts(redoShortcuts(QKeySequence::keyBindings(QKeySequence::Redo)));
    disconnect(redo, &QAction::triggered, stack, &QUndoStack::redo);
    connect(redo, &QAction::triggered, &m_project, &ProjectDocument::redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    struct EditEntry
    {
        const char *title;
        TextEditCommand command;
        QKeySequence::StandardKey key;
    };
    // Delete has no shortcut of its own: the Delete key belongs to whatever has the focus.
    const EditEntry entries[] = {
        {QT_TR_NOOP("Cu&t"), TextEditCommand::Cut, QKeySequence::Cut},
        {QT_TR_NOOP("&Copy"), TextEditCommand::Copy, QKeySequence::Copy},
        {QT_TR_NOOP("&Paste"), TextEditCommand::Paste, QKeySequence::Paste},
        {QT_TR_NOOP("&Delete"), TextEditCommand::Delete, QKeySequence::UnknownKey},
        {nullptr, TextEditCommand::Cut, QKeySequence::UnknownKey},
        {QT_TR_NOOP("Select &All"), TextEditCommand::SelectAll, QKeySequence::SelectAll},
    };
    for (const EditEntry &entry : entries) {
        if (!entry.title) {
            edit->addSeparator();
            continue;
        }
        const TextEditCommand command = entry.command;
        QAction *action = edit->addAction(tr(entry.title), this, [command] {
            runTextEditCommand(QApplication::focusWidget(), command);
        });
        if (entry.key != QKeySequence::UnknownKey)
            action->setShortcut(entry.key);
    }

    edit->addSeparator();
    QAction *preferences = edit->addAction(tr("Prefere&nces..."), this, [this] {
        DULOPreferencesWindowController::editPreferences(&m_window, m_services.preferences);
    });
    preferences->setObjectName(QStringLiteral("preferencesAction"));
    preferences->setShortcut(QKeySequence::Preferences);
    preferences->setMenuRole(QAction::PreferencesRole);
}

QList<QKeySequence> DocumentMenus::redoShortcuts(QList<QKeySequence> platformKeys)
{
    // Ctrl+Y is Redo in the spreadsheets contractors price their jobs in, and on Windows; a
    // desktop whose own Redo is Ctrl+Shift+Z gets it as a second key.
    if (!platformKeys.contains(QKeySequence(kSecondRedoKey)))
        platformKeys.append(QKeySequence(kSecondRedoKey));
    return platformKeys;
}

QStringList DocumentMenus::recentFileTitles(const QStringList &paths)
{
    QStringList titles;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const QString name = info.fileName();
        const bool nameTwice =
            std::count_if(paths.begin(), paths.end(), [&name](const QString &other) {
                return QFileInfo(other).fileName() == name;
            }) > 1;
        // Two projects of one name (a house plan copied for each client) are told apart by
        // their folders.
        titles.append(nameTwice ? QStringLiteral("%1 \u2014 %2")
                                      .arg(name, QDir::toNativeSeparators(info.absolutePath()))
                                : name);
    }
    return titles;
}

void DocumentMenus::fillRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = m_services.recentFiles.files();
    const QStringList titles = recentFileTitles(files);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // A "&" in a file name is part of the name, not the entry's shortcut letter.
        QString title = titles[i];
        title.replace(u'&', QStringLiteral("&&"));
        QAction *action = m_recentMenu->addAction(
            title, this, [this, path] { emit m_window.openFileRequested(path); });
        action->setToolTip(path);
        action->setStatusTip(path);
    }
    if (!files.isEmpty())
        m_recentMenu->addSeparator();
    QAction *clear = m_recentMenu->addAction(tr("&Clear Menu"), this,
                                             [this] { m_services.recentFiles.clear(); });
    clear->setEnabled(!files.isEmpty());
}

bool DocumentMenus::eventFilter(QObject *watched, QEvent *event)
{
    // A text field of this window would take the undo keys for its own text history; here
    // they belong to the document's Undo and Redo. The field is given the key (so that no
    // shortcut takes it first) and the document carries it out.
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == &m_window) {
            auto *key = static_cast<QKeyEvent *>(event);
            const bool undo = key->matches(QKeySequence::Undo);
            const bool redo =
                !undo && (key->matches(QKeySequence::Redo) ||
                          QKeySequence(key->keyCombination()) == QKeySequence(kSecondRedoKey));
            if (undo || redo) {
                if (type == QEvent::KeyPress) {
                    if (undo)
                        m_project.undo();
                    else
                        m_project.redo();
                }
                event->accept();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
