/*
 * Keeps the list in QSettings alone and reads it afresh for every change. Both add and remove
 * start from files(), which normalises the entries, and hand the result to store, so an untidy
 * stored list is cleaned by the next change.
 */
#include "platform/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace dulo {

namespace {

// One spelling per file, so that "a/../b.dulo" and "b.dulo" are one entry.
QString normalised(const QString &path)
{
    // Stays empty, so that files and add can tell there is nothing to list.
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

RecentFiles::RecentFiles(QSettings &settings) : m_settings(settings) {}

QStringList RecentFiles::files() const
{
    QStringList result;
    const QStringList stored = m_settings.value(QLatin1String(kKey)).toStringList();
    for (const QString &path : stored) {
        const QString file = normalised(path);
        if (!file.isEmpty() && !result.contains(file))
            result.append(file);
        // Counted after blanks and repeats are dropped: twelve stored entries with two repeats
        // still give ten.
        if (result.size() == kMaximumCount)
            break;
    }
    return result;
}

void RecentFiles::add(const QString &path)
{
    const QString file = normalised(path);
    if (file.isEmpty())
        return;
    QStringList list = files();
    // Removed before it is prepended, so adding B to A, B, C gives B, A, C.
    list.removeAll(file);
    list.prepend(file);
    while (list.size() > kMaximumCount)
        list.removeLast();
    store(list);
}

void RecentFiles::remove(const QString &path)
{
    QStringList list = files();
    list.removeAll(normalised(path));
    store(list);
}

void RecentFiles::clear()
{
    store({});
}

void RecentFiles::store(const QStringList &files)
{
    if (files.isEmpty())
        m_settings.remove(QLatin1String(kKey));
    else
        m_settings.setValue(QLatin1String(kKey), files);
}

} // namespace dulo
