#pragma once

#include "ui/pages/PendingPage.h"

// The horizontal, vertical and dowel rebar of the current worksheet.
class DULORebarEntryViewController : public PendingPage
{
    Q_OBJECT

public:
    explicit DULORebarEntryViewController(QWidget *parent = nullptr);
};
