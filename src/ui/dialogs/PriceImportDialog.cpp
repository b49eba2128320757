#include "ui/dialogs/PriceImportDialog.h"

#include "model/DULOAlerts.h"
#include "model/DULONumbers.h"
#include "model/DULOPricing.h"
#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/FileStorage.h"
#include "platform/TextAlerts.h"
#include "platform/WindowFit.h"
#include "ui/dialogs/PricePreviewModel.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/NumericField.h"

#ifdef DULO_PRICE_SHEET_READER
#include "pricesheet/PriceSheetReader.h"
#endif

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ps = dulo::pricesheet;

namespace {

// A column's heading in its choice is cut short past this many characters: a distributor's
// note in the heading row should not make the dialog as wide as the note.
constexpr int kHeadingShown = 32;

// The sheet, or why there is none to read.
ps::SheetReadResult readSheet(const QString &path)
{
#ifdef DULO_PRICE_SHEET_READER
    return ps::readSheetFile(dulo::filesystemPath(path).string());
#else
    (void)path;
    ps::SheetReadResult result;
    result.error = "this build of Dulo Estimator reads no spreadsheets";
    return result;
#endif
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Sheet names and headings are the distributor's texts, never markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

std::int32_t widestRow(const ps::SheetTable &sheet)
{
    std::size_t widest = 0;
    for (const auto &row : sheet.rows)
        widest = std::max(widest, row.size());
    return static_cast<std::int32_t>(std::min<std::size_t>(widest, 16384));
}

int comboIndexOf(const QComboBox *combo, std::int32_t column)
{
    const int found = combo->findData(column);
    return found < 0 ? 0 : found;
}

std::int32_t toInt(std::int64_t count)
{
    return dulo::saturate(count);
}

} // namespace

PriceImportDialog::PriceImportDialog(ps::SheetFile file, const QString &fileName,
                                     const DULOPricing &current, QWidget *parent)
    : QDialog(parent), m_file(std::move(file)), m_current(current)
{
    setObjectName(QStringLiteral("PriceImportDialog"));
    setWindowTitle(tr("Import Price List"));
    addControls(fileName);
    const std::int64_t chosen = ps::chooseSheet(m_file);
    showSheet(chosen >= 0 ? static_cast<int>(chosen) : 0);
    dulo::fitDialog(this);
}

PriceImportDialog::~PriceImportDialog() = default;

void PriceImportDialog::addControls(const QString &fileName)
{
    auto *layout = new QVBoxLayout(this);
    QLabel *file = plainLabel(tr("Prices from %1").arg(fileName), this);
    file->setObjectName(QStringLiteral("fileLabel"));
    layout->addWidget(file);

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_sheet = new QComboBox(this);
    m_sheet->setObjectName(QStringLiteral("sheetCombo"));
    for (const ps::SheetTable &sheet : m_file.sheets) {
        QString entry = QString::fromStdString(sheet.name);
        if (sheet.tooManyRows && sheet.hidden)
            entry = tr("%1 (hidden, too many rows)").arg(entry);
        else if (sheet.tooManyRows)
            entry = tr("%1 (too many rows)").arg(entry);
        else if (sheet.hidden)
            entry = tr("%1 (hidden)").arg(entry);
        m_sheet->addItem(entry);
    }
    form->addRow(tr("&Sheet:"), m_sheet);
    m_sheetNote = plainLabel(QString(), this);
    m_sheetNote->setObjectName(QStringLiteral("sheetNote"));
    m_sheetNote->setWordWrap(true);
    // Across the whole form: a note is a sentence or two, wider than the choices.
    form->addRow(m_sheetNote);

    m_headerRow = new QSpinBox(this);
    m_headerRow->setObjectName(QStringLiteral("headerRowSpin"));
    // Row 0 stands for a sheet without headings, whose prices start at the top.
    m_headerRow->setSpecialValueText(tr("None"));
    form->addRow(tr("&Heading row:"), m_headerRow);

    m_nameColumn = new QComboBox(this);
    m_nameColumn->setObjectName(QStringLiteral("nameColumnCombo"));
    form->addRow(tr("&Part name column:"), m_nameColumn);
    m_sizeColumn = new QComboBox(this);
    m_sizeColumn->setObjectName(QStringLiteral("sizeColumnCombo"));
    form->addRow(tr("&Block size column:"), m_sizeColumn);
    m_priceColumn = new QComboBox(this);
    m_priceColumn->setObjectName(QStringLiteral("priceColumnCombo"));
    form->addRow(tr("P&rice column:"), m_priceColumn);

    m_decimalSign = new QComboBox(this);
    m_decimalSign->setObjectName(QStringLiteral("decimalSignCombo"));
    m_decimalSign->addItem(tr("Point (1,234.50)"), QVariant(int('.')));
    m_decimalSign->addItem(tr("Comma (1.234,50)"), QVariant(int(',')));
    // Prices typed as text are read as the person's own figures are written.
    const bool comma = QLocale().decimalPoint() == QStringLiteral(",");
    m_decimalSign->setCurrentIndex(comma ? 1 : 0);
    form->addRow(tr("&Decimal sign:"), m_decimalSign);
    layout->addLayout(form);

    m_model = new PricePreviewModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("previewTable"));
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    // One line a row, so that a price sheet of a few hundred rows can be looked down quickly.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setMinimumSize(640, 240);
    layout->addWidget(m_table, 1);

    m_counts = plainLabel(QString(), this);
    m_counts->setObjectName(QStringLiteral("countsLabel"));
    m_counts->setWordWrap(true);
    layout->addWidget(m_counts);

    auto *buttons = new QHBoxLayout;
    m_copyUnmatched = new QPushButton(tr("&Copy Unmatched Rows"), this);
    m_copyUnmatched->setObjectName(QStringLiteral("copyUnmatchedButton"));
    m_copyUnmatched->setAutoDefault(false);
    buttons->addWidget(m_copyUnmatched);
    buttons->addStretch(1);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->addWidget(m_buttons);
    layout->addLayout(buttons);

    connect(m_sheet, &QComboBox::currentIndexChanged, this, &PriceImportDialog::showSheet);
    connect(m_headerRow, &QSpinBox::valueChanged, this, [this] {
        fillColumnChoices();
        updatePreview();
    });
    for (QComboBox *combo : {m_nameColumn, m_sizeColumn, m_priceColumn, m_decimalSign})
        connect(combo, &QComboBox::currentIndexChanged, this, &PriceImportDialog::updatePreview);
    connect(m_copyUnmatched, &QPushButton::clicked, this, &PriceImportDialog::copyUnmatchedRows);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

const ps::SheetTable *PriceImportDialog::chosenSheet() const
{
    const int index = m_sheet->currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= m_file.sheets.size())
        return nullptr;
    return &m_file.sheets[static_cast<std::size_t>(index)];
}

void PriceImportDialog::showSheet(int index)
{
    m_filling = true;
    if (m_sheet->currentIndex() != index) {
        const QSignalBlocker quiet(m_sheet);
        m_sheet->setCurrentIndex(index);
    }
    const ps::SheetTable *sheet = chosenSheet();
    QStringList notes;
    std::optional<ps::ColumnChoice> found;
    if (!sheet) {
        notes.append(tr("The file holds no sheet."));
    } else if (sheet->tooManyRows) {
        notes.append(tr("This sheet has more than %1 rows, more than a price list has: it "
                        "cannot be imported.")
                         .arg(NumericField::formatCount(toInt(ps::kMaximumRows))));
    } else {
        if (sheet->hidden)
            notes.append(tr("This sheet is hidden in the file."));
        if (sheet->rows.empty())
            notes.append(tr("This sheet is empty."));
        else if (!(found = ps::findColumns(*sheet)))
            notes.append(tr("No headings of part names and prices were found: choose the "
                            "columns."));
        if (sheet->mergedRanges > 0)
            notes.append(tr("Merged cells are read as the value at their top left."));
    }
    m_sheetNote->setText(notes.join(u' '));
    m_sheetNote->setVisible(!notes.isEmpty());

    const bool readable = sheet && !sheet->tooManyRows;
    const std::int64_t rows = readable ? static_cast<std::int64_t>(sheet->rows.size()) : 0;
    m_headerRow->setRange(0, std::max(1, toInt(rows)));
    m_headerRow->setValue(found ? toInt(found->headerRow + 1) : 0);
    fillColumnChoices();
    const ps::ColumnChoice columns = found.value_or(ps::ColumnChoice{});
    m_nameColumn->setCurrentIndex(comboIndexOf(m_nameColumn, columns.nameColumn));
    m_sizeColumn->setCurrentIndex(comboIndexOf(m_sizeColumn, columns.sizeColumn));
    m_priceColumn->setCurrentIndex(comboIndexOf(m_priceColumn, columns.priceColumn));
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_headerRow, m_nameColumn, m_sizeColumn, m_priceColumn})
        control->setEnabled(readable);
    m_filling = false;
    updatePreview();
}

void PriceImportDialog::fillColumnChoices()
{
    const ps::SheetTable *sheet = chosenSheet();
    const bool readable = sheet && !sheet->tooManyRows;
    const std::int32_t columns = readable ? widestRow(*sheet) : 0;
    const std::int64_t headings = m_headerRow->value() - 1;
    const bool wasFilling = std::exchange(m_filling, true);
    for (QComboBox *combo : {m_nameColumn, m_sizeColumn, m_priceColumn}) {
        const QVariant kept = combo->currentData();
        combo->clear();
        combo->addItem(tr("None"), QVariant(-1));
        for (std::int32_t column = 0; column < columns; ++column) {
            QString entry = QString::fromStdString(ps::getColumnName(column));
            if (headings >= 0) {
                QString heading =
                    QString::fromStdString(ps::getCellText(sheet->cell(headings, column)))
                        .simplified();
                if (heading.size() > kHeadingShown)
                    heading = heading.left(kHeadingShown - 1) + u'\u2026';
                if (!heading.isEmpty())
                    entry += QStringLiteral(": ") + heading;
            }
            combo->addItem(entry, QVariant(column));
        }
        combo->setCurrentIndex(kept.isValid() ? comboIndexOf(combo, kept.toInt()) : 0);
    }
    m_filling = wasFilling;
}

ps::ColumnChoice PriceImportDialog::chosenColumns() const
{
    ps::ColumnChoice columns;
    columns.headerRow = m_headerRow->value() - 1;
    columns.nameColumn = m_nameColumn->currentData().toInt();
    columns.sizeColumn = m_sizeColumn->currentData().toInt();
    columns.priceColumn = m_priceColumn->currentData().toInt();
    return columns;
}

void PriceImportDialog::updatePreview()
{
    if (m_filling)
        return;
    const ps::SheetTable *sheet = chosenSheet();
    const ps::ColumnChoice columns = chosenColumns();
    const char sign = static_cast<char>(m_decimalSign->currentData().toInt());
    const bool readable = sheet && !sheet->tooManyRows;
    m_model->setPreview(readable && columns.isComplete()
                            ? ps::makePreview(*sheet, columns, m_current, sign)
                            : ps::PricePreview{});
    // The columns as wide as their texts (of the first thousand rows, as the view measures).
    m_table->resizeColumnsToContents();
    const ps::PricePreview &preview = m_model->preview();
    if (!readable)
        m_counts->setText(tr("Nothing can be imported from this sheet."));
    else if (!columns.isComplete())
        m_counts->setText(tr("Choose the columns of the part names and the prices."));
    else
        m_counts->setText(
            tr("%1 matched, %2 of them changing the price list; %3 unmatched; %4 duplicates.")
                .arg(NumericField::formatCount(toInt(preview.matchedCount())),
                     NumericField::formatCount(toInt(preview.changedCount())),
                     NumericField::formatCount(toInt(preview.unmatchedCount())),
                     NumericField::formatCount(toInt(preview.duplicateCount()))));
    m_copyUnmatched->setEnabled(preview.unmatchedCount() > 0);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(canImport());
}

const ps::PricePreview &PriceImportDialog::preview() const
{
    return m_model->preview();
}

bool PriceImportDialog::canImport() const
{
    return m_model->preview().matchedCount() > 0;
}

void PriceImportDialog::copyUnmatchedRows()
{
    QApplication::clipboard()->setText(
        QString::fromStdString(m_model->preview().getUnmatchedText()));
}

bool PriceImportDialog::importPriceList(QWidget *parent, ProjectDocument &document,
                                        dulo::FilePanels &panels, int page)
{
    const QString path = panels.openFile(parent, dulo::FileType::priceSheet());
    if (path.isEmpty())
        return false;
    ps::SheetReadResult read = readSheet(path);
    if (read.succeeded() && read.file.sheets.empty())
        read.error = "the file holds no sheet";
    if (!read.succeeded()) {
        // The price list is as it was; the contractor hears which file and why.
        dulo::AlertRequest request;
        request.message = tr("The price list could not be imported.").toStdString();
        request.informativeText =
            dulo::fileProblemText(path, QString::fromStdString(read.error)).toStdString();
        request.style = dulo::AlertStyle::Warning;
        request.buttons = {tr("OK").toStdString()};
        document.alerts().runAlert(request);
        return false;
    }
    PriceImportDialog dialog(std::move(read.file), QFileInfo(path).fileName(),
                             document.workbook().pricingData, parent);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || !dialog.canImport() ||
        dialog.preview().changedCount() == 0)
        return false;
    DULOPricing imported = ps::applyPreview(document.workbook().pricingData, dialog.preview());
    document.replacePrices(std::move(imported.priceItems), tr("Import Price List"), page);
    return true;
}
