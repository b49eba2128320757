#include "platform/RecoveryStore.h"

#include "platform/FileStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace dulo {

namespace {

constexpr const char *kProjectSuffix = ".dulo";
constexpr const char *kSourceSuffix = ".source";
constexpr const char *kLockSuffix = ".lock";
// A file name that belongs to us is an id of 32 hexadecimal digits.
constexpr qsizetype kIdLength = 32;
// The source file name is a path; anything longer is not one of ours.
constexpr std::size_t kMaximumSourceSize = 64 * 1024;

QString pathOf(const QString &directory, const QString &id, const char *suffix)
{
    return QDir(directory).filePath(id + QLatin1String(suffix));
}

bool isId(const QString &text)
{
    if (text.size() != kIdLength)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

} // namespace

RecoverySlot::RecoverySlot(const QString &directory, const QString &id)
    : m_directory(directory), m_id(id), m_lock(pathOf(directory, id, kLockSuffix))
{
    // Only a dead owner makes a lock stale: a document may stay open for days.
    m_lock.setStaleLockTime(0);
    ensureLocked(nullptr);
}

bool RecoverySlot::ensureLocked(QString *error)
{
    if (m_lock.isLocked())
        return true;
    // The copies are a contractor's unsaved bids: nobody else on the machine may list them.
    if (!makePrivateFolder(m_directory, error))
        return false;
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    // A folder made by an earlier version was open to everyone.
    if (QFile::permissions(m_directory) != ownerOnly)
        QFile::setPermissions(m_directory, ownerOnly);
    if (m_lock.tryLock(0))
        return true;
    if (error) {
        const QString folder = QDir::toNativeSeparators(m_directory);
        switch (m_lock.error()) {
        case QLockFile::LockFailedError:
            *error =
                QStringLiteral("The recovery copy in %1 is in use by another program.").arg(folder);
            break;
        case QLockFile::PermissionError:
            *error =
                QStringLiteral("The folder %1 cannot be written: permission denied.").arg(folder);
            break;
        default:
            *error = QStringLiteral("The folder %1 cannot be written.").arg(folder);
            break;
        }
    }
    return false;
}

RecoverySlot::~RecoverySlot()
{
    if (m_lock.isLocked())
        m_lock.unlock();
}

bool RecoverySlot::isLocked() const
{
    return m_lock.isLocked();
}

QString RecoverySlot::projectPath() const
{
    return pathOf(m_directory, m_id, kProjectSuffix);
}

bool RecoverySlot::write(std::string_view project, const QString &sourcePath, QString *error)
{
    if (!ensureLocked(error))
        return false;
    // The folder may have gone since the lock was taken (someone cleaning up).
    if (!makePrivateFolder(m_directory, error))
        return false;
    const QByteArray source = sourcePath.toUtf8();
    return writePrivateFileAtomically(
               pathOf(m_directory, m_id, kSourceSuffix),
               std::string_view(source.constData(), static_cast<std::size_t>(source.size())),
               error) &&
           writePrivateFileAtomically(projectPath(), project, error);
}

void RecoverySlot::remove()
{
    QFile::remove(projectPath());
    QFile::remove(pathOf(m_directory, m_id, kSourceSuffix));
}

bool RecoverySlot::exists() const
{
    return QFileInfo::exists(projectPath());
}

RecoveryStore::RecoveryStore(const QString &directory) : m_directory(directory)
{
    removeStaleLocks();
}

void RecoveryStore::removeStaleLocks()
{
    const QDir folder(m_directory);
    const QFileInfoList locks =
        folder.entryInfoList({QStringLiteral("*") + QLatin1String(kLockSuffix)}, QDir::Files);
    for (const QFileInfo &file : locks) {
        const QString id = file.completeBaseName();
        // A lock beside a copy is the copy's: the copy is offered, and the lock goes with it.
        if (!isId(id) || QFileInfo::exists(pathOf(m_directory, id, kProjectSuffix)))
            continue;
        QLockFile lock(file.absoluteFilePath());
        lock.setStaleLockTime(0);
        // Taken only when the program that held it is gone (a window still open holds it).
        if (!lock.tryLock(0))
            continue;
        // What else the window left: the name of its file, a copy it was writing.
        const QStringList leftovers =
            folder.entryList({id + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
        for (const QString &leftover : leftovers) {
            if (leftover != file.fileName())
                QFile::remove(folder.filePath(leftover));
        }
        lock.unlock();
    }
}

std::unique_ptr<RecoverySlot> RecoveryStore::createSlot()
{
    return std::make_unique<RecoverySlot>(m_directory, QUuid::createUuid().toString(QUuid::Id128));
}

std::vector<std::pair<RecoveryEntry, std::unique_ptr<RecoverySlot>>> RecoveryStore::claimLeftovers()
{
    std::vector<std::pair<RecoveryEntry, std::unique_ptr<RecoverySlot>>> result;
    const QDir folder(m_directory);
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*") + QLatin1String(kProjectSuffix)}, QDir::Files,
                             QDir::Time | QDir::Reversed);
    for (const QFileInfo &file : files) {
        const QString id = file.completeBaseName();
        if (!isId(id))
            continue;
        auto slot = std::make_unique<RecoverySlot>(m_directory, id);
        if (!slot->isLocked())
            continue; // still open in a running copy of the application
        RecoveryEntry entry;
        entry.id = id;
        entry.projectPath = file.absoluteFilePath();
        entry.savedAt = file.lastModified();
        if (const auto source =
                readFileBytes(pathOf(m_directory, id, kSourceSuffix), kMaximumSourceSize)) {
            if (source->size() <= kMaximumSourceSize)
                entry.sourcePath =
                    QString::fromUtf8(source->data(), static_cast<qsizetype>(source->size()));
        }
        result.emplace_back(std::move(entry), std::move(slot));
    }
    return result;
}

} // namespace dulo
