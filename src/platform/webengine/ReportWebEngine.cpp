#include "platform/webengine/ReportWebEngine.h"

#include <QByteArray>
#include <QWebEngineSettings>
#include <QtGlobal>

#include <unistd.h>

namespace dulo {

void ReportWebEngine::prepareEnvironment()
{
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A page without a view, or one nobody looks at, counts as hidden, and Chromium lowers the
    // priority of the process that lays out hidden pages: on a busy machine the report would wait
    // behind everything else, although laying it out is the work the user asked for.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-renderer-backgrounding")) {
        if (!flags.isEmpty())
            flags += ' ';
        flags += "--disable-renderer-backgrounding";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

void ReportWebEngine::applyPageSettings(QWebEngineSettings *settings)
{
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
}

} // namespace dulo
