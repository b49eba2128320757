#include "ui/dialogs/DULOPreferencesWindowController.h"

#include "ui_DULOPreferencesWindowController.h"

#include <QFileDialog>
#include <QPushButton>

DULOPreferencesWindowController::DULOPreferencesWindowController(dulo::Preferences &preferences,
                                                                 QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DULOPreferencesWindowController>()),
      m_preferences(preferences)
{
    m_ui->setupUi(this);
    const dulo::CompanyDetails details = m_preferences.companyDetails();
    m_ui->companyName->setText(details.name);
    m_ui->companyAddress->setPlainText(details.address);
    m_ui->companyPhone->setText(details.phone);
    m_ui->companyEmail->setText(details.email);
    m_ui->licenceNumber->setText(details.licenceNumber);
    m_ui->logoPath->setText(details.logoPath);
    m_ui->paymentTerms->setPlainText(details.paymentTerms);
    m_ui->validityDays->setValue(details.validityDays);
    m_ui->inclusions->setPlainText(details.inclusions);
    m_ui->exclusions->setPlainText(details.exclusions);

    connect(m_ui->chooseLogo, &QPushButton::clicked, this,
            &DULOPreferencesWindowController::chooseLogo);
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this,
            &DULOPreferencesWindowController::save);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DULOPreferencesWindowController::~DULOPreferencesWindowController() = default;

bool DULOPreferencesWindowController::editPreferences(QWidget *parent,
                                                      dulo::Preferences &preferences)
{
    DULOPreferencesWindowController dialog(preferences, parent);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}

dulo::CompanyDetails DULOPreferencesWindowController::companyDetails() const
{
    dulo::CompanyDetails details;
    details.name = m_ui->companyName->text().trimmed();
    details.address = m_ui->companyAddress->toPlainText().trimmed();
    details.phone = m_ui->companyPhone->text().trimmed();
    details.email = m_ui->companyEmail->text().trimmed();
    details.licenceNumber = m_ui->licenceNumber->text().trimmed();
    details.logoPath = m_ui->logoPath->text().trimmed();
    details.paymentTerms = m_ui->paymentTerms->toPlainText().trimmed();
    details.validityDays = m_ui->validityDays->value();
    details.inclusions = m_ui->inclusions->toPlainText().trimmed();
    details.exclusions = m_ui->exclusions->toPlainText().trimmed();
    return details;
}

void DULOPreferencesWindowController::chooseLogo()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Choose a Logo"), m_ui->logoPath->text(),
        tr("Pictures (*.png *.svg);;PNG pictures (*.png);;SVG pictures (*.svg)"));
    if (!path.isEmpty())
        m_ui->logoPath->setText(path);
}

void DULOPreferencesWindowController::save()
{
    m_preferences.setCompanyDetails(companyDetails());
    accept();
}
