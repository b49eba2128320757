#pragma once

#include "platform/Preferences.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DULOPreferencesWindowController;
}

// The application's preferences: the company details and terms every proposal carries. They
// are the contractor's, not the project's, so they are kept in the preferences, written when
// the dialog is confirmed and only then. The logo is shown as it is chosen; one that is no
// picture is refused here rather than left off the proposal later.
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

    // Takes the file as the logo, as choosing it in the file panel does, and shows it; a file
    // that is no PNG or SVG picture (or cannot be read) is refused there, with its name and
    // why, and the logo stays as it was. False when refused.
    bool takeLogo(const QString &path);

private:
    void chooseLogo();
    // Shows the logo the field names, or why it cannot be used; false for one that cannot.
    bool showLogo();
    void save();

    std::unique_ptr<Ui::DULOPreferencesWindowController> m_ui;
    dulo::Preferences &m_preferences;
};
