#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, with two of Fusion's frames drawn for less.
//
// - Text fields. Fusion draws a field's frame (a rounded, anti-aliased outline with an inner
//   shadow) from scratch every time the field is painted, though a page is mostly fields of a
//   few sizes. Each distinct frame is drawn once into a picture in the pixmap cache and painted
//   from there, as Fusion already does for its buttons and combo boxes.
// - Tall frames (group boxes, the tab pages' pane). The raster engine hands every fill of more
//   than 96 rows to the global thread pool in pieces and waits for them; for thin frame lines
//   the hand-overs take longer than the drawing. These frames are drawn in bands of 64 rows,
//   each clipped to its band, which the engine fills on the painting thread. A band sees the
//   same drawing operations in the same order, so every pixel comes out as before.
//
// With any other base style, and whenever the painter is rotated, scaled or sheared, everything
// is drawn exactly as the base style draws it.
class ApplicationStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Wraps the platform's default style.
    ApplicationStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    bool drawCachedField(const QStyleOption *option, QPainter *painter,
                         const QWidget *widget) const;
    void drawInBands(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const;

    bool m_fusion = false;
};
