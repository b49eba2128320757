#pragma once

#include "model/DULOAlerts.h"

#include <QString>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class DULOWorkbook;

namespace dulo {

// Reads a whole file. At most `maximumSize + 1` bytes are read, so that a reader with that limit
// can refuse a file that is too large without the whole of it being held in memory. None when
// the file cannot be opened or read, or is not a file (a folder, a pipe, a device); `error`
// then says why.
std::optional<std::string> readFileBytes(const QString &path, std::size_t maximumSize,
                                         QString *error = nullptr);

// The path the core's file calls take for a path the user chose in a panel.
std::filesystem::path filesystemPath(const QString &path);

// Writes the bytes as the command line does (writeFileAtomically in files/DULOAtomicFile.h): a
// temporary file beside `path` is renamed over it only once every byte is on disk, so that a
// full disk or a failed write leaves the old file as it was; a replaced file keeps its
// permissions, and a symbolic link keeps pointing at the file it names. Returns whether the
// file now holds the bytes; `error` says why not, in the system's words.
bool writeFileAtomically(const QString &path, std::string_view bytes, QString *error = nullptr);
// The same for a file only its owner may read: made 0600 when it is new (a file replaced keeps
// its permissions, so one made so stays so).
bool writePrivateFileAtomically(const QString &path, std::string_view bytes,
                                QString *error = nullptr);
// The same for a file Dulo Estimator opens again (a price list, a job summary template), unless
// it is larger than the readers open: then nothing is written, the old file stays as it was,
// and `error` is the refusal with the size ("The price list is too large to save (85 MB); ...");
// `what` names the file in it.
bool writeOpenableFileAtomically(const QString &path, std::string_view bytes, std::string_view what,
                                 QString *error = nullptr);

// Makes the folder, and every folder on the way that is missing, readable by its owner only
// (0700), whatever the umask would give; a folder that exists keeps its permissions. True when
// the folder is there; `error` says why not, naming the folder that could not be made.
bool makePrivateFolder(const QString &path, QString *error = nullptr);

// What a file alert says below its message: the file's name and the reason, a sentence ending
// in a full stop ("prices.dp: cannot open /home/x/prices.dp: Permission denied.").
QString fileProblemText(const QString &path, const QString &reason);

// Saves the bytes of a project with writeFileAtomically, unless the project is too large for
// Dulo Estimator to open again. None when the file holds the bytes; otherwise the alert to show
// with the file as it was: "The file could not be saved.", with the reason as its informative
// text: the size when the project was too large, else the file's name and what the system said
// (fileProblemText).
std::optional<AlertRequest> saveProjectFile(const QString &path, std::string_view bytes);
// The same for the workbook's project file, made here: a project too large to open again is
// refused with its size before its whole text is held (past the limit it is only counted).
// `saved` receives the bytes written.
std::optional<AlertRequest> saveProjectFile(const QString &path, const DULOWorkbook &workbook,
                                            std::string &saved);

} // namespace dulo
