#include "ui/pages/ContentsComboBox.h"

#include "ui/pages/AfterFirstPaint.h"

#include <QAbstractItemModel>
#include <QEvent>

#include <utility>

ContentsComboBox::ContentsComboBox(QWidget *parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    AfterFirstPaint::run(this, [this] {
        forgetKeptSize();
        setSizeAdjustPolicy(QComboBox::AdjustToContents);
    });
}

QSize ContentsComboBox::sizeHint() const
{
    if (m_keptSize.isValid() && model() == m_keptModel && placeholderText() == m_keptPlaceholder &&
        sizeAdjustPolicy() == m_keptPolicy && iconSize() == m_keptIconSize &&
        minimumContentsLength() == m_keptMinimumLength && isEditable() == m_keptEditable)
        return m_keptSize;
    return QComboBox::sizeHint();
}

QSize ContentsComboBox::minimumSizeHint() const
{
    const bool sizedByItems = sizeAdjustPolicy() == QComboBox::AdjustToContents ||
                              sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow;
    if (sizedByItems && minimumContentsLength() == 0)
        return sizeHint();
    return QComboBox::minimumSizeHint();
}

void ContentsComboBox::showEvent(QShowEvent *event)
{
    if (!m_shown && sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) {
        // QComboBox measures its items again on this first showing; the size from before stands
        // until anything it was measured from changes.
        m_keptSize = QComboBox::sizeHint();
        m_keptModel = model();
        m_keptPlaceholder = placeholderText();
        m_keptPolicy = sizeAdjustPolicy();
        m_keptIconSize = iconSize();
        m_keptMinimumLength = minimumContentsLength();
        m_keptEditable = isEditable();
        const QAbstractItemModel *items = model();
        const auto forget = [this] { forgetKeptSize(); };
        m_keptWatches = {
            connect(items, &QAbstractItemModel::rowsInserted, this, forget),
            connect(items, &QAbstractItemModel::rowsRemoved, this, forget),
            connect(items, &QAbstractItemModel::rowsMoved, this, forget),
            connect(items, &QAbstractItemModel::dataChanged, this, forget),
            connect(items, &QAbstractItemModel::modelReset, this, forget),
            connect(items, &QAbstractItemModel::layoutChanged, this, forget),
        };
    }
    m_shown = true;
    QComboBox::showEvent(event);
}

void ContentsComboBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forgetKeptSize();
    QComboBox::changeEvent(event);
}

void ContentsComboBox::forgetKeptSize()
{
    m_keptSize = QSize();
    m_keptModel = nullptr;
    for (const QMetaObject::Connection &watch : std::as_const(m_keptWatches))
        disconnect(watch);
    m_keptWatches.clear();
}
