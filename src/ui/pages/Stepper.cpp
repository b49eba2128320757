/*
 * Both arrows end in step(), which moves the held count by one and reports it, while setValue()
 * only stores, so a page can feed a typed number back without setting off a signal loop.
 */
#include "ui/pages/Stepper.h"

#include "model/DULONumbers.h"

#include <QHBoxLayout>
#include <QToolButton>

Stepper::Stepper(QWidget *parent)
    : QWidget(parent), m_down(new QToolButton(this)), m_up(new QToolButton(this))
{
    m_down->setObjectName(QStringLiteral("stepDown"));
    m_down->setArrowType(Qt::DownArrow);
    m_down->setToolTip(tr("One less"));
    m_down->setAccessibleName(tr("One less"));
    m_up->setObjectName(QStringLiteral("stepUp"));
    m_up->setArrowType(Qt::UpArrow);
    m_up->setToolTip(tr("One more"));
    m_up->setAccessibleName(tr("One more"));

    for (QToolButton *button : {m_down, m_up}) {
        // While an arrow is held down Qt repeats clicked, so each repeat is a full step with its
        // own signal.
        button->setAutoRepeat(true);
        // Tab walks the fields; the count is typed into the field beside the arrows.
        button->setFocusPolicy(Qt::ClickFocus);
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_down);
    layout->addWidget(m_up);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
}

void Stepper::setValue(std::int32_t value)
{
    m_value = value;
}

void Stepper::step(std::int32_t delta)
{
    // Adding in 64 bits keeps 2147483647 + 1 a valid sum, which saturate then narrows.
    m_value = dulo::saturate(std::int64_t{m_value} + delta);
    emit valueStepped(m_value);
}
