#pragma once

#include "ui/pages/PendingPage.h"

// The footing, wall, slab and pile concrete of the current worksheet.
class DULOConcreteEntryViewController : public PendingPage
{
    Q_OBJECT

public:
    explicit DULOConcreteEntryViewController(QWidget *parent = nullptr);
};
