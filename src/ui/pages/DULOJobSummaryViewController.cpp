/*
 * Shows the workbook's cost lines with their totals and quote, and turns each action on them into
 * an undo step. loadValues is the hub: it regenerates the lines, refills the table and then the
 * totals, and the actions that alter lines or switches finish by calling it. The quote's
 * percentages and tax box take a shorter way, straight to updateTotals, so that a field is not
 * rewritten while it is being typed in. Line steps get their history, place and workbook from
 * where(). Without a workbook the actions return at once and the sheet loads empty.
 */
#include "ui/pages/DULOJobSummaryViewController.h"
#include "ui/pages/PageLayout.h"

#include "ui_DULOJobSummaryViewController.h"

#include "files/DULOCustomItemTemplateReader.h"
#include "files/DULORecordXML.h"
#include "files/DULOXMLParser.h"
#include "model/DULOAlerts.h"
#include "model/DULOQuoteCalculator.h"
#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/FileStorage.h"
#include "platform/QtFilePanels.h"
#include "ui/dialogs/DULOCustomItemFormWindowController.h"
#include "ui/dialogs/DULOTabToggleWindowController.h"
#include "ui/pages/CustomItemSteps.h"
#include "ui/pages/JobSummaryTableModel.h"
#include "ui/pages/NumericField.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QShortcut>

#include <array>
#include <cmath>
#include <cstring>

using namespace CustomItemSteps;

namespace {

// The estimate kind behind each generator's lines, and the switch that shows them.
struct KindSwitch
{
    const char *calculatorType;
    // A pointer to member names the switch without a workbook, so one constant table serves every
    // project.
    bool DULOWorkbook::*member;
};

constexpr std::array<KindSwitch, 5> kKindSwitches = {{
    {DULOCalculatorType::Wall, &DULOWorkbook::summarizeWall},
    {DULOCalculatorType::Rebar, &DULOWorkbook::summarizeRebar},
    {DULOCalculatorType::Concrete, &DULOWorkbook::summarizeConcrete},
    {DULOCalculatorType::Tilt, &DULOWorkbook::summarizeTilt},
    {DULOCalculatorType::ManHours, &DULOWorkbook::summarizeManHours},
}};

// Returns null for a kind without a switch, and deleteCustomItem relies on that to pick out lines
// that can only be hidden.
bool DULOWorkbook::*switchOf(const std::string &calculatorType)
{
    for (const KindSwitch &kind : kKindSwitches) {
        // The left side is a std::string, so this compares the text and not the addresses.
        if (calculatorType == kind.calculatorType)
            return kind.member;
    }
    return nullptr;
}

// Compares the five values listed and ignores calculatorType and tiedToWorkbook, so a difference
// in those alone makes no edit step. Quantity and cost have to match exactly.
bool sameValues(const DULOCustomItem &a, const DULOCustomItem &b)
{
    return a.name == b.name && a.quantity == b.quantity && a.unit == b.unit && a.cost == b.cost &&
           a.visible == b.visible;
}

// The user's locale; a system without one (the C locale) writes as in the United States.
QLocale userLocale()
{
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : locale;
}

// Square feet as the user's locale writes numbers: grouped, at most three decimals.
QString localSquareFeet(double value)
{
    const QLocale locale = userLocale();
    // Always written with three decimals first and then trimmed. In US English 1234.5 becomes
    // "1,234.500" and ends as "1,234.5", while 1200 becomes "1,200.000" and ends as "1,200".
    QString text = locale.toString(value, 'f', 3);
    const QString point = locale.decimalPoint();
    const qsizetype at = text.lastIndexOf(point);
    if (at >= 0) {
        qsizetype end = text.size();
        // Stops right after the decimal point, so the zeros of the whole part are never reached.
        // The point's own length is used because a locale gives it as a string.
        while (end > at + point.size() && text[end - 1] == u'0')
            --end;
        // No decimal is left, so the point goes too.
        if (end == at + point.size())
            end = at;
        text.truncate(end);
    }
    return text;
}

QString withFullStop(QString text)
{
    // An empty text stays empty instead of turning into a lone full stop.
    if (!text.isEmpty() && !text.endsWith(u'.'))
        text += u'.';
    return text;
}

} // namespace

DULOJobSummaryViewController::DULOJobSummaryViewController(QWidget *parent)
    : WorksheetPage(parent), m_ui(std::make_unique<Ui::DULOJobSummaryViewController>()),
      m_lines(new JobSummaryTableModel(this))
{
    m_ui->setupUi(this);
    QTableView *table = m_ui->summaryTable;
    // Has to come before the connection to selectionModel() below: setModel gives the table a new
    // selection model, and a connection made to an earlier one would not follow.
    table->setModel(m_lines);
    PageLayout::setUpFigureTable(table, QStringLiteral("$000000.00"));

    connect(m_ui->addCustomItem, &QPushButton::clicked, this,
            &DULOJobSummaryViewController::createCustomItem);
    connect(m_ui->editItem, &QPushButton::clicked, this,
            &DULOJobSummaryViewController::editCustomItem);
    connect(m_ui->deleteItem, &QPushButton::clicked, this,
            &DULOJobSummaryViewController::deleteCustomItem);
    connect(m_ui->adjustTabs, &QPushButton::clicked, this,
            &DULOJobSummaryViewController::adjustTabs);
    connect(m_ui->saveTemplate, &QPushButton::clicked, this,
            &DULOJobSummaryViewController::saveTemplate);
    connect(m_ui->loadTemplate, &QPushButton::clicked, this,
            &DULOJobSummaryViewController::loadTemplate);
    // A line opens in the form the way the platform opens an item (a double-click, Return);
    // the Delete key in the table deletes it.
    connect(table, &QTableView::activated, this, &DULOJobSummaryViewController::editCustomItem);
    for (const QKeySequence &key :
         {QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)}) {
        auto *shortcut = new QShortcut(key, table);
        // The keys work only while the table itself has the focus, so Backspace in a percentage
        // field still erases a character and does not delete a line.
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this,
                &DULOJobSummaryViewController::deleteCustomItem);
    }
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DULOJobSummaryViewController::updateButtons);
    // A model reset clears the selection without a selectionChanged signal, so without this
    // connection the buttons would stay enabled after a reload.
    connect(m_lines, &QAbstractItemModel::modelReset, this,
            &DULOJobSummaryViewController::updateButtons);
    connectInfoButtons();
    connectQuoteTerms();
    updateButtons();
    fitTableToRows();
}

void DULOJobSummaryViewController::connectQuoteTerms()
{
    struct PercentField
    {
        QLineEdit *field;
        double DULOWorkbook::*member;
        // QT_TR_NOOP only marks the text for translation; tr() looks it up in the loop below.
        const char *name;
    };
    const PercentField fields[] = {
        {m_ui->markupPercent, &DULOWorkbook::markupPercent, QT_TR_NOOP("Markup")},
        {m_ui->salesTaxPercent, &DULOWorkbook::salesTaxPercent, QT_TR_NOOP("Sales Tax")},
    };
    for (const PercentField &entry : fields) {
        // The lambdas outlive this method and its local array, so they capture copies of the field
        // and member pointers, not a reference to the entry.
        QLineEdit *field = entry.field;
        const auto member = entry.member;
        const QString name = tr(entry.name);
        // Keystroke by keystroke, as every number field; the visit to the field is one step.
        connect(field, &QLineEdit::textEdited, this, [this, field, member, name] {
            if (!m_workbook)
                return;
            // When the text gives no number nothing is stored, and the workbook and the totals
            // keep the last value taken.
            if (const std::optional<double> value = NumericField::takeKeystroke(field)) {
                changeWorkbookField((*m_workbook).*member, *value, name, Merge::WhileEditing);
                updateTotals();
            }
        });
        connect(field, &QLineEdit::editingFinished, this, [this, field, member] {
            // On leaving the field the stored value is written back, which tidies its format and
            // replaces any text that was not taken. endEditing then closes the step, so a later
            // visit starts a new one.
            if (m_workbook)
                field->setText(NumericField::formatDecimal((*m_workbook).*member));
            endEditing();
        });
    }
    // clicked is sent for the user's action but not for setChecked, so filling the box in
    // loadValues makes no step.
    connect(m_ui->taxMaterialsOnly, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_workbook)
            return;
        endEditing();
        changeWorkbookField(m_workbook->taxMaterialsOnly, on, tr("Tax Materials Only"),
                            Merge::Never);
        updateTotals();
    });
}

// Defined where the Ui class and FilePanels are complete types, which the two unique_ptrs need in
// order to delete them; the header only forward-declares both.
DULOJobSummaryViewController::~DULOJobSummaryViewController() = default;

// --- Loading -------------------------------------------------------------------------------

void DULOJobSummaryViewController::loadValues()
{
    // The estimates may have changed on the other pages; the lines follow them here. The
    // contractor changed nothing by looking, so this is no step and no change of the project.
    if (m_workbook)
        m_workbook->generateCustomItems();
    // Has to follow the generation, or the table would show the lines from before the latest
    // estimates. The model is handed a null workbook too.
    m_lines->reload(m_workbook);
    m_ui->markupPercent->setText(
        NumericField::formatDecimal(m_workbook ? m_workbook->markupPercent : 0.0));
    m_ui->salesTaxPercent->setText(
        NumericField::formatDecimal(m_workbook ? m_workbook->salesTaxPercent : 0.0));
    m_ui->taxMaterialsOnly->setChecked(m_workbook && m_workbook->taxMaterialsOnly);
    updateTotals();
    // Comes last because the table's size is taken from the rows and column contents just loaded.
    fitTableToRows();
}

void DULOJobSummaryViewController::updateTotals()
{
    double total = 0.0;
    if (m_workbook) {
        // Hidden lines stay in the list but do not count: visible lines of 100 and 50 with a
        // hidden one of 30 make a total of 150.
        for (const auto &item : m_workbook->customItems) {
            if (item->visible)
                total += item->getTotal();
        }
    }
    // The same locale object writes the total and all quote amounts, so they share one format; in
    // US English 1234.5 reads "$1,234.50".
    const QLocale locale = userLocale();
    // The prices are dollars wherever the contractor works; the locale only writes them.
    m_ui->totalCost->setText(locale.toCurrencyString(total, QStringLiteral("$"), 2));
    m_ui->grossSqFt->setText(
        localSquareFeet(m_workbook ? m_workbook->getTotalGrossSquareFeet() : 0.0));
    m_ui->netSqFt->setText(localSquareFeet(m_workbook ? m_workbook->getTotalNetSquareFeet() : 0.0));

    // What the customer is quoted, in the same money format.
    DULOQuote quote;
    // Without a workbook the quote keeps its default values.
    if (m_workbook)
        quote = DULOQuoteCalculator::getQuoteWithWorkbook(*m_workbook);
    const auto money = [&locale](double amount) {
        return locale.toCurrencyString(amount, QStringLiteral("$"), 2);
    };
    m_ui->quoteCost->setText(money(quote.cost));
    m_ui->quoteMarkup->setText(money(quote.markup));
    m_ui->quoteSubtotal->setText(money(quote.subtotal));
    m_ui->quoteTax->setText(money(quote.tax));
    m_ui->quotePrice->setText(money(quote.price));
}

// Gives the first selected table row, or -1. A row without a line in the model also counts as no
// selection, so callers may dereference line(row) once this returns 0 or more.
int DULOJobSummaryViewController::selectedRow() const
{
    const QModelIndexList rows = m_ui->summaryTable->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    const int row = rows.front().row();
    return m_lines->line(row) ? row : -1;
}

// Sets only the look of the buttons. Activating a row and the delete keys reach the actions
// without them, which is why those actions check selectedRow() again.
void DULOJobSummaryViewController::updateButtons()
{
    const bool selected = selectedRow() >= 0;
    m_ui->editItem->setEnabled(selected);
    m_ui->deleteItem->setEnabled(selected);
}

void DULOJobSummaryViewController::fitTableToRows()
{
    // Every line is shown at once; the page scrolls, not the table.
    QTableView *table = m_ui->summaryTable;
    // The widths have to be settled first, since the header length read below is their sum.
    table->resizeColumnsToContents();
    // The frame runs along both sides, so a frame one pixel wide adds two pixels in each
    // direction.
    const int frame = 2 * table->frameWidth();
    table->setFixedHeight(table->horizontalHeader()->height() + table->verticalHeader()->length() +
                          frame);
    table->setFixedWidth(table->horizontalHeader()->length() + frame);
}

// --- Lines ---------------------------------------------------------------------------------

Where DULOJobSummaryViewController::where() const
{
    // When the handle matches the page's workbook, the step shares ownership and the workbook
    // stays alive for as long as the step does.
    std::shared_ptr<DULOWorkbook> workbook = workbookHandle();
    // A page handed a workbook without its handle carries its steps out at once and forgets
    // them, so a pointer that owns nothing is all the step needs then.
    if (workbook.get() != m_workbook)
        workbook = std::shared_ptr<DULOWorkbook>(std::shared_ptr<DULOWorkbook>(), m_workbook);
    return {editHistory(), editPlace(), std::move(workbook)};
}

void DULOJobSummaryViewController::createCustomItem()
{
    if (!m_workbook)
        return;
    // Passing null opens the form without an existing line to start from. An empty result means
    // there is no line to add.
    const std::optional<DULOCustomItem> line =
        DULOCustomItemFormWindowController::editCustomItem(this, nullptr);
    if (line) {
        // The position is the size of the full list, hidden lines included, so the new line goes
        // to its end.
        pushStep(new LineListStep(where(), *line, m_workbook->customItems.size(),
                                  LineListStep::Kind::Insert, tr("Add Item")));
    }
    loadValues();
}

void DULOJobSummaryViewController::editCustomItem()
{
    const int row = selectedRow();
    if (!m_workbook || row < 0)
        return;
    // The line is const here: its values change through a step, never directly, so that the change
    // can be undone.
    const std::shared_ptr<const DULOCustomItem> line = m_lines->line(row);
    // Both conditions count: a line of the wall kind that is not tied to the workbook can be
    // edited like any other.
    if (line->tiedToWorkbook && line->calculatorType == DULOCalculatorType::Wall) {
        // The package is priced from the price list, part by part.
        dulo::AlertRequest request;
        request.message = kPackagePricingMessage;
        request.style = dulo::AlertStyle::Informational;
        request.buttons = {"Ok"};
        runAlert(request);
        return;
    }
    // A copy of its own, because the form and the step both need the old values as they were when
    // the form opened.
    const DULOCustomItem before = *line;
    const std::optional<DULOCustomItem> after =
        DULOCustomItemFormWindowController::editCustomItem(this, &before);
    // Closing the form without changing a value adds nothing to the undo history.
    if (after && !sameValues(before, *after)) {
        pushStep(
            new LineEditStep(where(), before, *after, m_lines->position(row), tr("Edit Item")));
    }
    loadValues();
}

// Deleting takes one of three forms: the contractor's own line is removed from the list, a
// generated line has its whole kind switched off, and a tied line without a switch is hidden. Each
// is a single step.
void DULOJobSummaryViewController::deleteCustomItem()
{
    const int row = selectedRow();
    if (!m_workbook || row < 0)
        return;
    // Copied before the question is asked, so the step works from the same values the user was
    // asked about.
    const DULOCustomItem line = *m_lines->line(row);
    dulo::AlertRequest request;
    request.message =
        line.tiedToWorkbook
            ? "Deleting this item will set all " + line.calculatorType + " items to hide. Continue?"
            : std::string("Are you sure you want to delete this item?");
    request.style = dulo::AlertStyle::Warning;
    request.buttons = {"Yes", "No"};
    // The result is the index of the button, so 0 is "Yes"; any other answer leaves the line
    // alone.
    if (runAlert(request) != 0)
        return;

    if (!line.tiedToWorkbook) {
        // The step wants a place in customItems, not a table row. As the table leaves out hidden
        // lines, row 1 can be item 2 when one hidden item comes first.
        pushStep(new LineListStep(where(), line, m_lines->position(row), LineListStep::Kind::Remove,
                                  tr("Delete Item")));
    } else if (bool DULOWorkbook::*member = switchOf(line.calculatorType)) {
        // Generated lines come back on every pass; their kind is switched off instead, which
        // hides all of its lines until it is switched on again.
        changeWorkbookField(m_workbook->*member, false, tr("Delete Item"), Merge::Never);
    } else {
        // No generator makes this line again (it came from a template): it is only hidden.
        DULOCustomItem hidden = line;
        // Only the visibility differs between the two sides of the step, so undoing it brings the
        // line back with its quantity and cost.
        hidden.visible = false;
        pushStep(
            new LineEditStep(where(), line, hidden, m_lines->position(row), tr("Delete Item")));
    }
    loadValues();
}

void DULOJobSummaryViewController::adjustTabs()
{
    if (!m_workbook)
        return;
    // The dialog works on a copy of the switches; the workbook changes only through the step
    // below.
    DULOTabToggleWindowController::Kinds before;
    before.summarizeWall = m_workbook->summarizeWall;
    before.summarizeRebar = m_workbook->summarizeRebar;
    before.summarizeConcrete = m_workbook->summarizeConcrete;
    before.summarizeTilt = m_workbook->summarizeTilt;
    before.summarizeManHours = m_workbook->summarizeManHours;
    const DULOTabToggleWindowController::Kinds after =
        DULOTabToggleWindowController::chooseKinds(this, before);

    const std::array<WorkbookFlagsStep::Flag, 5> flags = {{
        {&DULOWorkbook::summarizeWall, before.summarizeWall, after.summarizeWall},
        {&DULOWorkbook::summarizeRebar, before.summarizeRebar, after.summarizeRebar},
        {&DULOWorkbook::summarizeConcrete, before.summarizeConcrete, after.summarizeConcrete},
        {&DULOWorkbook::summarizeTilt, before.summarizeTilt, after.summarizeTilt},
        {&DULOWorkbook::summarizeManHours, before.summarizeManHours, after.summarizeManHours},
    }};
    // Keeps just the switches that moved. If only the wall goes from on to off, the step holds
    // that one flag, and undoing it leaves the other four alone.
    std::vector<WorkbookFlagsStep::Flag> changed;
    for (const WorkbookFlagsStep::Flag &flag : flags) {
        if (flag.before != flag.after)
            changed.push_back(flag);
    }
    // With nothing changed there is no step, but the reload still runs and picks up the current
    // estimates.
    if (!changed.empty())
        pushStep(new WorkbookFlagsStep(where(), std::move(changed), tr("Adjust Tabs")));
    loadValues();
}

// --- Template files ------------------------------------------------------------------------

void DULOJobSummaryViewController::saveTemplate()
{
    if (!m_workbook)
        return;
    const dulo::FileType type = dulo::FileType::customItemTemplate();
    // Trimmed so that a name made only of spaces counts as empty and the default name is
    // suggested.
    const QString project = QString::fromStdString(m_workbook->projectName).trimmed();
    const QString suggested =
        type.withExtension(project.isEmpty() ? tr("Job Summary Lines") : project);
    const QString path = filePanels().saveFile(this, type, suggested);
    if (path.isEmpty())
        return;
    // The whole text is built before the file is touched. Saving only reads the workbook, so it
    // makes no step and needs no reload.
    const std::string text = getCustomItemTemplateXMLString(*m_workbook);
    QString error;
    if (!dulo::writeFileAtomically(path, text, &error)) {
        // The old file, if there was one, is as it was.
        showFileAlert(DULOFileMessage::SaveError,
                      withFullStop(QFileInfo(path).fileName() + QStringLiteral(": ") + error));
    }
}

void DULOJobSummaryViewController::loadTemplate()
{
    if (!m_workbook)
        return;
    const QString path = filePanels().openFile(this, dulo::FileType::customItemTemplate());
    // An empty path means no file was chosen; the lines are then just reloaded.
    if (!path.isEmpty())
        readTemplate(path);
    loadValues();
}

void DULOJobSummaryViewController::readTemplate(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QString error;
    // The size limit is applied by the read itself, so a file over it ends up in the error branch
    // and never reaches the parser.
    const std::optional<std::string> bytes =
        dulo::readFileBytes(path, DULOXMLParser::kMaximumFileSize, &error);
    if (!bytes) {
        showFileAlert(DULOFileMessage::OpenError,
                      withFullStop(name + QStringLiteral(": ") + error));
        return;
    }
    // Read aside first: the lines change only when the whole file has been read, and then as
    // one step.
    DULOWorkbook read;
    DULOReadResult result = readCustomItemTemplateFile(*bytes, read);
    if (!result.succeeded()) {
        // Has to run before result.message is read for the alert below.
        result.setFailureMessage();
        showFileAlert(result.message.c_str(),
                      QString::fromStdString(result.getInformativeText(name.toStdString())));
        return;
    }
    // Replaces the whole list and does not append to it. Both sides are passed as values, since
    // the workbook read here is gone when this method returns. The loadValues that follows in
    // loadTemplate then brings the generated lines up to date.
    pushStep(new LinesReplaceStep(where(), LinesReplaceStep::valuesOf(m_workbook->customItems),
                                  LinesReplaceStep::valuesOf(read.customItems),
                                  tr("Load Template")));
}

// Shared by failures to open, read and save. It only reports them; the callers have left the
// workbook unchanged.
void DULOJobSummaryViewController::showFileAlert(const char *message,
                                                 const QString &informativeText)
{
    dulo::AlertRequest request;
    request.message = message;
    request.informativeText = informativeText.toStdString();
    request.style = dulo::AlertStyle::Warning;
    request.buttons = {"OK"};
    runAlert(request);
}

// --- Services ------------------------------------------------------------------------------

dulo::FilePanels &DULOJobSummaryViewController::filePanels()
{
    if (m_panels)
        return *m_panels;
    // Made on first use and then kept. Panels set from outside come first whenever they are
    // present, even if the page has already made its own.
    if (!m_ownPanels)
        m_ownPanels = std::make_unique<dulo::QtFilePanels>();
    return *m_ownPanels;
}
