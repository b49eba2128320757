#include "platform/FileStorage.h"

#include "files/DULOAtomicFile.h"
#include "files/DULOProjectFileWriter.h"
#include "files/DULOReadResult.h"
#include "files/DULORecordXML.h"
#include "files/DULOXMLParser.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <system_error>

namespace dulo {

std::optional<std::string> readFileBytes(const QString &path, std::size_t maximumSize,
                                         QString *error)
{
    // Only a file: a pipe nobody writes to would hold the window up for ever, and a device
    // such as /dev/zero would never end.
    const QFileInfo info(path);
    // A path that does not exist passes this test on purpose, so that open below fails and
    // supplies the system's reason.
    if (info.exists() && !info.isFile()) {
        if (error)
            *error = info.isDir() ? QStringLiteral("It is a folder.")
                                  : QStringLiteral("It is not a file but a pipe or a device.");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    std::string bytes;
    // One byte beyond the maximum tells a file that just fits from one that is too large: with a
    // maximum of 10, a result of 11 bytes means too large. The maximum must be below the largest
    // qint64, or the addition overflows.
    const qint64 limit = static_cast<qint64>(maximumSize) + 1;
    char buffer[64 * 1024];
    while (static_cast<qint64>(bytes.size()) < limit) {
        // Never asks for more than is left up to the limit, so the result cannot exceed it even if
        // the file grows while it is read.
        const qint64 wanted = std::min<qint64>(static_cast<qint64>(sizeof buffer),
                                               limit - static_cast<qint64>(bytes.size()));
        const qint64 got = file.read(buffer, wanted);
        // A failed read discards what was read so far; a caller never gets part of a file as if it
        // were whole.
        if (got < 0) {
            if (error)
                *error = file.errorString();
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::filesystem::path filesystemPath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    // The bytes the system knows the file by, in the user's file name encoding.
    const QByteArray name = QFile::encodeName(path);
    return std::filesystem::path(
        std::string(name.constData(), static_cast<std::size_t>(name.size())));
#endif
}

namespace {

// The leading :: in the call picks the core's global function; without it the name would find the
// function of the same name in this namespace. The error text prefers the detail and falls back to
// the general message when there is none.
bool writeWithOptions(const QString &path, std::string_view bytes, const DULOWriteOptions &options,
                      QString *error)
{
    const DULOWriteResult written = ::writeFileAtomically(filesystemPath(path), bytes, options);
    if (!written.succeeded && error) {
        *error = QString::fromStdString(written.detail.empty() ? written.message : written.detail);
    }
    return written.succeeded;
}

} // namespace

bool writeFileAtomically(const QString &path, std::string_view bytes, QString *error)
{
    return writeWithOptions(path, bytes, {}, error);
}

bool writePrivateFileAtomically(const QString &path, std::string_view bytes, QString *error)
{
    DULOWriteOptions options;
    // Applies to a new file only.
    options.newFilePermissions = 0600;
    return writeWithOptions(path, bytes, options, error);
}

bool writeOpenableFileAtomically(const QString &path, std::string_view bytes, std::string_view what,
                                 QString *error)
{
    const DULOWriteResult written =
        ::writeOpenableFileAtomically(filesystemPath(path), bytes, what);
    if (!written.succeeded && error) {
        *error = QString::fromStdString(written.detail.empty() ? written.message : written.detail);
    }
    return written.succeeded;
}

// Walks up from the wanted folder to the nearest one that exists, then makes the missing ones on
// the way back down. It stops at the first failure, and folders made before that stay.
bool makePrivateFolder(const QString &path, QString *error)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The folders that are missing, from the innermost out.
    QStringList missing;
    QString folder = absolute;
    for (;;) {
        const QFileInfo info(folder);
        if (info.exists()) {
            if (!info.isDir()) {
                if (error)
                    *error = QStringLiteral("%1 is a file, not a folder.")
                                 .arg(QDir::toNativeSeparators(folder));
                return false;
            }
            break;
        }
        // Prepending leaves the outermost folder first, the order in which they must be made. If
        // only /a exists, /a/b/c gives /a/b and then /a/b/c.
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        // A root is its own parent, so this ends the walk when not even the root exists.
        if (parent == folder)
            break;
        folder = parent;
    }
    constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner |
                                              QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                                              QFile::ExeUser;
    for (const QString &made : missing) {
        // Made 0700 at once, so that nobody can step in before its permissions are set; set
        // once more in case the umask took some of the owner's away.
        if (!QDir().mkdir(made, kOwnerOnly) && !QFileInfo(made).isDir()) {
            // Reached only when the folder is still not there; one that another process made in
            // the meantime counts as made.
            if (error) {
                // Qt does not say why; asking the system to make it once more does.
                std::error_code why;
                std::filesystem::create_directory(filesystemPath(made), why);
                *error = QStringLiteral("The folder %1 could not be made: %2.")
                             .arg(QDir::toNativeSeparators(made),
                                  why ? QString::fromStdString(why.message())
                                      : QStringLiteral("unknown error"));
            }
            return false;
        }
        QFile::setPermissions(made, kOwnerOnly);
    }
    return true;
}

namespace {

AlertRequest saveFailure(const std::string &message, const std::string &informativeText)
{
    AlertRequest request;
    request.message = message;
    request.informativeText = informativeText;
    request.style = AlertStyle::Warning;
    request.buttons = {"OK"};
    return request;
}

} // namespace

QString fileProblemText(const QString &path, const QString &reason)
{
    QString text = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reason.trimmed());
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

std::optional<AlertRequest> saveProjectFile(const QString &path, std::string_view bytes)
{
    const DULOWriteResult written = writeProjectFileAtomically(filesystemPath(path), bytes);
    if (written.succeeded)
        return std::nullopt;
    // The writer's own refusal says why in the user's words; a failure of the system is said
    // in the system's, as the command line says it.
    const std::string why =
        !written.informativeText.empty() || written.detail.empty()
            ? written.informativeText
            : fileProblemText(path, QString::fromStdString(written.detail)).toStdString();
    return saveFailure(written.message, why);
}

std::optional<AlertRequest> saveProjectFile(const QString &path, const DULOWorkbook &workbook,
                                            std::string &saved)
{
    std::size_t size = 0;
    std::optional<std::string> text =
        getXMLStringWithin(workbook, DULOXMLParser::kMaximumFileSize, &size);
    if (!text) {
        return saveFailure(DULOFileMessage::SaveError,
                           getProjectTooLargeText(size).value_or(std::string()));
    }
    saved = std::move(*text);
    return saveProjectFile(path, saved);
}

} // namespace dulo
