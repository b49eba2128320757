#pragma once

#include "ui/pages/WorksheetPage.h"

#include <QString>

class QLabel;

// A page of the document window whose controls are not laid out yet: it shows the page's title
// and keeps the worksheet it is given, so that the window treats it like any other page.
class PendingPage : public WorksheetPage
{
    Q_OBJECT

public:
    explicit PendingPage(const QString &title, QWidget *parent = nullptr);

    void loadValues() override;

private:
    QLabel *m_title = nullptr;
};
