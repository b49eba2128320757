#pragma once

#include "ui/pages/PendingPage.h"

// The labour conditions of the current worksheet and the hours they take.
class DULOManHoursEntryViewController : public PendingPage
{
    Q_OBJECT

public:
    explicit DULOManHoursEntryViewController(QWidget *parent = nullptr);
};
