#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>
#include <string_view>
#include <vector>

namespace dulo {

// The recovery copy of one open document: its unsaved project, written again and again while
// the document has changes, and removed once they are saved or given up. While the slot exists
// it holds a lock, so that a second running copy of the application does not offer a copy that
// is still in use; a copy whose program ended without removing it (a crash, a power cut) has a
// stale lock and is offered at the next start.
class RecoverySlot
{
public:
    RecoverySlot(const QString &directory, const QString &id);
    ~RecoverySlot();

    RecoverySlot(const RecoverySlot &) = delete;
    RecoverySlot &operator=(const RecoverySlot &) = delete;

    // Whether the slot holds its lock (false when the folder cannot be written).
    bool isLocked() const;

    // Stores the project's bytes and the file it belongs to (empty for an untitled project).
    // Written atomically: a crash while writing leaves the previous copy. Only the user may
    // read them: the folders made on the way are 0700 and the files 0600. A slot that could
    // not take its lock (the folder could not be made) tries again. False when the copy could
    // not be written; `error` then says why, naming the folder or file.
    bool write(std::string_view project, const QString &sourcePath, QString *error = nullptr);
    // Removes the copy; the slot stays usable for the next write.
    void remove();
    // Whether a copy is on disk.
    bool exists() const;

    QString id() const { return m_id; }
    QString projectPath() const;

private:
    bool ensureLocked(QString *error);

    QString m_directory;
    QString m_id;
    QLockFile m_lock;
};

// A copy left behind by a copy of the application that did not end cleanly.
struct RecoveryEntry
{
    QString id;
    QString projectPath; // the saved project bytes
    QString sourcePath;  // the project file it belongs to; empty for an untitled project
    QDateTime savedAt;
};

// The folder of recovery copies (the application's data folder in the application, a
// temporary folder in the tests).
class RecoveryStore
{
public:
    // Removes the locks that windows of a program that was killed left without a copy (the
    // window had no unsaved changes then), with whatever else those windows left.
    explicit RecoveryStore(const QString &directory);

    QString directory() const { return m_directory; }

    // A new slot for an open document.
    std::unique_ptr<RecoverySlot> createSlot();

    // The copies that no running program holds, oldest first. Each one is claimed: the returned
    // slots hold their locks, so another copy of the application started meanwhile does not
    // offer them too. Dropping a slot without remove() keeps its copy for the next start.
    std::vector<std::pair<RecoveryEntry, std::unique_ptr<RecoverySlot>>> claimLeftovers();

private:
    void removeStaleLocks();

    QString m_directory;
};

} // namespace dulo
