/*
 * Switches the size policy after the first paint and lets the smallest size equal the preferred
 * one while the items set the width.
 */
#include "ui/pages/ContentsComboBox.h"

#include "ui/pages/AfterFirstPaint.h"

ContentsComboBox::ContentsComboBox(QWidget *parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    AfterFirstPaint::run(this, [this] { setSizeAdjustPolicy(QComboBox::AdjustToContents); });
}

QSize ContentsComboBox::minimumSizeHint() const
{
    const bool sizedByItems = sizeAdjustPolicy() == QComboBox::AdjustToContents ||
                              sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow;
    // A minimum contents length sets the width by characters instead, so QComboBox then works out
    // its own smallest size.
    if (sizedByItems && minimumContentsLength() == 0)
        return sizeHint();
    return QComboBox::minimumSizeHint();
}
