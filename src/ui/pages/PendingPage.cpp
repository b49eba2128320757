/*
 * Builds a page from a title label alone, in bold at 1.4 times the label's font size.
 */
#include "ui/pages/PendingPage.h"

#include <QLabel>
#include <QVBoxLayout>

PendingPage::PendingPage(const QString &title, QWidget *parent)
    : WorksheetPage(parent), m_title(new QLabel(title, this))
{
    m_title->setObjectName(QStringLiteral("pageTitle"));
    QFont font = m_title->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    m_title->setFont(font);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    // The stretch takes the spare height, which keeps the title at the top.
    layout->addStretch(1);
}

void PendingPage::loadValues()
{
    // Nothing on the page shows a record yet.
}
