#pragma once

#include <QDialog>

class QLabel;
class QPdfDocument;
class QPdfView;

namespace dulo {

// The pages of a laid-out report, shown as they print: the PDF the printer is given, one page
// after another, with the page count and zoom (in, out, and the whole page in view).
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ReportPreviewDialog(QWidget *parent = nullptr);

    // False, and nothing shown, when the file is no PDF that can be read.
    bool load(const QString &pdfPath);

private:
    void showPageNumber(int page);
    // The zoom factor the view shows now, in whole-page view as well.
    double shownZoom() const;
    void zoomBy(double factor);

    QPdfDocument *m_document;
    QPdfView *m_view;
    QLabel *m_pageCount;
};

} // namespace dulo
