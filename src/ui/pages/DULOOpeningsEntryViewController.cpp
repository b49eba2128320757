#include "ui/pages/DULOOpeningsEntryViewController.h"

DULOOpeningsEntryViewController::DULOOpeningsEntryViewController(QWidget *parent)
    : PendingPage(QStringLiteral("Openings"), parent)
{
}
