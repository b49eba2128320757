#pragma once

class QWebEngineSettings;

namespace dulo {

// How the web engine is set up to lay out a report, the same for the page a PDF is written from
// and for the view that prints.
class ReportWebEngine
{
public:
    // Sets what the web engine reads from the environment when it first starts, so call it before
    // then. Chromium refuses to start its sandbox as root, so the sandbox is switched off then,
    // and only then; and the report is laid out at normal priority. The engine keeps its own
    // words (the dump of its set-up, "Sandboxing disabled by user.", Chromium's log) off the
    // terminal unless isDebugging().
    static void prepareEnvironment();

    // Whether DULO_DEBUG_WEBENGINE asks for what the web engine says about itself (any value
    // but empty or "0").
    static bool isDebugging();

    // The settings of a page a report is laid out in: no JavaScript or plugins, no remote content
    // for a local report, and the page background printed, as it is part of the report.
    static void applyPageSettings(QWebEngineSettings *settings);
};

} // namespace dulo
