// dulo-pdf INPUT.html OUTPUT.pdf
//
// Writes the PDF of a report page by page on US Letter. The dulo command line starts this
// program only for a PDF report, so that its other commands never load the web engine.
// Exit status 0 when the PDF is written; 1 with one line on stderr otherwise, in which case
// OUTPUT.pdf is left as it was.

#include "platform/webengine/ReportPdfWriter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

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

int fail(const QString &message)
{
    const QByteArray line =
        QStringLiteral("dulo-pdf: %1\n").arg(message.simplified()).toLocal8Bit();
    std::fputs(line.constData(), stderr);
    return 1;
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
    if (argc != 3) {
        std::fputs("usage: dulo-pdf INPUT.html OUTPUT.pdf\n", stderr);
        return 1;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    const QFileInfo inputInfo(input);
    if (!inputInfo.isFile() || !inputInfo.isReadable())
        return fail(QStringLiteral("cannot read %1").arg(input));
    const QFileInfo outputInfo(output);
    if (outputInfo.isDir())
        return fail(QStringLiteral("cannot write %1: it is a folder").arg(output));

    // Nothing is ever shown: no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    dulo::ReportPdfWriter::prepareApplication();
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);

    dulo::ReportPdfWriter writer;
    // The report's own folder is the base of its relative references (the page background).
    const QString error = writer.writePdfAndWait(QUrl::fromLocalFile(inputInfo.absoluteFilePath()),
                                                 outputInfo.absoluteFilePath());
    if (!error.isEmpty())
        return fail(error);
    return 0;
}
