#pragma once

#include "model/DULOWorksheet.h"
#include "platform/FileWatch.h"
#include "platform/OpenFileLock.h"
#include "platform/RecoveryStore.h"
#include "ui/edits/ChangeList.h"
#include "ui/edits/ChangeValue.h"
#include "ui/edits/DocumentCommand.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DULOFootprint;
struct DULOFootprintFigures;
class DULOPriceItem;
class DULOWorkbook;
class DULOWorksheet;
class QTimer;

namespace dulo {
class Alerts;
class TextAlerts;
} // namespace dulo

// One project: its workbook, its undo history, the file it was read from or saved to, and
// everything that keeps the work in it from being lost. Windows show it and listen to its
// signals; it holds no widget.
//
// Nothing typed is lost: the document knows when the project differs from what was last saved,
// keeps a failed save's changes, and while there are changes writes a recovery copy every 30
// seconds, which the next start offers after a crash. Nor is work lost to another program, or
// another copy of the application, writing the file: saving over a file that changed on disk
// since it was read or saved is asked about first, and a change on disk is signalled.
//
// The functions under "Changes" are the only way a project changes: each is one step of the
// undo history, made of a ChangeValue or a ChangeList. Bringing the job summary's generated
// lines up to date is no change the contractor made and stays outside the history.
class ProjectDocument : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRecoveryInterval{30'000};

    // A new, untitled project with one worksheet, "Worksheet 1". The alerts are those of the
    // window the document is shown in; they must outlive the document.
    explicit ProjectDocument(dulo::TextAlerts &alerts, QObject *parent = nullptr);
    ~ProjectDocument() override;

    // Where the recovery copies go (none: no copies are written) and where the locks that mark
    // files open are kept (empty: no file is marked).
    void setRecoveryStore(dulo::RecoveryStore *store) { m_recoveryStore = store; }
    void setFileLockFolder(const QString &folder) { m_fileLockFolder = folder; }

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

    // Makes the workbook the document's (a new one when none is given), with an empty history.
    // The project counts as changed until it is adopted as a file's.
    void setWorkbook(std::shared_ptr<DULOWorkbook> workbook);
    // Makes this the document of a project read from `path`: `fingerprint` is what was read
    // (the file as it is now when not given), `lock` marks the file open here.
    void adoptFile(std::shared_ptr<DULOWorkbook> workbook, const QString &path,
                   const dulo::FileFingerprint *fingerprint = nullptr,
                   std::unique_ptr<dulo::OpenFileLock> lock = nullptr);
    // Makes this the document of recovered changes to `sourcePath` (empty: an untitled project).
    // The project counts as changed until it is saved. The document takes over the recovery
    // slot the changes came from, when given, so that their copy stays until its own copy is
    // written over it.
    void adoptRecovered(std::shared_ptr<DULOWorkbook> workbook, const QString &sourcePath,
                        std::unique_ptr<dulo::RecoverySlot> slot = nullptr);

    DULOWorkbook &workbook() { return *m_workbook; }
    const DULOWorkbook &workbook() const { return *m_workbook; }
    const std::shared_ptr<DULOWorkbook> &workbookHandle() const { return m_workbook; }
    dulo::TextAlerts &alerts() { return m_alerts; }

    QUndoStack *undoStack() { return &m_stack; }
    const QUndoStack *undoStack() const { return &m_stack; }

    // The project file; empty for a project never saved.
    QString filePath() const { return m_filePath; }
    // Whether the project differs from what was last saved (or, for a new project, from how it
    // was made).
    bool isModified() const;
    // Whether this document holds the lock that marks its file open.
    bool holdsFileLock() const;

    enum class SaveResult { Saved, Failed, Cancelled, SaveAsWanted };
    // Writes the project to `path`. With `askIfChanged`, asks first when another program has
    // changed the file since the document read or saved it; the user may choose to save under
    // another name instead (SaveAsWanted). A failed write is shown and keeps the changes.
    SaveResult writeProject(const QString &path, bool askIfChanged);
    // Whether `path` is the document's own file.
    bool isOwnFile(const QString &path) const;

    // A change of the file on disk, signalled by fileChangedOnDisk, that the user should be
    // asked about: what the file holds now, or none when there is nothing to ask (the document
    // has changes of its own, which Save asks about, or the file holds what it did).
    std::optional<dulo::FileFingerprint> changeOnDiskToAsk() const;
    // The answers to that question: read the file again (false when it cannot be read; the
    // reason has been shown), or keep the project and not ask about this change again.
    bool reloadFromDisk();
    void keepOverDisk(const dulo::FileFingerprint &now) { m_keptOverDisk = now; }

    // Writes the recovery copy now when there are changes it does not hold yet, and removes it
    // when there are none (the timer calls this every kRecoveryInterval).
    void writeRecoveryCopy();
    // Where the recovery copy is, or empty when there is none.
    QString recoveryCopyPath() const;
    // The project is closed (saved, or its changes given up): the copy goes, the file is no
    // longer open here.
    void close();

    // --- Changes ----------------------------------------------------------------------------

    // Sets a field of a record that `owner` keeps alive (the worksheet of `place`, the workbook,
    // a row) as one step, merged with the field's open step while it is being typed into.
    // Nothing happens when the value is the same.
    template <typename T>
    void setValue(EditPlace place, std::shared_ptr<const void> owner, T &field, T value,
                  const QString &name, EditMerge merge = EditMerge::Never)
    {
        if (field == value)
            return;
        if (merge == EditMerge::Never)
            endEditing();
        push(new ChangeValue<T>(*this, std::move(place), std::move(owner), field, std::move(value),
                                name, merge));
    }
    // A field of a record of the worksheet of `place`.
    template <typename T>
    void setWorksheetValue(EditPlace place, T &field, T value, const QString &name,
                           EditMerge merge = EditMerge::Never)
    {
        std::shared_ptr<const void> owner = place.worksheet;
        setValue(std::move(place), std::move(owner), field, std::move(value), name, merge);
    }
    // A field of the workbook itself, changed on the page of tab `page`.
    template <typename T>
    void setWorkbookValue(T &field, T value, const QString &name,
                          EditMerge merge = EditMerge::Never, int page = -1)
    {
        setValue(EditPlace{nullptr, page}, m_workbook, field, std::move(value), name, merge);
    }
    // Replaces a list of rows by another list as one step.
    template <typename Row>
    void replaceList(EditPlace place, std::shared_ptr<const void> owner,
                     std::vector<std::shared_ptr<Row>> &list,
                     std::vector<std::shared_ptr<Row>> after, const QString &name)
    {
        endEditing();
        push(new ChangeList<Row>(*this, std::move(place), std::move(owner), list, std::move(after),
                                 name));
    }
    // Changes some rows of a list that the estimate remakes, as one step.
    template <typename Row>
    void editList(EditPlace place, std::shared_ptr<const void> owner,
                  std::vector<std::shared_ptr<Row>> &list,
                  std::unique_ptr<const typename ChangeList<Row>::Edit> edit, const QString &name)
    {
        endEditing();
        push(new ChangeList<Row>(*this, std::move(place), std::move(owner), list, std::move(edit),
                                 name));
    }
    // Sets a part's price in the price list.
    void setPrice(const std::shared_ptr<DULOPriceItem> &item, double price, int page);
    // Replaces the whole price list, as opening a price list file does.
    void replacePrices(std::vector<std::shared_ptr<DULOPriceItem>> prices, const QString &name,
                       int page);

    // Adds a worksheet of that name at the end; takes a worksheet out, or gives it another name.
    // The caller has checked the name. A removed worksheet comes back whole with Undo. Its walls
    // in the footprint are left to no worksheet, in the same step; a renamed one keeps them.
    void addWorksheet(const std::string &name);
    void removeWorksheet(const std::shared_ptr<DULOWorksheet> &worksheet);
    void renameWorksheet(const std::shared_ptr<DULOWorksheet> &worksheet, const std::string &name);

    // The project's footprint, as drawn or read on the page of tab `page`, as one step named
    // `stepName`.
    void setFootprint(const DULOFootprint &footprint, const QString &stepName, int page = -1);
    // What the footprint gives each worksheet, with each worksheet's own block size.
    DULOFootprintFigures footprintFigures() const;
    // Fill Worksheets from Footprint: the length, corner, angle, T and radius fields of every
    // worksheet with walls in the footprint, as one step ("Fill from Footprint"); nothing
    // happens when they hold the footprint's figures already. A worksheet with openings marked
    // on its walls gets them as its openings rows (asked first when its rows were not made by
    // the footprint), sent to its wall in the same step.
    void fillFromFootprint(int page = -1);

    // Takes the wall's figures into a record of the same worksheet (the concrete, the rebar, the
    // man hours) by that record's own rules, as one step; nothing happens when they are there.
    template <typename Record>
    void pullFromWall(EditPlace place, Record DULOWorksheet::*record, const QString &name);
    // Sends the totals of the worksheet's openings to its wall.
    void sendOpeningsToWall(EditPlace place, const QString &name);

    // Several changes made as one step ("Adjust Tabs"): every change between the two calls.
    void beginStep(const QString &name);
    void endStep();

    // A field's editing ended: its next keystroke starts a step of its own.
    void endEditing() { ++m_generation; }
    std::uint64_t mergeGeneration() const { return m_generation; }

    // Edit > Undo and Redo: the last change to the project, the one in the field being typed
    // into included.
    void undo();
    void redo();

    // Called by the steps each time they are carried out.
    void tellChange(const DocumentChange &change) { emit changed(change); }

signals:
    // The project now differs from what was saved, or no longer does.
    void modifiedChanged(bool modified);
    // A change was made, undone or redone.
    void changed(const DocumentChange &change);
    // The document holds another workbook (read again, recovered, adopted): show it afresh.
    void workbookReplaced();
    // The project file is now another one (saved under another name, adopted).
    void filePathChanged(const QString &path);
    // The project was written to its file.
    void saved(const QString &path);
    // Another program may have written the project file.
    void fileChangedOnDisk();
    // A recovery copy could not be written (`problem` says where and why), or could again.
    void recoveryProblem(const QString &problem);
    void recoveryProblemSolved();
    void closed();

private:
    void push(QUndoCommand *step);
    void refreshModified();
    void setFilePath(const QString &path);
    void lockFile(const QString &path, std::unique_ptr<dulo::OpenFileLock> lock);
    void removeRecoveryCopy();
    // The project's file, or none when it is too large to be opened again.
    std::optional<std::string> currentText() const;

    dulo::TextAlerts &m_alerts;
    dulo::RecoveryStore *m_recoveryStore = nullptr;
    QString m_fileLockFolder;

    std::shared_ptr<DULOWorkbook> m_workbook;
    QUndoStack m_stack;
    std::uint64_t m_generation = 0;
    QString m_filePath;
    // Recovered changes (or a workbook just put in place) were never saved, whatever the
    // history says.
    bool m_alwaysModified = false;
    bool m_shownModified = false;

    QTimer *m_recoveryTimer = nullptr;
    std::unique_ptr<dulo::RecoverySlot> m_recoverySlot;
    std::string m_recoveryText;
    // A copy could not be written; said again only after one was.
    bool m_recoveryProblemShown = false;

    // What the file held when the document last read or saved it.
    dulo::FileFingerprint m_diskState;
    // A change on disk the user chose to keep the project over; not asked again.
    dulo::FileFingerprint m_keptOverDisk;
    std::unique_ptr<dulo::FileWatch> m_fileWatch;
    std::unique_ptr<dulo::OpenFileLock> m_fileLock;
};

template <typename Record>
void ProjectDocument::pullFromWall(EditPlace place, Record DULOWorksheet::*record,
                                   const QString &name)
{
    DULOWorksheet &worksheet = *place.worksheet;
    Record pulled = worksheet.*record;
    pulled.pullFromWall(worksheet.wallData);
    setWorksheetValue(std::move(place), worksheet.*record, std::move(pulled), name);
}
