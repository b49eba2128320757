#include "ui/pages/DULOWorkbookSummaryViewController.h"

DULOWorkbookSummaryViewController::DULOWorkbookSummaryViewController(QWidget *parent)
    : PendingPage(QStringLiteral("Workbook Summary"), parent)
{
}
