#include "platform/WebAddress.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

namespace dulo {

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
// Qt hands an address to xdg-open and takes its start for success, though xdg-open may then
// find no browser at all and only say so on the terminal. It is started here instead, its words
// kept off the terminal, so that its answer is heard. False when it is not there or does not
// start.
bool openWithDesktopOpener(const QUrl &address, QObject *context, std::function<void()> failedLater)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || !QCoreApplication::instance())
        return false;
    // Kept by the application, not by whoever asked: in some desktops the opener stays until
    // the browser it started is closed.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({QString::fromLatin1(address.toEncoded())});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process](int, QProcess::ExitStatus) { process->deleteLater(); });
    if (context && failedLater) {
        QObject::connect(process, &QProcess::finished, context,
                         [failed = std::move(failedLater)](int code, QProcess::ExitStatus how) {
                             // An opener stopped as the application quits has not failed.
                             if (how == QProcess::NormalExit && code != 0)
                                 failed();
                         });
    }
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}
#endif

} // namespace

bool isOpenableWebAddress(const QUrl &address)
{
    // "http:page" is valid but has no host, so the scheme test alone would accept it.
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool openWebAddress(const QUrl &address, QObject *context, std::function<void()> failedLater)
{
    if (!isOpenableWebAddress(address))
        return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (openWithDesktopOpener(address, context, std::move(failedLater)))
        return true;
#else
    Q_UNUSED(context);
    Q_UNUSED(failedLater);
#endif
    return QDesktopServices::openUrl(address);
}

} // namespace dulo
