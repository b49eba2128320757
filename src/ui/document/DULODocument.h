#pragma once

#include "ui/edits/DocumentCommand.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class DocumentExports;
class ProjectCommands;
struct DocumentServices;
class DULOWorkbook;
class DULOWorksheet;
class ProjectDocument;
class WorkbookFields;
class WorksheetPage;

namespace Ui {
class DULODocument;
}

namespace dulo {
class TextAlerts;
} // namespace dulo

// The window of one project: the project fields, the worksheet list with its buttons and the
// pages of the current worksheet (ten of the worksheet and the project's footprint), the menus and
// the dialogs. The project itself, with its history, its file and its recovery copy, is the
// window's ProjectDocument; the window shows it and follows its signals.
//
// The window asks before it closes with changes, before a save writes over a file another
// program changed, and whether to read the file again when it changes on disk while the
// window has no changes of its own.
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
        Footprint,
        PageCount
    };

    // How soon a change of the file on disk is asked about again while a dialog is open.
    static constexpr std::chrono::milliseconds kDiskQuestionRetry{500};

    // A new, untitled project with one worksheet, "Worksheet 1", titled `untitledTitle` until
    // it is saved. The services must outlive the window.
    DULODocument(DocumentServices &services, const QString &untitledTitle,
                 const QString &fileLockFolder);
    ~DULODocument() override;

    ProjectDocument &project() { return *m_project; }
    const ProjectDocument &project() const { return *m_project; }
    DULOWorkbook &workbook();
    QString filePath() const;
    bool isModified() const;
    // A new project nobody has touched: the first file opened from its window replaces it.
    bool isUntouched() const;

    // Selects the worksheet in the list and hands it to the pages, which reload.
    void loadWorksheetDataWithIndex(std::int32_t index);
    // The page of a tab. Pages are made when they are first needed (shown, or asked for here),
    // so that the window comes up without laying out ten pages; a page made late gets the
    // current worksheet and loads at once.
    WorksheetPage *page(Page page);
    // The worksheet shown on the pages.
    std::int32_t currentWorksheetIndex() const;

    // Save, Save As: false when the user cancelled or the file could not be written (the
    // project then stays unsaved). Saving to the window's own file asks first when another
    // program has changed the file since the window read or saved it.
    bool save();
    bool saveAs();
    bool saveToFile(const QString &path);
    // Asks whether to save changes before the window closes; false when the user cancels or
    // the save failed.
    bool maybeSave();

    // The window's actions, also reached from its buttons and menus.
    void addWorksheet();
    void renameWorksheet();
    void deleteWorksheet();
    void editNotes();
    // What this project's proposal says its price takes in and leaves out, each edit one step;
    // the preferences' text is offered while the project has none of its own.
    void editInclusions();
    void editExclusions();
    void editPricing();
    // Workbook > Import Price List...: a distributor's sheet, previewed, its prices one step.
    void importPriceList();
    // Workbook > Fill Worksheets from Footprint: every worksheet with walls in the footprint
    // takes its figures, as one step; the pages show them.
    void fillFromFootprint();
    // File > Import Footprint from DXF...: a drawing's walls as the current worksheet's walls
    // in the footprint, as one step; false when the user cancelled or the file could not be
    // used (the reason has been shown).
    bool importFootprintFromDxf();
    // File > Print..., Print Preview..., Export PDF..., Export Proposal..., Export
    // Spreadsheet...: false when the user cancelled or it failed.
    bool printDocument();
    bool printPreview();
    bool exportPdf();
    bool exportProposal();
    bool exportSpreadsheet();
    void displayBulletins();
    void showAbout();

signals:
    // The menus' File > New, Open..., a recent file, and Quit: the application's to carry out.
    void newWindowRequested();
    void openRequested();
    void openFileRequested(const QString &path);
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    WorksheetPage *ensurePage(Page page, bool *made = nullptr);
    void paintMainView();
    void connectControls();
    void followProject();
    void showProject();
    void fillWorksheetList();
    void pageSelected(int index);
    // A change undone or redone: shows the worksheet and page it was made on, with the records
    // as they now are.
    void changed(const DocumentChange &change);
    void showWorksheet(const std::shared_ptr<DULOWorksheet> &worksheet);
    void showTitle();
    void fileChangedOnDisk();
    bool writeTo(const QString &path, bool askIfChanged);
    std::shared_ptr<DULOWorksheet> currentWorksheet() const;
    QString projectName() const;
    // Edits one of the proposal's texts of the project in a text alert named `name`, offering
    // `preferred` (the preferences' text) while the project has none of its own.

    DocumentServices &m_services;
    // Declared before the project: the workbook raises its alerts through them.
    std::unique_ptr<dulo::TextAlerts> m_alerts;
    // A child of the window, so that whoever looks into the window finds it; deleted by hand
    // after the pages that show it.
    ProjectDocument *m_project = nullptr;
    std::unique_ptr<Ui::DULODocument> m_ui;
    std::unique_ptr<WorkbookFields> m_projectFields;
    std::unique_ptr<DocumentExports> m_exports;
    std::unique_ptr<ProjectCommands> m_commands;
    std::array<WorksheetPage *, PageCount> m_pages{};
    // The tab of each page; a page and the scroll view it sits in are made together.
    std::array<QWidget *, PageCount> m_tabs{};
    // The worksheets as the list shows them, to find where one that went was.
    std::vector<std::shared_ptr<DULOWorksheet>> m_listed;
    QString m_untitledTitle;
    QString m_recoveryProblem;
    bool m_askingAboutDisk = false;
};
