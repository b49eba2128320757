#include "ui/pages/DULOJobSummaryViewController.h"

DULOJobSummaryViewController::DULOJobSummaryViewController(QWidget *parent)
    : PendingPage(QStringLiteral("Job Summary"), parent)
{
}
