#pragma once

#include <QComboBox>
#include <QList>
#include <QMetaObject>
#include <QSize>
#include <QString>

class QAbstractItemModel;

// A combo box as wide as its widest item, which widens and narrows with its items.
//
// Following the items (AdjustToContents) from the start would build the combo's popup list at
// once, before the window's first frame, which never shows it; this combo is sized to its
// items when it is first shown (AdjustToContentsOnFirstShow, the same width) and follows them
// from its first paint on. It also measures its items once where QComboBox measures them up to
// three times: for its size, again for its smallest size (for a combo sized by its items the
// same) and again when it is first shown, though nothing has changed since the page's layout
// measured it.
class ContentsComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ContentsComboBox(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void forgetKeptSize();

    bool m_shown = false;
    // The size measured before the combo was first shown, with what it was measured from; it
    // stands until any of that changes, or until the combo follows its items.
    QSize m_keptSize;
    const QAbstractItemModel *m_keptModel = nullptr;
    QString m_keptPlaceholder;
    SizeAdjustPolicy m_keptPolicy = AdjustToContentsOnFirstShow;
    QSize m_keptIconSize;
    int m_keptMinimumLength = 0;
    bool m_keptEditable = false;
    QList<QMetaObject::Connection> m_keptWatches;
};
