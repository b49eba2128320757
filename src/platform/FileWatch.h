#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

class QFileSystemWatcher;
class QTimer;

namespace dulo {

// What a file held when a window last read or wrote it, to tell whether another program has
// written it since: its size, its time and a hash of its bytes.
struct FileFingerprint
{
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
    QByteArray hash;

    // The file as it is now; `withHash` reads its bytes for the hash, else only the size and
    // time are looked at.
    static FileFingerprint ofFile(const QString &path, bool withHash = true);
    // The bytes just read from or written to the file, with its time as it is now.
    static FileFingerprint ofBytes(const QString &path, std::string_view bytes);

    // Whether the file now holds other bytes than it did. A file that is gone has lost nothing
    // that a save could overwrite, so it counts as unchanged; so does a file only touched.
    bool changedSince(const FileFingerprint &before) const;
    // Whether the size and time alone say it is the same file, with no need to read it.
    bool looksLike(const FileFingerprint &other) const;
};

// Calls `changed` when the file at the watched path may have been written by another program,
// once the writing has settled (a burst of writes, or a save's rename, is one call). The folder
// is watched too, since a program that saves by renaming a new file over the old one leaves the
// watch on a file that is gone.
class FileWatch
{
public:
    explicit FileWatch(std::function<void()> changed);
    ~FileWatch();

    FileWatch(const FileWatch &) = delete;
    FileWatch &operator=(const FileWatch &) = delete;

    // Watches this file from now on (an empty path: none); the file watched already is looked
    // for again, as after a save that replaced it.
    void watch(const QString &path);
    QString path() const { return m_path; }

    // How long the file must be left alone before `changed` is called.
    static constexpr int kSettleMilliseconds = 100;

private:
    void rewatch();

    std::function<void()> m_changed;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    std::unique_ptr<QTimer> m_settle;
    QString m_path;
};

} // namespace dulo
