#include "ui/style/ApplicationStyle.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionFrame>

namespace {

// The raster engine keeps a fill of up to 95 rows on the painting thread.
constexpr int kBandHeight = 64;

bool translatesOnly(const QPainter *painter)
{
    return painter->worldTransform().type() <= QTransform::TxTranslate &&
           painter->deviceTransform().type() <= QTransform::TxTranslate;
}

// The key of a field's frame: everything the base style draws it from. Widgets showing the same
// colours hold copies of the palette with different cache keys, so the colours themselves are
// part of the key. Gives false for a palette with a gradient or texture, which is not kept.
bool fieldKey(const QStyleOptionFrame &frame, qreal pixelRatio, QString &key)
{
    key = QStringLiteral("dulo-field-%1-%2-%3-%4-%5-%6x%7-%8")
              .arg(uint(frame.state), 0, 16)
              .arg(int(frame.direction))
              .arg(frame.lineWidth)
              .arg(frame.midLineWidth)
              .arg(uint(frame.features), 0, 16)
              .arg(frame.rect.width())
              .arg(frame.rect.height())
              .arg(pixelRatio);
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush &brush = frame.palette.brush(QPalette::ColorRole(role));
        if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
            return false;
        key += QLatin1Char('-');
        key += QString::number(brush.color().rgba64(), 16);
    }
    return true;
}

} // namespace

ApplicationStyle::ApplicationStyle()
{
    m_fusion = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                     QPainter *painter, const QWidget *widget) const
{
    if (m_fusion && translatesOnly(painter) && !option->rect.isEmpty()) {
        if (element == PE_PanelLineEdit && drawCachedField(option, painter, widget))
            return;
        if ((element == PE_FrameGroupBox || element == PE_FrameTabWidget) &&
            option->rect.height() > kBandHeight && painter->paintEngine() &&
            painter->paintEngine()->type() == QPaintEngine::Raster) {
            drawInBands(element, option, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool ApplicationStyle::drawCachedField(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    // Only a text field of its own: one inside a spin box or a combo box is drawn by its owner.
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (!frame || !qobject_cast<const QLineEdit *>(widget) ||
        qobject_cast<const QAbstractSpinBox *>(widget->parentWidget()) ||
        qobject_cast<const QComboBox *>(widget->parentWidget()))
        return false;

    const qreal pixelRatio = painter->device()->devicePixelRatio();
    QString key;
    if (!fieldKey(*frame, pixelRatio, key))
        return false;
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(option->rect.size() * pixelRatio);
        picture.setDevicePixelRatio(pixelRatio);
        picture.fill(Qt::transparent);
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        QPainter picturePainter(&picture);
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &atOrigin, &picturePainter, widget);
        picturePainter.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(option->rect.topLeft(), picture);
    return true;
}

void ApplicationStyle::drawInBands(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    const QRect area = option->rect;
    for (int top = area.top(); top <= area.bottom(); top += kBandHeight) {
        painter->save();
        painter->setClipRect(
            QRect(area.left(), top, area.width(), qMin(kBandHeight, area.bottom() - top + 1)),
            Qt::IntersectClip);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->restore();
    }
}
