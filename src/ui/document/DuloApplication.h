#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class DocumentController;
class QApplication;
class QSettings;

namespace dulo {
class Preferences;
class QtFilePanels;
class RecentFiles;
class RecoveryStore;
} // namespace dulo

// The desktop application as it starts: its name and icon, the user's settings, the recovery
// folder and the document controller, wired together once and handed to every window.
class DuloApplication
{
public:
    // Names the application (settings file, data folder, window titles). Call once, right
    // after the QApplication is made.
    static void describe(QApplication &application, const QString &version);
    // Gives the application its icon, which its windows and alerts show. The application does
    // this once its first window has been painted (src/app/StartupTuning.h).
    static void giveIcon();

    // Settings and recovery copies live in the user's usual folders.
    DuloApplication();
    ~DuloApplication();

    DuloApplication(const DuloApplication &) = delete;
    DuloApplication &operator=(const DuloApplication &) = delete;

    // Offers what a crash left unsaved, opens the given project files and, when no window is
    // open after that, a new project.
    void start(const QStringList &files);

    DocumentController &controller() { return *m_controller; }

    // Where the recovery copies are kept.
    static QString recoveryFolder();

private:
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<dulo::Preferences> m_preferences;
    std::unique_ptr<dulo::RecentFiles> m_recentFiles;
    std::unique_ptr<dulo::QtFilePanels> m_filePanels;
    std::unique_ptr<dulo::RecoveryStore> m_recoveryStore;
    std::unique_ptr<DocumentController> m_controller;
};
