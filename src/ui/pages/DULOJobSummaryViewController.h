#pragma once

#include "ui/pages/PendingPage.h"

// The job summary lines of the project, generated and the user's own.
class DULOJobSummaryViewController : public PendingPage
{
    Q_OBJECT

public:
    explicit DULOJobSummaryViewController(QWidget *parent = nullptr);
};
