#include "ui/pages/DULOTiltEntryViewController.h"

DULOTiltEntryViewController::DULOTiltEntryViewController(QWidget *parent)
    : PendingPage(QStringLiteral("Tilt"), parent)
{
}
