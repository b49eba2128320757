#include "ui/pages/DULORebarEntryViewController.h"

DULORebarEntryViewController::DULORebarEntryViewController(QWidget *parent)
    : PendingPage(QStringLiteral("Rebar"), parent)
{
}
