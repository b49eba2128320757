#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QUrl>

#include "platform/FileWatch.h"
#include "platform/OpenFileLock.h"
#include "platform/RecoveryStore.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DocumentController;
struct DULOPrintSettings;
class EditHistory;
struct EditPlace;
enum class EditMerge;
class DULOWorkbook;
class DULOWorksheet;
class QMenu;
class QTimer;
class WorksheetPage;

namespace Ui {
class DULODocument;
}

namespace dulo {
class Alerts;
class ReportOutput;
struct FileType;
class TextAlerts;
} // namespace dulo

// The window of one project: the project fields, the worksheet list with its buttons and the
// ten pages of the current worksheet. The document owns the workbook for the life of the
// window; the pages keep pointers to the records of the worksheet they were last handed.
//
// Nothing typed is lost: the window knows when the project differs from what was last saved,
// asks before it closes with changes, keeps a failed save's changes, and while there are
// changes writes a recovery copy every 30 seconds, which the next start offers after a crash.
// Nor is work lost to another program, or another copy of the application, writing the file:
// Save asks before it writes over a file that changed on disk since the window read or saved
// it, and a window with no unsaved changes offers to read the file again when it changes.
class DULODocument : public QMainWindow
{
    Q_OBJECT

public:
    // The pages in the order of the tabs.
    enum Page : int {
        WallEntry,
        OpeningsEntry,
        BlockInfo,
        WallInfo,
        WorkbookSummary,
        ConcreteEntry,
        RebarEntry,
        TiltEntry,
        ManHoursEntry,
        JobSummary,
        PageCount
    };

    static constexpr std::chrono::milliseconds kRecoveryInterval{30'000};
    // How soon a change of the file on disk is asked about again while a dialog is open.
    static constexpr std::chrono::milliseconds kDiskQuestionRetry{500};

    // A new, untitled project with one worksheet, "Worksheet 1".
    explicit DULODocument(DocumentController &controller);
    ~DULODocument() override;

    // Reads a project file. On failure the reason is shown through `alerts` and the result is
    // null: nothing of the file is kept. A duplicate worksheet name is reported the same way
    // while reading goes on. `fingerprint`, when given, is what the bytes read were.
    static std::shared_ptr<DULOWorkbook> readFromFile(const QString &path, dulo::Alerts &alerts,
                                                      dulo::FileFingerprint *fingerprint = nullptr);
    // Reads a recovery copy. When it cannot be read, the alert says where it is kept and why.
    static std::shared_ptr<DULOWorkbook> readRecoveryCopy(const QString &path,
                                                          dulo::Alerts &alerts);
    static std::shared_ptr<DULOWorkbook> readFromData(std::string_view bytes, const QString &name,
                                                      dulo::Alerts &alerts);

    // Makes this window the window of a project read from `path`: `fingerprint` is what was read
    // (the file as it is now when not given), `lock` marks the file open in this window.
    void adoptFile(std::shared_ptr<DULOWorkbook> workbook, const QString &path,
                   const dulo::FileFingerprint *fingerprint = nullptr,
                   std::unique_ptr<dulo::OpenFileLock> lock = nullptr);
    // Makes this window the window of recovered changes to `sourcePath` (empty: an untitled
    // project). The project counts as changed until it is saved. The window takes over the
    // recovery slot the changes came from, when given, so that their copy stays until the
    // window's own copy is written over it.
    void adoptRecovered(std::shared_ptr<DULOWorkbook> workbook, const QString &sourcePath,
                        std::unique_ptr<dulo::RecoverySlot> slot = nullptr);

    // Makes the workbook the document's (a new one when none is given), fills the project
    // fields and loads worksheet 0.
    void loadWorkbook(std::shared_ptr<DULOWorkbook> workbook);
    // Selects the worksheet in the list and hands its records to the pages, which reload.
    void loadWorksheetDataWithIndex(std::int32_t index);

    DULOWorkbook &workbook() { return *m_workbook; }
    const DULOWorkbook &workbook() const { return *m_workbook; }
    // The page of a tab. Pages are made when they are first needed (shown, or asked for
    // here), so that the window comes up without laying out ten pages; a page made late gets
    // the current worksheet and loads at once.
    WorksheetPage *page(Page page);
    // The worksheet shown on the pages.
    std::int32_t currentWorksheetIndex() const;

    // Every change a person makes to the project, for Edit > Undo and Redo.
    EditHistory &editHistory() { return *m_history; }

    // The project file; empty for a project never saved.
    QString filePath() const { return m_filePath; }
    // Whether the project differs from what was last saved (or, for a new project, from how it
    // was made).
    bool isModified() const;
    // A new project nobody has touched: the first file opened from its window replaces it.
    bool isUntouched() const;

    // Save, Save As: false when the user cancelled or the file could not be written (the
    // project then stays unsaved). Saving to the window's own file asks first when another
    // program has changed the file since the window read or saved it.
    bool save();
    bool saveAs();
    bool saveToFile(const QString &path);

    // Whether this window holds the lock that marks its file open.
    bool holdsFileLock() const;

    // Asks whether to save changes before the window closes; false when the user cancels or
    // the save failed.
    bool maybeSave();

    // The window's actions, also reached from its buttons and menus.
    void addWorksheet();
    void renameWorksheet();
    void deleteWorksheet();
    void editNotes();
    void editPricing();
    // File > Print... and File > Export PDF...: the report of the pages the print settings
    // dialog asks for, printed or written as a PDF. False when the user cancelled or it failed.
    bool printDocument();
    bool exportPdf();
    // File > Export Proposal...: the proposal the customer signs, with the company details of
    // the preferences, as a PDF.
    bool exportProposal();
    // File > Export Spreadsheet...: the figures as an Excel workbook.
    bool exportSpreadsheet();
    void displayBulletins();
    void showAbout();

    // Writes the recovery copy now when there are changes it does not hold yet, and removes
    // it when there are none (the timer calls this every kRecoveryInterval).
    void writeRecoveryCopy();
    // Where the recovery copy is, or empty when there is none.
    QString recoveryCopyPath() const;

    // Called for every change made through a page or dialog; the marker follows the undo
    // history, whose clean state is the saved state.
    void noteChange();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpPages();
    WorksheetPage *ensurePage(Page page, bool *made = nullptr);
    // An undone or redone step: shows the worksheet and page it was made on, with the
    // records as they now are.
    void showStep(const EditPlace &place);
    void showWorksheet(const std::shared_ptr<DULOWorksheet> &worksheet);
    // Sets a field of the workbook itself as one step.
    template <typename T>
    void changeProjectField(T &field, T value, const QString &name, EditMerge merge);
    void setUpMenus();
    void connectControls();
    void paintMainView();
    void fillProjectFields();
    void fillWorksheetList();
    void pageSelected(int index);
    void dateEdited();
    void setFilePath(const QString &path);
    void refreshModified();
    // The report for the settings, written into `folder` beside its background picture; the
    // job summary's generated lines are brought up to date first, which is no change of the
    // project the contractor made.
    QList<QUrl> writeReport(const DULOPrintSettings &settings, const QString &folder);
    // The print settings dialog, over this window; none when cancelled.
    std::optional<DULOPrintSettings> askForPrintSettings();
    // Where an export goes: the save panel, suggesting the project's name with `suffix`.
    QString askForExportPath(const dulo::FileType &type, const QString &suffix = {});
    // Runs the report output with a window-modal progress dialog that can stop it.
    bool runReportOutput(
        const std::function<QString(dulo::ReportOutput &,
                                    const std::function<bool(int, int, const QString &)> &)> &work,
        const char *failure);
    std::string currentText() const;
    void fillRecentMenu();
    void removeRecoveryCopy();
    bool writeProject(const QString &path, bool askIfChanged);
    // The file changed on disk, as far as the watch can tell.
    void fileChangedOnDisk();
    // Marks the window's file open in it; a lock already held for that file is kept.
    void lockFile(const QString &path, std::unique_ptr<dulo::OpenFileLock> lock);
    int runAlert(const std::string &message, std::initializer_list<const char *> buttons);

    DocumentController &m_controller;
    // Declared before the workbook: the workbook raises its alerts through it.
    std::unique_ptr<dulo::TextAlerts> m_alerts;
    std::shared_ptr<DULOWorkbook> m_workbook;
    std::unique_ptr<Ui::DULODocument> m_ui;
    // Before the pages, which push their changes onto it.
    EditHistory *m_history = nullptr;
    std::array<WorksheetPage *, PageCount> m_pages{};
    // The worksheet on the pages; held so that it outlives the pointers the pages keep.
    std::shared_ptr<DULOWorksheet> m_shownWorksheet;
    // The tab of each page; a page and the scroll view it sits in are made together.
    std::array<QWidget *, PageCount> m_tabs{};
    QMenu *m_recentMenu = nullptr;

    QString m_filePath;
    QString m_untitledTitle;
    // Recovered changes were never saved, whatever the undo history says.
    bool m_alwaysModified = false;

    QTimer *m_recoveryTimer = nullptr;
    std::unique_ptr<dulo::RecoverySlot> m_recoverySlot;
    std::string m_recoveryText;
    // The status bar said that the copies cannot be written; said again only after one was.
    bool m_recoveryProblemShown = false;
    QString m_recoveryProblem;

    // What the file held when the window last read or saved it.
    dulo::FileFingerprint m_diskState;
    // A change on disk the user chose to keep the window's project over; not asked again.
    dulo::FileFingerprint m_keptOverDisk;
    bool m_askingAboutDisk = false;
    std::unique_ptr<dulo::FileWatch> m_fileWatch;
    std::unique_ptr<dulo::OpenFileLock> m_fileLock;
};
