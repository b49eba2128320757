#pragma once

#include "ui/pages/PendingPage.h"

// The tilt panels of the current worksheet.
class DULOTiltEntryViewController : public PendingPage
{
    Q_OBJECT

public:
    explicit DULOTiltEntryViewController(QWidget *parent = nullptr);
};
