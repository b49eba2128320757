#include "platform/FileStorage.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace dulo {

std::optional<std::string> readFileBytes(const QString &path, std::size_t maximumSize,
                                         QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    std::string bytes;
    const qint64 limit = static_cast<qint64>(maximumSize) + 1;
    char buffer[64 * 1024];
    while (static_cast<qint64>(bytes.size()) < limit) {
        const qint64 wanted = std::min<qint64>(static_cast<qint64>(sizeof buffer),
                                               limit - static_cast<qint64>(bytes.size()));
        const qint64 got = file.read(buffer, wanted);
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

bool writeFileAtomically(const QString &path, std::string_view bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const qint64 size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace dulo
