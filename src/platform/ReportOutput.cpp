#include "platform/ReportOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

// Where the installation puts the module, seen from the folder of the installed program.
#ifndef DULO_REPORT_OUTPUT_RELATIVE
#define DULO_REPORT_OUTPUT_RELATIVE "../lib/dulo"
#endif

namespace dulo {

namespace {

QString &loadedFile()
{
    static QString file;
    return file;
}

#ifdef DULO_REPORT_OUTPUT_BUILD_DIR
// Whether `folder` is the build folder or inside it.
bool insideBuild(const QString &folder)
{
    const QString build = QFileInfo(QStringLiteral(DULO_BUILD_DIR)).canonicalFilePath();
    const QString here = QFileInfo(folder).canonicalFilePath();
    return !build.isEmpty() && (here == build || here.startsWith(build + QLatin1Char('/')));
}
#endif

// Beside the program, then where the installation puts it, found from the program's own folder
// so that an installation unpacked or moved elsewhere loads its own module. A program run from
// the build folder (the application, the tests) also looks where the build puts it; an
// installed one never does, so that it cannot load a module of another build.
QStringList moduleFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList folders = {
        program, QDir::cleanPath(program + QStringLiteral("/" DULO_REPORT_OUTPUT_RELATIVE))};
#ifdef DULO_REPORT_OUTPUT_BUILD_DIR
    if (insideBuild(program))
        folders.append(QStringLiteral(DULO_REPORT_OUTPUT_BUILD_DIR));
#endif
    return folders;
}

} // namespace

QString reportOutputFile()
{
    return loadedFile();
}

ReportOutput *reportOutput(QString *error)
{
    static ReportOutput *loaded = nullptr;
    if (loaded)
        return loaded;
    const QStringList folders = moduleFolders();
    QString reason = QStringLiteral("the printing module is not installed (looked in %1)")
                         .arg(folders.join(QStringLiteral(", ")));
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &name :
             dir.entryList({QStringLiteral("*dulo_report_output*")}, QDir::Files)) {
            QPluginLoader loader(dir.filePath(name));
            QObject *instance = loader.instance();
            if (!instance) {
                reason = loader.errorString();
                continue;
            }
            if (auto *output = qobject_cast<ReportOutput *>(instance)) {
                loaded = output;
                loadedFile() = loader.fileName();
                return loaded;
            }
        }
    }
    if (error)
        *error = reason;
    return nullptr;
}

} // namespace dulo
