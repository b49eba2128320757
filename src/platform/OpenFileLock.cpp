/*
 * Turns a project file's location into a lock file name and drives a QLockFile at that place. The
 * constructor only settles the path; tryLock makes the folder and takes the lock, and the
 * destructor gives it back. After a refused tryLock, the held-elsewhere flag and holder describe
 * the other owner.
 */
#include "platform/OpenFileLock.h"

#include "platform/FileStorage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace dulo {

namespace {

QString lockPathFor(const QString &folder, const QString &filePath)
{
    const QFileInfo info(filePath);
    QString identity = info.canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so the cleaned absolute path
    // stands in, with links left unresolved.
    if (identity.isEmpty())
        identity = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray hash =
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(folder).filePath(
        QStringLiteral("dulo-estimator-open-%1.lock").arg(QString::fromLatin1(hash.left(32))));
}

} // namespace

OpenFileLock::OpenFileLock(const QString &folder, const QString &filePath)
    : m_folder(folder), m_lockPath(lockPathFor(folder, filePath)), m_lock(m_lockPath)
{
    // Only a dead owner makes a lock stale: a project may stay open for days.
    m_lock.setStaleLockTime(0);
}

OpenFileLock::~OpenFileLock()
{
    if (m_lock.isLocked())
        m_lock.unlock();
}

bool OpenFileLock::tryLock()
{
    // Cleared first, so that an earlier refusal does not colour a later success or a folder
    // failure.
    m_heldElsewhere = false;
    if (m_lock.isLocked())
        return true;
    if (!makePrivateFolder(m_folder))
        return false;
    // Zero means no waiting: a held lock is refused at once.
    if (m_lock.tryLock(0))
        return true;
    m_heldElsewhere = m_lock.error() == QLockFile::LockFailedError;
    return false;
}

QString OpenFileLock::holder() const
{
    qint64 process = 0;
    QString host;
    QString application;
    if (!m_lock.getLockInfo(&process, &host, &application))
        return {};
    if (host.isEmpty())
        return QStringLiteral("process %1").arg(process);
    return QStringLiteral("process %1 on %2").arg(process).arg(host);
}

QString OpenFileLock::defaultFolder(const QString &fallback)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? fallback : runtime;
}

} // namespace dulo
