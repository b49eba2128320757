#include "ui/dialogs/DULOPrintSettingsWindowController.h"

#include "ui_DULOPrintSettingsWindowController.h"

#include "platform/Preferences.h"
#include "platform/WindowFit.h"
#include "ui/pages/NumericField.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

struct CheckboxField
{
    // Must equal the widget's object name in the form; the lookup is by string, so the compiler
    // cannot check it.
    const char *checkbox;
    bool DULOPrintSettings::*field;
};

const std::array<CheckboxField, 11> kCheckboxes = {{
    {"printConcreteCheckbox", &DULOPrintSettings::printConcrete},
    {"printManHourCheckbox", &DULOPrintSettings::printManHour},
    {"printOpeningsCheckbox", &DULOPrintSettings::printOpenings},
    {"printRebarCheckbox", &DULOPrintSettings::printRebar},
    {"printSummaryCheckbox", &DULOPrintSettings::printSummary},
    {"printTiltCheckbox", &DULOPrintSettings::printTilt},
    {"printWallCheckbox", &DULOPrintSettings::printWall},
    {"printJobSummaryCheckbox", &DULOPrintSettings::printJobSummary},
    {"printFootprintCheckbox", &DULOPrintSettings::printFootprint},
    {"printFootprintPlanCheckbox", &DULOPrintSettings::printFootprintPlan},
    {"printProjectNotesCheckbox", &DULOPrintSettings::printProjectNotes},
}};

// The tags of the two worksheet choices.
constexpr int kAllWorksheets = 1;
constexpr int kCurrentWorksheet = 2;

} // namespace

DULOPrintSettingsWindowController::DULOPrintSettingsWindowController(
    dulo::Preferences &preferences, std::int32_t numberOfWorksheets, QWidget *parent,
    bool hasFootprint)
    : QDialog(parent), m_ui(std::make_unique<Ui::DULOPrintSettingsWindowController>()),
      m_preferences(preferences), m_numberOfWorksheets(numberOfWorksheets),
      m_hasFootprint(hasFootprint), m_worksheetChoice(new QButtonGroup(this))
{
    m_ui->setupUi(this);
    m_worksheetChoice->setObjectName(QStringLiteral("printAllWorksheetsSelection"));
    m_worksheetChoice->addButton(m_ui->printAllWorksheetsButton, kAllWorksheets);
    m_worksheetChoice->addButton(m_ui->printCurrentWorksheetButton, kCurrentWorksheet);

    // A key never stored reads false: on first use nothing is chosen.
    for (const std::string_view key : DULOPrintSettings::getKeys())
        m_settings.setValueForKey(key, m_preferences.boolValue(QString::fromUtf8(
                                           key.data(), static_cast<qsizetype>(key.size()))));

    m_worksheetChoice->button(m_settings.printAllWorksheets ? kAllWorksheets : kCurrentWorksheet)
        ->setChecked(true);
    connect(m_worksheetChoice, &QButtonGroup::idClicked, this, [this](int tag) {
        if (tag == kAllWorksheets)
            m_settings.printAllWorksheets = true;
        else if (tag == kCurrentWorksheet)
            m_settings.printAllWorksheets = false;
        updatePageCount();
    });
    for (const CheckboxField &entry : kCheckboxes) {
        auto *box = findChild<QCheckBox *>(QLatin1String(entry.checkbox));
        Q_ASSERT(box);
        box->setChecked(m_settings.*entry.field);
        const auto field = entry.field;
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            m_settings.*field = on;
            updatePageCount();
        });
    }
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this,
            &DULOPrintSettingsWindowController::acceptChanges);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    updatePageCount();
    // The title shows whole, and the dialog fits a small screen at a large scale.
    dulo::fitDialog(this);
}

DULOPrintSettingsWindowController::~DULOPrintSettingsWindowController() = default;

std::optional<DULOPrintSettings>
DULOPrintSettingsWindowController::askForSettings(QWidget *parent, dulo::Preferences &preferences,
                                                  std::int32_t numberOfWorksheets,
                                                  bool hasFootprint)
{
    DULOPrintSettingsWindowController dialog(preferences, numberOfWorksheets, parent, hasFootprint);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || !dialog.acceptedChanges())
        return std::nullopt;
    return dialog.getDuloPrintSettings();
}

std::int32_t DULOPrintSettingsWindowController::getPageCount() const
{
    return m_settings.getPageCountWithNumberOfWorksheets(m_numberOfWorksheets, m_hasFootprint);
}

void DULOPrintSettingsWindowController::updatePageCount()
{
    m_ui->pageCount->setText(tr("Page Count: %1").arg(NumericField::formatCount(getPageCount())));
}

void DULOPrintSettingsWindowController::acceptChanges()
{
    m_acceptChanges = true;
    // Goes through the same key list the constructor reads, so each choice stored here is found at
    // the next opening.
    for (const std::string_view key : DULOPrintSettings::getKeys())
        m_preferences.setBoolValue(
            QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
            m_settings.getValueForKey(key));
    accept();
}
