#pragma once

#include "report/DULOPrintSettings.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>

class QButtonGroup;

namespace dulo {
class Preferences;
}

namespace Ui {
class DULOPrintSettingsWindowController;
}

// Asks which pages of the report to print, for every worksheet or only the one on screen, and
// shows how many pages that makes. The choices are remembered in the preferences when the
// contractor confirms them, and only then.
class DULOPrintSettingsWindowController : public QDialog
{
    Q_OBJECT

public:
    // hasFootprint: whether the project has a footprint, so that its page counts. The footprint
    // box is offered either way, since the choice is kept for the next project.
    DULOPrintSettingsWindowController(dulo::Preferences &preferences,
                                      std::int32_t numberOfWorksheets, QWidget *parent = nullptr,
                                      bool hasFootprint = false);
    ~DULOPrintSettingsWindowController() override;

    // Runs the dialog window-modal over `parent`; the chosen settings, or none when cancelled.
    static std::optional<DULOPrintSettings> askForSettings(QWidget *parent,
                                                           dulo::Preferences &preferences,
                                                           std::int32_t numberOfWorksheets,
                                                           bool hasFootprint = false);

    const DULOPrintSettings &getDuloPrintSettings() const { return m_settings; }
    std::int32_t getPageCount() const;
    bool acceptedChanges() const { return m_acceptChanges; }

    // OK: keeps the choices in the preferences and ends the dialog.
    void acceptChanges();

private:
    void updatePageCount();

    std::unique_ptr<Ui::DULOPrintSettingsWindowController> m_ui;
    dulo::Preferences &m_preferences;
    std::int32_t m_numberOfWorksheets;
    bool m_hasFootprint;
    DULOPrintSettings m_settings;
    QButtonGroup *m_worksheetChoice;
    bool m_acceptChanges = false;
};
