#pragma once

#include <QWidget>

#include <cstdint>

class QToolButton;

// A pair of arrow buttons that count a whole number down or up by one, placed next to the
// text field that shows the number. It has no text of its own: the field beside it shows
// the count, and the page keeps the two in step.
class Stepper : public QWidget
{
    Q_OBJECT

public:
    explicit Stepper(QWidget *parent = nullptr);

    std::int32_t value() const { return m_value; }
    // Sets the value without reporting a step; the whole 32-bit range is allowed, so the
    // stepper can always show what the record holds.
    void setValue(std::int32_t value);

signals:
    // The user pressed one of the arrows; value is the new count.
    void valueStepped(std::int32_t value);

private:
    void step(std::int32_t delta);

    QToolButton *m_down;
    QToolButton *m_up;
    std::int32_t m_value = 0;
};
