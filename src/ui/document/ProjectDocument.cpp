#include "ui/document/ProjectDocument.h"

#include "files/DULOPlanLocation.h"
#include "files/DULOProjectReader.h"
#include "files/DULORecordXML.h"
#include "files/DULOXMLParser.h"
#include "model/DULOFootprintOpenings.h"
#include "model/DULOPriceItem.h"
#include "model/DULOWorkbook.h"
#include "platform/FileStorage.h"
#include "platform/OpenFileLock.h"
#include "platform/RecoveryStore.h"
#include "platform/TextAlerts.h"
#include "takeoff/DULOFootprintCalculator.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

dulo::AlertRequest warning(const std::string &message, std::initializer_list<const char *> buttons)
{
    dulo::AlertRequest request;
    request.message = message;
    request.style = dulo::AlertStyle::Warning;
    for (const char *button : buttons)
        request.buttons.emplace_back(button);
    return request;
}

std::string cannotBeOpened(const QString &name)
{
    return QObject::tr("The file \u201c%1\u201d could not be opened.").arg(name).toStdString();
}

// Reads a project's bytes; on failure `failure` is the alert that says which file and why.
std::shared_ptr<DULOWorkbook> readProject(std::string_view bytes, const QString &name,
                                          dulo::Alerts &alerts, dulo::AlertRequest &failure)
{
    // The footprint's alerts name the file as the others do.
    DULOProjectReadResult result = readProjectFile(bytes, &alerts, name.toStdString());
    if (result.status == DULOReadStatus::NotDecodable) {
        // Not text at all: the generic read error, as for a file that cannot be read.
        failure = warning(cannotBeOpened(name), {"OK"});
        failure.informativeText = result.getInformativeText(name.toStdString());
        return nullptr;
    }
    if (!result.message.empty() || !result.workbook) {
        // A well-formed file without a Workbook is refused as well: opening it as a new project
        // under the file's name would let the next save write over whatever the file holds.
        failure =
            warning(result.message.empty() ? DULOFileMessage::OpenError : result.message, {"OK"});
        // Which file, and why: "maple.dulo: the file ends in the middle of a tag, line 12."
        failure.informativeText = result.getInformativeText(name.toStdString());
        return nullptr;
    }
    return result.workbook;
}

} // namespace

ProjectDocument::ProjectDocument(dulo::TextAlerts &alerts, QObject *parent)
    : QObject(parent), m_alerts(alerts)
{
    connect(&m_stack, &QUndoStack::cleanChanged, this, &ProjectDocument::refreshModified);
    m_fileWatch = std::make_unique<dulo::FileWatch>([this] { emit fileChangedOnDisk(); });
    setWorkbook(nullptr);
    m_alwaysModified = false;
    refreshModified();

    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setObjectName(QStringLiteral("recoveryTimer"));
    m_recoveryTimer->setInterval(kRecoveryInterval);
    connect(m_recoveryTimer, &QTimer::timeout, this, &ProjectDocument::writeRecoveryCopy);
    m_recoveryTimer->start();
}

ProjectDocument::~ProjectDocument()
{
    // The history forgets its steps as it goes, and says so; nobody is left to hear it.
    m_stack.disconnect(this);
    m_stack.clear();
}

// --- Reading -------------------------------------------------------------------------------

std::shared_ptr<DULOWorkbook> ProjectDocument::readFromFile(const QString &path,
                                                            dulo::Alerts &alerts,
                                                            dulo::FileFingerprint *fingerprint)
{
    const QString name = QFileInfo(path).fileName();
    QString error;
    const auto bytes = dulo::readFileBytes(path, DULOXMLParser::kMaximumFileSize, &error);
    if (!bytes) {
        auto request = warning(cannotBeOpened(name), {"OK"});
        request.informativeText = error.toStdString();
        alerts.runAlert(request);
        return nullptr;
    }
    if (fingerprint)
        *fingerprint = dulo::FileFingerprint::ofBytes(path, *bytes);
    std::shared_ptr<DULOWorkbook> workbook = readFromData(*bytes, name, alerts);
    // The file refers to its plan from its own folder; here the plan is held by its absolute
    // path, so that no step of the history names it from a folder the project has left.
    if (workbook && !workbook->footprint.plan.empty())
        workbook->footprint.plan.path = DULOPlanLocation::getPlanPath(
            workbook->footprint.plan.path, QFileInfo(path).absoluteFilePath().toStdString());
    return workbook;
}

std::shared_ptr<DULOWorkbook>
ProjectDocument::readFromData(std::string_view bytes, const QString &name, dulo::Alerts &alerts)
{
    dulo::AlertRequest failure;
    std::shared_ptr<DULOWorkbook> workbook = readProject(bytes, name, alerts, failure);
    if (!workbook)
        alerts.runAlert(failure);
    return workbook;
}

std::shared_ptr<DULOWorkbook> ProjectDocument::readRecoveryCopy(const QString &path,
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
    auto request = warning(tr("The recovery copy could not be read; it is kept at %1.")
                               .arg(QDir::toNativeSeparators(path))
                               .toStdString(),
                           {"OK"});
    request.informativeText = error.toStdString();
    alerts.runAlert(request);
    return nullptr;
}

void ProjectDocument::setWorkbook(std::shared_ptr<DULOWorkbook> workbook)
{
    if (!workbook)
        workbook = std::make_shared<DULOWorkbook>();
    // The old workbook stays alive until whoever shows it holds the new one.
    std::shared_ptr<DULOWorkbook> previous = std::move(m_workbook);
    m_workbook = std::move(workbook);
    m_workbook->setAlerts(&m_alerts);
    if (m_workbook->worksheets.empty())
        m_workbook->addWorksheetsObject(std::make_shared<DULOWorksheet>());
    // The steps of the project the document held before do not apply to this one.
    endEditing();
    m_stack.clear();
    // A project put in place differs from whatever was saved, until it is adopted as a file's.
    m_alwaysModified = true;
    emit workbookReplaced();
    refreshModified();
}

void ProjectDocument::adoptFile(std::shared_ptr<DULOWorkbook> workbook, const QString &path,
                                const dulo::FileFingerprint *fingerprint,
                                std::unique_ptr<dulo::OpenFileLock> lock)
{
    setWorkbook(std::move(workbook));
    setFilePath(path);
    m_diskState = fingerprint ? *fingerprint : dulo::FileFingerprint::ofFile(path);
    m_keptOverDisk = {};
    lockFile(path, std::move(lock));
    m_alwaysModified = false;
    removeRecoveryCopy();
    refreshModified();
}

void ProjectDocument::adoptRecovered(std::shared_ptr<DULOWorkbook> workbook,
                                     const QString &sourcePath,
                                     std::unique_ptr<dulo::RecoverySlot> slot)
{
    setWorkbook(std::move(workbook));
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

std::optional<std::string> ProjectDocument::currentText() const
{
    return getXMLStringWithin(*m_workbook, DULOXMLParser::kMaximumFileSize);
}

bool ProjectDocument::isModified() const
{
    return m_alwaysModified || !m_stack.isClean();
}

void ProjectDocument::refreshModified()
{
    const bool modified = isModified();
    if (modified == m_shownModified)
        return;
    m_shownModified = modified;
    emit modifiedChanged(modified);
}

void ProjectDocument::setFilePath(const QString &path)
{
    m_filePath = path;
    m_fileWatch->watch(path);
    emit filePathChanged(path);
}

bool ProjectDocument::holdsFileLock() const
{
    return m_fileLock && m_fileLock->isLocked();
}

void ProjectDocument::lockFile(const QString &path, std::unique_ptr<dulo::OpenFileLock> lock)
{
    if (!lock && !m_fileLockFolder.isEmpty()) {
        lock = std::make_unique<dulo::OpenFileLock>(m_fileLockFolder, path);
        // When another copy holds it, the file was opened here anyway: the watch still sees
        // what that copy saves.
        lock->tryLock();
    }
    // The lock of the file the document held before goes as the new one is taken.
    m_fileLock = std::move(lock);
}

// --- Saving --------------------------------------------------------------------------------

bool ProjectDocument::isOwnFile(const QString &path) const
{
    return !m_filePath.isEmpty() &&
           QFileInfo(path).absoluteFilePath() == QFileInfo(m_filePath).absoluteFilePath();
}

ProjectDocument::SaveResult ProjectDocument::writeProject(const QString &path, bool askIfChanged)
{
    if (askIfChanged && dulo::FileFingerprint::ofFile(path).changedSince(m_diskState)) {
        // Another program (or another copy of Dulo Estimator) saved the file after it was read
        // or saved here: writing now would silently throw its work away.
        auto request =
            warning("The file has been changed by another program. Do you want to overwrite it?",
                    {"Overwrite", "Save As...", "Cancel"});
        request.informativeText =
            tr("\u201c%1\u201d was changed on disk after this window opened or last saved it. "
               "Overwrite replaces those changes with this window's project; Save As... keeps "
               "the file as it is.")
                .arg(QFileInfo(path).fileName())
                .toStdString();
        request.defaultButton = 2;
        const int answer = m_alerts.runAlert(request);
        if (answer == 1)
            return SaveResult::SaveAsWanted;
        if (answer != 0)
            return SaveResult::Cancelled;
    }
    // The project holds its plan by its absolute path; the file refers to it from the folder
    // it is saved in.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const DULOFootprintPlan planHeld = m_workbook->footprint.plan;
    DULOPlanLocation::rebasePlan(m_workbook->footprint, std::string(), absolute.toStdString());
    std::string text;
    const std::optional<dulo::AlertRequest> failure =
        dulo::saveProjectFile(path, *m_workbook, text);
    m_workbook->footprint.plan = planHeld;
    if (failure) {
        // The file on disk is as it was before, and so are the changes here.
        m_alerts.runAlert(*failure);
        return SaveResult::Failed;
    }
    const bool sameFile = !m_filePath.isEmpty() && absolute == m_filePath;
    m_diskState = dulo::FileFingerprint::ofBytes(absolute, text);
    m_keptOverDisk = {};
    m_stack.setClean();
    endEditing();
    m_alwaysModified = false;
    setFilePath(absolute);
    // Saved under another name: the old file is no longer open here, the new one is.
    if (!sameFile || !m_fileLock)
        lockFile(absolute, nullptr);
    else if (!m_fileLock->isLocked())
        m_fileLock->tryLock();
    refreshModified();
    removeRecoveryCopy();
    emit saved(m_filePath);
    return SaveResult::Saved;
}

// --- The file on disk ----------------------------------------------------------------------

std::optional<dulo::FileFingerprint> ProjectDocument::changeOnDiskToAsk() const
{
    // With unsaved changes the user is asked when saving; asked now, either the document's
    // changes or the file's could only be lost.
    if (m_filePath.isEmpty() || isModified())
        return std::nullopt;
    const dulo::FileFingerprint quick = dulo::FileFingerprint::ofFile(m_filePath, false);
    if (quick.looksLike(m_diskState) || quick.looksLike(m_keptOverDisk))
        return std::nullopt;
    dulo::FileFingerprint now = dulo::FileFingerprint::ofFile(m_filePath);
    if (!now.changedSince(m_diskState) ||
        (m_keptOverDisk.exists && !now.changedSince(m_keptOverDisk)))
        return std::nullopt;
    return now;
}

bool ProjectDocument::reloadFromDisk()
{
    dulo::FileFingerprint read;
    std::shared_ptr<DULOWorkbook> workbook = readFromFile(m_filePath, m_alerts, &read);
    if (!workbook)
        return false;
    // A new workbook: the steps of the old one do not apply to it.
    setWorkbook(std::move(workbook));
    m_diskState = read;
    m_keptOverDisk = {};
    m_alwaysModified = false;
    refreshModified();
    removeRecoveryCopy();
    return true;
}

// --- Recovery copies -----------------------------------------------------------------------

void ProjectDocument::writeRecoveryCopy()
{
    refreshModified();
    if (!isModified()) {
        removeRecoveryCopy();
        return;
    }
    if (!m_recoveryStore)
        return;
    // A failed write (a full disk) keeps the previous copy; the next tick tries again. The
    // user is told once, so that changes are saved by hand while they cannot be kept. So is a
    // project too large to be opened again, whose text is not even made whole.
    const std::optional<std::string> text = currentText();
    QString error;
    if (!text) {
        error = tr("The project is too large to keep; the largest file Dulo Estimator opens is "
                   "%1 MiB.")
                    .arg(DULOXMLParser::kMaximumFileSize / (1024 * 1024));
    } else {
        if (m_recoverySlot && *text == m_recoveryText && m_recoverySlot->exists())
            return;
        if (!m_recoverySlot)
            m_recoverySlot = m_recoveryStore->createSlot();
        if (m_recoverySlot->write(*text, m_filePath, &error)) {
            m_recoveryText = *text;
            if (m_recoveryProblemShown)
                emit recoveryProblemSolved();
            m_recoveryProblemShown = false;
            return;
        }
    }
    if (m_recoveryProblemShown)
        return;
    m_recoveryProblemShown = true;
    emit recoveryProblem(tr("Unsaved changes cannot be kept for recovery in %1. %2")
                             .arg(QDir::toNativeSeparators(m_recoveryStore->directory()), error));
}

void ProjectDocument::removeRecoveryCopy()
{
    if (m_recoverySlot)
        m_recoverySlot->remove();
    m_recoveryText.clear();
}

QString ProjectDocument::recoveryCopyPath() const
{
    if (m_recoverySlot && m_recoverySlot->exists())
        return m_recoverySlot->projectPath();
    return {};
}

void ProjectDocument::close()
{
    // Saved, or the changes given up: either way there is nothing left to recover.
    m_recoveryTimer->stop();
    removeRecoveryCopy();
    m_recoverySlot.reset();
    m_fileWatch->watch({});
    // The file is no longer open here.
    m_fileLock.reset();
    emit closed();
}

// --- Changes -------------------------------------------------------------------------------

void ProjectDocument::push(QUndoCommand *step)
{
    m_stack.push(step);
    refreshModified();
}

void ProjectDocument::setPrice(const std::shared_ptr<DULOPriceItem> &item, double price, int page)
{
    setValue(EditPlace{nullptr, page}, item, item->price, price, tr("Price"));
}

void ProjectDocument::replacePrices(std::vector<std::shared_ptr<DULOPriceItem>> prices,
                                    const QString &name, int page)
{
    if (prices == m_workbook->pricingData.priceItems)
        return;
    replaceList(EditPlace{nullptr, page}, m_workbook, m_workbook->pricingData.priceItems,
                std::move(prices), name);
}

void ProjectDocument::addWorksheet(const std::string &name)
{
    auto worksheet = std::make_shared<DULOWorksheet>(name);
    DULOWorkbook::WorksheetList list = m_workbook->worksheets;
    list.push_back(worksheet);
    // The worksheet that came (back) is the one to show.
    replaceList(EditPlace{worksheet, -1}, m_workbook, m_workbook->worksheets, std::move(list),
                tr("Add Worksheet"));
}

void ProjectDocument::removeWorksheet(const std::shared_ptr<DULOWorksheet> &worksheet)
{
    DULOWorkbook::WorksheetList list = m_workbook->worksheets;
    const auto found = std::find(list.begin(), list.end(), worksheet);
    if (found == list.end())
        return;
    // The worksheet's walls go to none, and those of the worksheets after it follow them down
    // a place, in the same step.
    DULOFootprint footprint = m_workbook->footprint;
    footprint.worksheetRemoved(static_cast<std::int32_t>(found - list.begin()));
    const bool walls = !(footprint == m_workbook->footprint);
    list.erase(found);
    if (walls) {
        beginStep(tr("Delete Worksheet"));
        setWorkbookValue(m_workbook->footprint, std::move(footprint), tr("Delete Worksheet"));
    }
    // The list step keeps the worksheet, so undo brings it back in its place with its contents.
    replaceList(EditPlace{worksheet, -1}, m_workbook, m_workbook->worksheets, std::move(list),
                tr("Delete Worksheet"));
    if (walls)
        endStep();
}

void ProjectDocument::renameWorksheet(const std::shared_ptr<DULOWorksheet> &worksheet,
                                      const std::string &name)
{
    setWorksheetValue(EditPlace{worksheet, -1}, worksheet->name, name, tr("Rename Worksheet"));
}

void ProjectDocument::setFootprint(const DULOFootprint &footprint, const QString &stepName,
                                   int page)
{
    setWorkbookValue(m_workbook->footprint, footprint, stepName, EditMerge::Never, page);
}

DULOFootprintFigures ProjectDocument::footprintFigures() const
{
    std::vector<std::int32_t> blockSizes;
    blockSizes.reserve(m_workbook->worksheets.size());
    for (const auto &worksheet : m_workbook->worksheets)
        blockSizes.push_back(worksheet->wallData.blockSize);
    return DULOFootprintCalculator::getFigures(m_workbook->footprint, blockSizes);
}

void ProjectDocument::fillFromFootprint(int page)
{
    const DULOFootprintFigures figures = footprintFigures();
    const auto &worksheets = m_workbook->worksheets;
    std::vector<std::pair<std::shared_ptr<DULOWorksheet>, DULOWall>> filled;
    // The openings rows marked on each worksheet's walls, which take the place of its own and
    // go to its wall as the openings page's send takes them.
    std::vector<std::pair<std::shared_ptr<DULOWorksheet>, DULOOpenings>> openings;
    QStringList others;
    for (const DULOFootprintWorksheetFigures &one : figures.worksheets) {
        if (one.worksheet < 0 || static_cast<std::size_t>(one.worksheet) >= worksheets.size())
            continue;
        const std::shared_ptr<DULOWorksheet> &worksheet =
            worksheets[static_cast<std::size_t>(one.worksheet)];
        DULOWall wall = worksheet->wallData;
        wall.takeFootprint(one);
        const DULOOpenings traced =
            DULOFootprintOpenings::getOpeningsWithFootprint(m_workbook->footprint, one.worksheet);
        const DULOOpenings &held = worksheet->openingData;
        if (!traced.openingList.empty() &&
            (DULOFootprintOpenings::hasRowsNotFromFootprint(held, traced) ||
             DULOFootprintOpenings::hasRowsNotFromFootprint(traced, held))) {
            if (DULOFootprintOpenings::hasRowsNotFromFootprint(held, traced))
                others.append(QString::fromStdString(worksheet->name));
            wall.takeOpenings(traced);
            openings.emplace_back(worksheet, traced);
        }
        if (!(wall == worksheet->wallData))
            filled.emplace_back(worksheet, std::move(wall));
    }
    if (filled.empty() && openings.empty())
        return;
    if (!others.isEmpty()) {
        auto request = warning("The openings of some worksheets have rows the footprint did not "
                               "make. Replace them with the openings marked on the walls?",
                               {"Replace Openings", "Cancel"});
        request.informativeText =
            tr("Worksheets: %1. Their openings rows become those marked on their walls, and "
               "are sent to the wall.")
                .arg(others.join(QStringLiteral(", ")))
                .toStdString();
        request.defaultButton = 1;
        if (m_alerts.runAlert(request) != 0)
            return;
    }
    const QString name = tr("Fill from Footprint");
    beginStep(name);
    for (auto &[worksheet, rows] : openings)
        replaceList(EditPlace{worksheet, page}, worksheet, worksheet->openingData.openingList,
                    rows.openingList, name);
    for (auto &[worksheet, wall] : filled)
        setWorksheetValue(EditPlace{worksheet, page}, worksheet->wallData, std::move(wall), name);
    endStep();
}

void ProjectDocument::sendOpeningsToWall(EditPlace place, const QString &name)
{
    DULOWorksheet &worksheet = *place.worksheet;
    DULOWall sent = worksheet.wallData;
    sent.takeOpenings(worksheet.openingData);
    setWorksheetValue(std::move(place), worksheet.wallData, std::move(sent), name);
}

void ProjectDocument::beginStep(const QString &name)
{
    endEditing();
    m_stack.beginMacro(name);
}

void ProjectDocument::endStep()
{
    m_stack.endMacro();
    refreshModified();
}

void ProjectDocument::undo()
{
    endEditing();
    m_stack.undo();
    refreshModified();
}

void ProjectDocument::redo()
{
    endEditing();
    m_stack.redo();
    refreshModified();
}
