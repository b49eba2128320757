#pragma once

#include "ui/pages/PendingPage.h"

// The openings of the current worksheet's wall: windows and doors, their buck and sills.
class DULOOpeningsEntryViewController : public PendingPage
{
    Q_OBJECT

public:
    explicit DULOOpeningsEntryViewController(QWidget *parent = nullptr);
};
