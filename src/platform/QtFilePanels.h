#pragma once

#include "platform/FilePanels.h"

namespace dulo {

// The file panels as Qt's own file dialogs, which can refuse a file of the wrong type while
// the panel is still open.
class QtFilePanels : public FilePanels
{
public:
    QString openFile(QWidget *parent, const FileType &type) override;
    QString saveFile(QWidget *parent, const FileType &type, const QString &suggestedPath) override;
    QString saveFileOfTypes(QWidget *parent, const QList<FileType> &types,
                            const QString &suggestedPath) override;

private:
    // The folder the last panel ended in, so that the next one starts there.
    QString m_lastFolder;
};

} // namespace dulo
