#pragma once

#include <QComboBox>

// A combo box as wide as its widest item, which widens and narrows with its items.
//
// Following the items (AdjustToContents) from the start would build the combo's popup list at
// once, before the window's first frame, which never shows it; this combo is sized to its
// items when it is first shown (AdjustToContentsOnFirstShow, the same width) and follows them
// from its first paint on. It also measures its items once where QComboBox measures them
// twice, for its size and again for its smallest size, which for a combo sized by its items
// is the same.
class ContentsComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ContentsComboBox(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
};
