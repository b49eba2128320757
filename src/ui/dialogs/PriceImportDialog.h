#pragma once

#include "pricesheet/PriceSheet.h"
#include "pricesheet/PriceSheetMatch.h"

#include <QDialog>

class DULOPricing;
class PricePreviewModel;
class ProjectDocument;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace dulo {
class FilePanels;
}

// Import Price List: a distributor's spreadsheet read into the price list. The contractor
// picks the sheet, the row of headings and the columns of the part names, block sizes and
// prices (found from their headings where the sheet has them) and the decimal sign its text
// prices are written with, and sees every row as it would be taken: the price it changes from
// and to, or why it is left out. Only OK touches the list, as one step of the history.
class PriceImportDialog : public QDialog
{
    Q_OBJECT

public:
    // The sheets of `file`, named `fileName`, matched against `current`, which the dialog only
    // reads.
    PriceImportDialog(dulo::pricesheet::SheetFile file, const QString &fileName,
                      const DULOPricing &current, QWidget *parent = nullptr);
    ~PriceImportDialog() override;

    // Asks for a price sheet through `panels`, reads it and shows the dialog over `parent`; OK
    // sets the prices matched as one step, "Import Price List", shown on tab `page` when it is
    // undone. A file that cannot be read is an alert naming it and why, through the document's
    // alerts. True when the price list changed.
    static bool importPriceList(QWidget *parent, ProjectDocument &document,
                                dulo::FilePanels &panels, int page);

    // What OK takes: the rows of the sheet and columns chosen, none when the sheet cannot be
    // imported or its columns are not chosen.
    const dulo::pricesheet::PricePreview &preview() const;
    // Whether the sheet chosen can be imported and gives at least one price.
    bool canImport() const;

private:
    void addControls(const QString &fileName);
    void showSheet(int index);
    void fillColumnChoices();
    dulo::pricesheet::ColumnChoice chosenColumns() const;
    void updatePreview();
    void copyUnmatchedRows();
    const dulo::pricesheet::SheetTable *chosenSheet() const;

    dulo::pricesheet::SheetFile m_file;
    const DULOPricing &m_current;
    // Filling the controls from a sheet does not work out the preview once per control.
    bool m_filling = false;

    QComboBox *m_sheet = nullptr;
    QLabel *m_sheetNote = nullptr;
    QSpinBox *m_headerRow = nullptr;
    QComboBox *m_nameColumn = nullptr;
    QComboBox *m_sizeColumn = nullptr;
    QComboBox *m_priceColumn = nullptr;
    QComboBox *m_decimalSign = nullptr;
    QTableView *m_table = nullptr;
    PricePreviewModel *m_model = nullptr;
    QLabel *m_counts = nullptr;
    QPushButton *m_copyUnmatched = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
