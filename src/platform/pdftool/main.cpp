// dulo-pdf INPUT.html [INPUT.html...] OUTPUT.pdf
//
// Writes the PDF of a report page by page on US Letter. A long report comes as several HTML
// files, each a chunk of its pages: they are laid out one at a time and their pages joined in
// order into the one PDF. The dulo command line starts this program only for a PDF report, so
// that its other commands never load the web engine. Exit status 0 when the PDF is written; 1
// with one line on stderr otherwise, in which case OUTPUT.pdf is left as it was.
// A document that asks for margins and page numbers in its head gets them
// (ChunkedReportPdf::Layout). DULO_PDF_CHUNKS_AT_ONCE sets how many chunks are laid out side
// by side (two without it): more is quicker on a machine with cores to spare and takes some
// 400 MB more memory each.
// DULO_DEBUG_WEBENGINE=1 lets the web engine say all it says on stderr.

#include "platform/webengine/ChunkedReportPdf.h"
#include "platform/webengine/ReportPdfWriter.h"
#include "platform/webengine/ReportWebEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// In a sanitizer build only the helper's own code is ours to check: the web engine linked
// into it frees some objects through a base of another size and keeps memory until the
// process ends. These hooks keep that out of the reports wherever the helper is started.
extern "C" __attribute__((used)) const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
extern "C" __attribute__((used)) const char *__lsan_default_options()
{
    return "print_suppressions=0";
}
extern "C" __attribute__((used)) const char *__lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}
#endif

namespace {

// Where our own one line goes: standard error as it was when we started.
int g_errorOutput = STDERR_FILENO;

int fail(const QString &message)
{
    const QByteArray line =
        QStringLiteral("dulo-pdf: %1\n").arg(message.simplified()).toLocal8Bit();
    qsizetype written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(g_errorOutput, line.constData() + written,
                                  static_cast<size_t>(line.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    return 1;
}

// The web engine's own processes write their complaints (no session bus, memory running low)
// straight to standard error, past any message handler. They inherit it from us, so it now
// leads nowhere, and our one line goes to a copy of it kept for that.
void silenceStandardError()
{
    const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || nowhere < 0) {
        if (saved >= 0)
            ::close(saved);
        if (nowhere >= 0)
            ::close(nowhere);
        return;
    }
    g_errorOutput = saved;
    ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
}

// The web engine talks a lot on stderr; the contract is one line, and only on failure. A fatal
// message (no display to be had, say) is that line, and the status is still 1.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        fail(message);
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: dulo-pdf INPUT.html [INPUT.html...] OUTPUT.pdf\n", stderr);
        return 1;
    }
    QList<QUrl> chunks;
    QList<int> sheets;
    // The chunks of one document share its head: the first says how the document is laid out.
    dulo::ChunkedReportPdf::Layout layout;
    for (int i = 1; i + 1 < argc; ++i) {
        const QString input = QString::fromLocal8Bit(argv[i]);
        const QFileInfo inputInfo(input);
        QFile file(input);
        if (!inputInfo.isFile() || !file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(input));
        // The report's own folder is the base of its relative references (the page background).
        chunks.append(QUrl::fromLocalFile(inputInfo.absoluteFilePath()));
        // A report's chunk fills a sheet per page block; other HTML as many as it takes.
        const QByteArray html = file.readAll();
        const int blocks = dulo::ChunkedReportPdf::countPageBlocks(html);
        sheets.append(blocks > 0 ? blocks : -1);
        if (i == 1)
            layout = dulo::ChunkedReportPdf::getLayoutWithHTML(html);
    }
    const QString output = QString::fromLocal8Bit(argv[argc - 1]);
    const QFileInfo outputInfo(output);
    if (outputInfo.isDir())
        return fail(QStringLiteral("cannot write %1: it is a folder").arg(output));

    // Nothing is ever shown: no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whoever looks into the web engine hears all it says.
    if (!dulo::ReportWebEngine::isDebugging()) {
        silenceStandardError();
        qInstallMessageHandler(quietMessages);
    }
    dulo::ReportPdfWriter::prepareApplication();
    QGuiApplication app(argc, argv);

    bool chosen = false;
    const int atOnce = qEnvironmentVariableIntValue("DULO_PDF_CHUNKS_AT_ONCE", &chosen);
    const QString error = dulo::ChunkedReportPdf::writePdfAndWait(
        chunks, outputInfo.absoluteFilePath(), chunks.size() > 1 ? sheets : QList<int>(),
        chosen && atOnce > 0 ? atOnce : dulo::ChunkedReportPdf::kChunksAtOnce, layout);
    if (!error.isEmpty())
        return fail(error);
    return 0;
}
