/*
 * Finds the report output plugin by searching a few folders in order and keeps the first instance
 * that offers the interface, so later calls skip the search.
 */
#include "platform/ReportOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QStringList>

namespace dulo {

namespace {

// Beside the program, where it is installed, and where the build puts it.
QStringList moduleFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList folders = {program, program + QStringLiteral("/../lib/dulo"),
                           program + QStringLiteral("/../libexec/dulo")};
#ifdef DULO_REPORT_OUTPUT_BUILD_DIR
    folders.append(QStringLiteral(DULO_REPORT_OUTPUT_BUILD_DIR));
#endif
    return folders;
}

} // namespace

ReportOutput *reportOutput(QString *error)
{
    // Only a success is remembered; after a failure the next call searches again.
    static ReportOutput *loaded = nullptr;
    if (loaded)
        return loaded;
    QString reason = QStringLiteral("the printing module is not installed");
    for (const QString &folder : moduleFolders()) {
        const QDir dir(folder);
        for (const QString &name :
             dir.entryList({QStringLiteral("*dulo_report_output*")}, QDir::Files)) {
            QPluginLoader loader(dir.filePath(name));
            QObject *instance = loader.instance();
            if (!instance) {
                // The last load failure replaces the default text; a plugin without the interface
                // leaves it unchanged.
                reason = loader.errorString();
                continue;
            }
            if (auto *output = qobject_cast<ReportOutput *>(instance)) {
                // The loader's destructor does not unload the plugin, so the instance outlives
                // this local loader.
                loaded = output;
                return loaded;
            }
        }
    }
    if (error)
        *error = reason;
    return nullptr;
}

} // namespace dulo
