#include "ui/pages/DULOConcreteEntryViewController.h"

DULOConcreteEntryViewController::DULOConcreteEntryViewController(QWidget *parent)
    : PendingPage(QStringLiteral("Concrete"), parent)
{
}
