#include "ui/pages/DULOJobSummaryViewController.h"

#include "ui_DULOJobSummaryViewController.h"

#include "files/DULOCustomItemTemplateReader.h"
#include "files/DULORecordXML.h"
#include "files/DULOXMLParser.h"
#include "model/DULOAlerts.h"
#include "model/DULOPageCostCalculator.h"
#include "model/DULOQuoteCalculator.h"
#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/FileStorage.h"
#include "ui/dialogs/DULOCustomItemFormWindowController.h"
#include "ui/dialogs/DULOTabToggleWindowController.h"
#include "ui/edits/CustomLineEdits.h"
#include "ui/pages/JobSummaryTableModel.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLocale>
#include <QShortcut>

#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace {

using Kinds = DULOTabToggleWindowController::Kinds;

// The estimate kind behind each generator's lines, the switch of the workbook that shows them,
// and that switch's box in the Adjust Tabs dialog.
struct KindSwitch
{
    const char *calculatorType;
    bool DULOWorkbook::*member;
    bool Kinds::*choice;
};

constexpr std::array<KindSwitch, 5> kKindSwitches = {{
    {DULOCalculatorType::Wall, &DULOWorkbook::summarizeWall, &Kinds::summarizeWall},
    {DULOCalculatorType::Rebar, &DULOWorkbook::summarizeRebar, &Kinds::summarizeRebar},
    {DULOCalculatorType::Concrete, &DULOWorkbook::summarizeConcrete, &Kinds::summarizeConcrete},
    {DULOCalculatorType::Tilt, &DULOWorkbook::summarizeTilt, &Kinds::summarizeTilt},
    {DULOCalculatorType::ManHours, &DULOWorkbook::summarizeManHours, &Kinds::summarizeManHours},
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

DULOJobSummaryViewController::DULOJobSummaryViewController(ProjectDocument &document,
                                                           dulo::FilePanels &filePanels, int tab,
                                                           QWidget *parent)
    : WorksheetPage(document, tab, parent),
      m_ui(std::make_unique<Ui::DULOJobSummaryViewController>()),
      m_lines(new JobSummaryTableModel(this)), m_filePanels(filePanels),
      m_workbookFields(
          *this, document, [this] { return editPlace(); }, [this] { emit documentChanged(); })
{
    m_ui->setupUi(this);
    QTableView *table = m_ui->summaryTable;
    table->setModel(m_lines);
    PageLayout::setUpFigureTable(table, NumericField::formatMoney(999999.99));

    using Action = void (DULOJobSummaryViewController::*)();
    const std::pair<QPushButton *, Action> buttons[] = {
        {m_ui->addCustomItem, &DULOJobSummaryViewController::createCustomItem},
        {m_ui->editItem, &DULOJobSummaryViewController::editCustomItem},
        {m_ui->deleteItem, &DULOJobSummaryViewController::deleteCustomItem},
        {m_ui->updatePrices, &DULOJobSummaryViewController::updatePricesFromPages},
        {m_ui->adjustTabs, &DULOJobSummaryViewController::adjustTabs},
        {m_ui->saveTemplate, &DULOJobSummaryViewController::saveTemplate},
        {m_ui->loadTemplate, &DULOJobSummaryViewController::loadTemplate},
    };
    for (const auto &[button, action] : buttons)
        connect(button, &QPushButton::clicked, this, action);
    // A line opens in the form the way the platform opens an item (a double-click, Return);
    // the Delete key in the table deletes it.
    connect(table, &QTableView::activated, this, &DULOJobSummaryViewController::editCustomItem);
    for (const QKeySequence &key :
         {QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)}) {
        auto *shortcut = new QShortcut(key, table);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this,
                &DULOJobSummaryViewController::deleteCustomItem);
    }
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DULOJobSummaryViewController::updateButtons);
    connect(m_lines, &QAbstractItemModel::modelReset, this,
            &DULOJobSummaryViewController::updateButtons);
    connectInfoButtons();
    bindQuoteTerms();
    updateButtons();
    PageLayout::fitTableToRows(table);
}

void DULOJobSummaryViewController::bindQuoteTerms()
{
    // Keystroke by keystroke, as every number field; the visit to the field is one step. The
    // quote follows each change.
    const auto totals = [this] { updateTotals(); };
    m_workbookFields.bindNumber(m_ui->markupPercent, &DULOWorkbook::markupPercent,
                                NumericField::Unit::Decimal, tr("Markup"), totals);
    m_workbookFields.bindNumber(m_ui->salesTaxPercent, &DULOWorkbook::salesTaxPercent,
                                NumericField::Unit::Decimal, tr("Sales Tax"), totals);
    m_workbookFields.bindCheck(m_ui->taxMaterialsOnly, &DULOWorkbook::taxMaterialsOnly,
                               tr("Tax Materials Only"), totals);
}

// Defined where the Ui class and FilePanels are complete types, which the two unique_ptrs need in
// order to delete them; the header only forward-declares both.
DULOJobSummaryViewController::~DULOJobSummaryViewController() = default;

// --- Loading -------------------------------------------------------------------------------

void DULOJobSummaryViewController::loadValues()
{
    // The estimates may have changed on the other pages; the lines follow them here. The
    // contractor changed nothing by looking, so this is no step and no change of the project.
    workbook().generateCustomItems();
    m_lines->reload(workbook());
    m_workbookFields.load();
    updateTotals();
    PageLayout::fitTableToRows(m_ui->summaryTable);
}

void DULOJobSummaryViewController::updateTotals()
{
    const DULOWorkbook &shown = workbook();
    double total = 0.0;
    for (const auto &item : shown.customItems) {
        if (item->visible)
            total += item->getTotal();
    }
    const QLocale locale = userLocale();
    // The prices are dollars wherever the contractor works; the locale only writes them.
    m_ui->totalCost->setText(locale.toCurrencyString(total, QStringLiteral("$"), 2));
    m_ui->grossSqFt->setText(localSquareFeet(shown.getTotalGrossSquareFeet()));
    m_ui->netSqFt->setText(localSquareFeet(shown.getTotalNetSquareFeet()));

    // What the customer is quoted, in the same money format. A figure past the largest number
    // a double holds is no amount of money: it shows as a dash, and the price says why.
    const DULOQuote quote = DULOQuoteCalculator::getQuoteWithWorkbook(shown);
    const std::optional<std::string> problem = DULOQuoteCalculator::getPriceProblemWithQuote(quote);
    const auto money = [&locale](double amount) {
        if (!std::isfinite(amount))
            return QStringLiteral("\u2014");
        return locale.toCurrencyString(amount, QStringLiteral("$"), 2);
    };
    m_ui->quoteCost->setText(money(quote.cost));
    m_ui->quoteMarkup->setText(money(quote.markup));
    m_ui->quoteSubtotal->setText(money(quote.subtotal));
    m_ui->quoteTax->setText(money(quote.tax));
    m_ui->quotePrice->setWordWrap(problem.has_value());
    m_ui->quotePrice->setText(problem ? QString::fromStdString(*problem) : money(quote.price));
}

DULOJobSummaryViewController::SelectedLine DULOJobSummaryViewController::selectedLine() const
{
    const QModelIndexList rows = m_ui->summaryTable->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return {};
    const int row = rows.front().row();
    return {m_lines->line(row), m_lines->position(row)};
}

void DULOJobSummaryViewController::updateButtons()
{
    const bool selected = selectedLine().line != nullptr;
    m_ui->editItem->setEnabled(selected);
    m_ui->deleteItem->setEnabled(selected);
    m_ui->updatePrices->setEnabled(m_lines->differsFromPages());
}

// --- Lines ---------------------------------------------------------------------------------

void DULOJobSummaryViewController::changeLines(std::unique_ptr<const CustomLineEdits::Edit> edit,
                                               const QString &name)
{
    document().editList(editPlace(), document().workbookHandle(), workbook().customItems,
                        std::move(edit), name);
    emit documentChanged();
}

void DULOJobSummaryViewController::createCustomItem()
{
    const std::optional<DULOCustomItem> line =
        DULOCustomItemFormWindowController::editCustomItem(this, nullptr);
    if (line)
        changeLines(CustomLineEdits::insertLine(*line, workbook().customItems.size()),
                    tr("Add Item"));
    loadValues();
}

void DULOJobSummaryViewController::editCustomItem()
{
    const SelectedLine selected = selectedLine();
    const std::shared_ptr<const DULOCustomItem> &line = selected.line;
    if (!line)
        return;
    if (line->tiedToWorkbook && line->calculatorType == DULOCalculatorType::Wall) {
        // The package is priced from the price list, part by part.
        alert(tr(kPackagePricingMessage), dulo::AlertStyle::Informational, {tr("Ok")});
        return;
    }
    const DULOCustomItem before = *line;
    const std::optional<DULOCustomItem> after =
        DULOCustomItemFormWindowController::editCustomItem(this, &before);
    if (after && !sameValues(before, *after))
        changeLines(CustomLineEdits::editLine(before, *after, selected.position), tr("Edit Item"));
    loadValues();
}

void DULOJobSummaryViewController::deleteCustomItem()
{
    const SelectedLine selected = selectedLine();
    if (!selected.line)
        return;
    const DULOCustomItem line = *selected.line;
    const QString question = line.tiedToWorkbook
                                 ? tr("Deleting this item will set all %1 items to hide. Continue?")
                                       .arg(QString::fromStdString(line.calculatorType))
                                 : tr("Are you sure you want to delete this item?");
    if (alert(question, dulo::AlertStyle::Warning, {tr("Yes"), tr("No")}) != 0)
        return;

    const QString name = tr("Delete Item");
    const std::size_t position = selected.position;
    if (!line.tiedToWorkbook) {
        changeLines(CustomLineEdits::removeLine(line, position), name);
    } else if (bool DULOWorkbook::*member = switchOf(line.calculatorType)) {
        // Generated lines come back on every pass; their kind is switched off instead, which
        // hides all of its lines until it is switched on again.
        bool &shown = workbook().*member;
        if (shown) {
            document().setValue(editPlace(), document().workbookHandle(), shown, false, name);
            emit documentChanged();
        }
    } else {
        // No generator makes this line again (it came from a template): it is only hidden.
        DULOCustomItem hidden = line;
        hidden.visible = false;
        changeLines(CustomLineEdits::editLine(line, std::move(hidden), position), name);
    }
    loadValues();
}

void DULOJobSummaryViewController::updatePricesFromPages()
{
    // The lines as the estimates have them now; then each line that parted from its page takes
    // the page's price, all of them together one step.
    DULOWorkbook &book = workbook();
    book.generateCustomItems();
    const std::vector<DULOPageCostDifference> differences =
        DULOPageCostCalculator::getDifferencesWithWorkbook(book);
    if (!differences.empty()) {
        const QString name = tr("Update Prices from Pages");
        document().beginStep(name);
        for (const DULOPageCostDifference &difference : differences) {
            // Each step puts a new list in place; the lines keep their places in it.
            const DULOCustomItem before = *book.customItems[difference.position];
            DULOCustomItem after = before;
            after.cost = difference.pageCost;
            document().editList(
                editPlace(), document().workbookHandle(), book.customItems,
                CustomLineEdits::editLine(before, std::move(after), difference.position), name);
        }
        document().endStep();
        emit documentChanged();
    }
    loadValues();
}

void DULOJobSummaryViewController::adjustTabs()
{
    DULOWorkbook &book = workbook();
    Kinds before;
    for (const KindSwitch &kind : kKindSwitches)
        before.*kind.choice = book.*kind.member;
    const Kinds after = DULOTabToggleWindowController::chooseKinds(this, before);

    // Every switch the contractor changed is one step together.
    if (after != before) {
        const QString name = tr("Adjust Tabs");
        document().beginStep(name);
        for (const KindSwitch &kind : kKindSwitches) {
            document().setValue(editPlace(), document().workbookHandle(), book.*kind.member,
                                after.*kind.choice, name);
        }
        document().endStep();
        emit documentChanged();
    }
    loadValues();
}

// --- Template files ------------------------------------------------------------------------

void DULOJobSummaryViewController::saveTemplate()
{
    const dulo::FileType type = dulo::FileType::customItemTemplate();
    const QString project = QString::fromStdString(workbook().projectName).trimmed();
    const QString suggested =
        type.withExtension(project.isEmpty() ? tr("Job Summary Lines") : project);
    const QString path = m_filePanels.saveFile(this, type, suggested);
    if (path.isEmpty())
        return;
    const std::string text = getCustomItemTemplateXMLString(workbook());
    QString error;
    // A template too large to be loaded again is not written.
    if (!dulo::writeOpenableFileAtomically(path, text, "template", &error)) {
        // The old file, if there was one, is as it was.
        showFileAlert(DULOFileMessage::SaveError,
                      withFullStop(QFileInfo(path).fileName() + QStringLiteral(": ") + error));
    }
}

void DULOJobSummaryViewController::loadTemplate()
{
    const QString path = m_filePanels.openFile(this, dulo::FileType::customItemTemplate());
    if (!path.isEmpty())
        readTemplate(path);
    loadValues();
}

void DULOJobSummaryViewController::readTemplate(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QString error;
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
        result.setFailureMessage();
        showFileAlert(result.message.c_str(),
                      QString::fromStdString(result.getInformativeText(name.toStdString())));
        return;
    }
    changeLines(CustomLineEdits::replaceLines(CustomLineEdits::valuesOf(workbook().customItems),
                                              CustomLineEdits::valuesOf(read.customItems)),
                tr("Load Template"));
}

void DULOJobSummaryViewController::showFileAlert(const char *message,
                                                 const QString &informativeText)
{
    alert(QString::fromUtf8(message), dulo::AlertStyle::Warning, {tr("OK")}, informativeText);
}

int DULOJobSummaryViewController::alert(const QString &message, dulo::AlertStyle style,
                                        const QStringList &buttons, const QString &informativeText)
{
    dulo::AlertRequest request;
    request.message = message.toStdString();
    request.informativeText = informativeText.toStdString();
    request.style = style;
    for (const QString &button : buttons)
        request.buttons.push_back(button.toStdString());
    return runAlert(request);
}
