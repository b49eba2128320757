#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace dulo {

// The projects opened or saved lately, newest first, kept in the settings so that every window
// (and the next run) shows the same list.
class RecentFiles
{
public:
    static constexpr int kMaximumCount = 10;
    static constexpr const char *kKey = "RecentFiles";

    explicit RecentFiles(QSettings &settings);

    // Newest first, at most kMaximumCount, no duplicates.
    QStringList files() const;

    // Puts the file at the front (moving it there when it is already listed).
    void add(const QString &path);
    void remove(const QString &path);
    void clear();

private:
    void store(const QStringList &files);

    QSettings &m_settings;
};

} // namespace dulo
