#pragma once

#include "platform/Preferences.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DULOPreferencesWindowController;
}

// The application's preferences: the company details and terms every proposal carries. They
// are the contractor's, not the project's, so they are kept in the preferences, written when
// the dialog is confirmed and only then.
class DULOPreferencesWindowController : public QDialog
{
    Q_OBJECT

public:
    explicit DULOPreferencesWindowController(dulo::Preferences &preferences,
                                             QWidget *parent = nullptr);
    ~DULOPreferencesWindowController() override;

    // Runs the dialog window-modal over `parent`; true when the details were saved.
    static bool editPreferences(QWidget *parent, dulo::Preferences &preferences);

    // The details as the fields give them now.
    dulo::CompanyDetails companyDetails() const;

private:
    void chooseLogo();
    void save();

    std::unique_ptr<Ui::DULOPreferencesWindowController> m_ui;
    dulo::Preferences &m_preferences;
};
