#pragma once

#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>

// The caption or the unit of a field on a page: a label of one plain line of text.
//
// QLabel finds its size by laying its text out three times (as it is, on a line of any length
// and wrapped as narrow as it goes), which for a line that never wraps gives the same size each
// time. A field label lays its text out once and keeps the size until the text, the font or
// the alignment changes. Anything beyond one plain line (word wrap, rich text, a picture, a
// margin, an indent, a frame, selectable text) is sized by QLabel as before.
class FieldLabel : public QLabel
{
    Q_OBJECT

public:
    explicit FieldLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // A line that never wraps needs all of its width and height.
    QSize minimumSizeHint() const override;

private:
    bool isPlainLine() const;
    bool showsMnemonic() const;

    mutable QSize m_size;
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable Qt::Alignment m_measuredAlignment;
    mutable bool m_measuredMnemonic = false;
    mutable QSize m_measuredMinimum;
};
