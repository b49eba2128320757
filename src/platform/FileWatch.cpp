#include "platform/FileWatch.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace dulo {

FileFingerprint FileFingerprint::ofFile(const QString &path, bool withHash)
{
    FileFingerprint result;
    const QFileInfo info(path);
    if (!info.exists())
        return result;
    result.exists = true;
    result.size = info.size();
    result.modified = info.lastModified();
    if (!withHash || !info.isFile())
        return result;
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A file that cannot be read now gets no hash, and so differs from any file read before.
    if (file.open(QIODevice::ReadOnly) && hash.addData(&file))
        result.hash = hash.result();
    return result;
}

FileFingerprint FileFingerprint::ofBytes(const QString &path, std::string_view bytes)
{
    FileFingerprint result;
    const QFileInfo info(path);
    result.exists = true;
    result.size = static_cast<qint64>(bytes.size());
    result.modified = info.lastModified();
    result.hash =
        QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                 QCryptographicHash::Sha256);
    return result;
}

bool FileFingerprint::changedSince(const FileFingerprint &before) const
{
    if (!before.exists || !exists)
        return false;
    return size != before.size || hash != before.hash;
}

bool FileFingerprint::looksLike(const FileFingerprint &other) const
{
    return exists == other.exists && size == other.size && modified == other.modified;
}

FileWatch::FileWatch(std::function<void()> changed)
    : m_changed(std::move(changed)), m_settle(std::make_unique<QTimer>())
{
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMilliseconds);
    QObject::connect(m_settle.get(), &QTimer::timeout, m_settle.get(), [this] {
        rewatch();
        if (!m_path.isEmpty())
            m_changed();
    });
}

FileWatch::~FileWatch() = default;

void FileWatch::watch(const QString &path)
{
    if (m_watcher && path == m_path) {
        rewatch();
        return;
    }
    m_settle->stop();
    m_path = path;
    // Made only for a file: each watcher takes one of the user's few inotify instances, and a
    // window of an untitled project has nothing to watch.
    m_watcher.reset();
    if (path.isEmpty())
        return;
    m_watcher = std::make_unique<QFileSystemWatcher>();
    const auto noted = [this](const QString &) { m_settle->start(); };
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, m_settle.get(), noted);
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, m_settle.get(), noted);
    rewatch();
}

void FileWatch::rewatch()
{
    if (m_path.isEmpty() || !m_watcher)
        return;
    // A file replaced by a rename is a new file: the watch on the old one has gone with it.
    if (!m_watcher->files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher->addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher->directories().contains(folder) && QFileInfo(folder).isDir())
        m_watcher->addPath(folder);
}

} // namespace dulo
