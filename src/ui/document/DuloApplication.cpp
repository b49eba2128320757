#include "ui/document/DuloApplication.h"

#include "platform/OpenFileLock.h"
#include "platform/Preferences.h"
#include "platform/QtAlerts.h"
#include "platform/QtFilePanels.h"
#include "platform/RecentFiles.h"
#include "platform/RecoveryStore.h"
#include "ui/document/DULODocument.h"
#include "ui/document/DocumentController.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>

void DuloApplication::describe(QApplication &application, const QString &version)
{
    Q_UNUSED(application);
    // The application's own pictures are linked in from a static library.
    Q_INIT_RESOURCE(app);
    QApplication::setOrganizationName(QStringLiteral("Dulo"));
    QApplication::setOrganizationDomain(QStringLiteral("duloestimator.example"));
    QApplication::setApplicationName(QStringLiteral("Dulo Estimator"));
    QApplication::setApplicationDisplayName(QStringLiteral("Dulo Estimator"));
    QApplication::setApplicationVersion(version);
    // Matches the installed dulo-estimator.desktop, so the desktop shows the right icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("dulo-estimator"));
}

void DuloApplication::giveIcon()
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/dulo-estimator.svg")));
}

QString DuloApplication::recoveryFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recovery"));
}

DuloApplication::DuloApplication()
    : m_settings(std::make_unique<QSettings>()),
      m_preferences(std::make_unique<dulo::Preferences>(*m_settings)),
      m_recentFiles(std::make_unique<dulo::RecentFiles>(*m_settings)),
      m_filePanels(std::make_unique<dulo::QtFilePanels>()),
      m_recoveryStore(std::make_unique<dulo::RecoveryStore>(recoveryFolder()))
{
    DocumentServices services{*m_preferences, *m_recentFiles, *m_filePanels, *m_recoveryStore,
                              [](QWidget *window) -> std::unique_ptr<dulo::TextAlerts> {
                                  return std::make_unique<dulo::QtAlerts>(window);
                              }};
    m_controller = std::make_unique<DocumentController>(std::move(services));
    // The locks of open files last only as long as the session; the recovery folder, private
    // as well, when the system keeps no runtime folder for the user.
    m_controller->setFileLockFolder(dulo::OpenFileLock::defaultFolder(recoveryFolder()));
}

DuloApplication::~DuloApplication() = default;

void DuloApplication::start(const QStringList &files)
{
    m_controller->offerRecovery();
    for (const QString &file : files)
        m_controller->openFile(file);
    if (m_controller->documents().isEmpty())
        m_controller->newDocument();
}
