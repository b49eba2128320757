#pragma once

#include <QLockFile>
#include <QString>

namespace dulo {

// Marks a project file as open in a window of this copy of the application, so that a second
// copy opening the same file can say so. The lock is a file in a folder only the user may read
// (the user's runtime folder in the application), named from a hash of the file's real
// location, so that two spellings of one path, or a link to the file, find the same lock. The
// lock of a copy that was killed is stale and taken over.
class OpenFileLock
{
public:
    OpenFileLock(const QString &folder, const QString &filePath);
    ~OpenFileLock();

    OpenFileLock(const OpenFileLock &) = delete;
    OpenFileLock &operator=(const OpenFileLock &) = delete;

    // Takes the lock unless a running program holds it. True when this one now holds it.
    bool tryLock();
    bool isLocked() const { return m_lock.isLocked(); }
    // After a failed tryLock: whether another running program holds the lock, rather than the
    // folder being unusable (then nobody can tell, and the file opens as it always did).
    bool isHeldElsewhere() const { return m_heldElsewhere; }
    // Who holds it, for the user: "process 1234 on builder-pc"; empty when unknown.
    QString holder() const;

    QString lockPath() const { return m_lockPath; }
    // Where the locks are kept in the application: the user's runtime folder, or `fallback`
    // when the system has none.
    static QString defaultFolder(const QString &fallback);

private:
    QString m_folder;
    QString m_lockPath;
    QLockFile m_lock;
    bool m_heldElsewhere = false;
};

} // namespace dulo
