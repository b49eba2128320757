#include "platform/webengine/ReportWebEngine.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QWebEngineSettings>
#include <QtGlobal>

#include <cstring>

#include <unistd.h>

namespace dulo {

namespace {

// Where the web engine reports how it was set up, at its first page.
constexpr char kContextCategory[] = "qt.webenginecontext";

// Adds a Chromium switch, unless the flags already give it (with a value of their own, say).
void addFlag(QByteArray &flags, const char *name, const char *value = nullptr)
{
    if (flags.contains(name))
        return;
    if (!flags.isEmpty())
        flags += ' ';
    flags += name;
    if (value)
        flags += QByteArray("=") + value;
}

QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// The categories as the rules set them, but for the web engine's account of its set-up.
void quietContext(QLoggingCategory *category)
{
    if (g_previousFilter)
        g_previousFilter(category);
    if (std::strcmp(category->categoryName(), kContextCategory) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

} // namespace

bool ReportWebEngine::isDebugging()
{
    const QByteArray value = qgetenv("DULO_DEBUG_WEBENGINE");
    return !value.isEmpty() && value != "0";
}

void ReportWebEngine::prepareEnvironment()
{
    const bool debugging = isDebugging();
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (geteuid() == 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        // The engine announces a sandbox switched off through its variable on the terminal;
        // Chromium's own switch does the same quietly.
        if (debugging) {
            if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
                qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        } else {
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
            addFlag(flags, "--no-sandbox");
        }
    }
    // A page without a view, or one nobody looks at, counts as hidden, and Chromium lowers the
    // priority of the process that lays out hidden pages: on a busy machine the report would wait
    // behind everything else, although laying it out is the work the user asked for.
    addFlag(flags, "--disable-renderer-backgrounding");
    if (!debugging) {
        // Chromium's processes log straight to the terminal: only what ends them.
        addFlag(flags, "--log-level", "3");
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);

    // The rules were read when the application was made, which may be before now: the account
    // is kept quiet by a filter over them. Rules that name the category are the user's say.
    static bool filtered = false;
    if (!debugging && !filtered && !qgetenv("QT_LOGGING_RULES").contains(kContextCategory)) {
        filtered = true;
        g_previousFilter = QLoggingCategory::installFilter(quietContext);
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
