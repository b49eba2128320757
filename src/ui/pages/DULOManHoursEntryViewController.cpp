#include "ui/pages/DULOManHoursEntryViewController.h"

DULOManHoursEntryViewController::DULOManHoursEntryViewController(QWidget *parent)
    : PendingPage(QStringLiteral("Man Hours"), parent)
{
}
