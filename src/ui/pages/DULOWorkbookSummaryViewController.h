#pragma once

#include "ui/pages/PendingPage.h"

// The priced wall parts of every worksheet of the project.
class DULOWorkbookSummaryViewController : public PendingPage
{
    Q_OBJECT

public:
    explicit DULOWorkbookSummaryViewController(QWidget *parent = nullptr);
};
