#include "ui/pages/FieldLabel.h"

#include <QFontMetrics>
#include <QPicture>
#include <QPixmap>
#include <QStyle>
#include <QTextDocument>

FieldLabel::FieldLabel(QWidget *parent) : QLabel(parent) {}

bool FieldLabel::isPlainLine() const
{
    constexpr Qt::TextInteractionFlags kSelectable =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    const bool plainText = textFormat() == Qt::PlainText ||
                           (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    return plainText && !text().isEmpty() && !wordWrap() && margin() == 0 && indent() <= 0 &&
           frameWidth() == 0 && contentsMargins().isNull() && pixmap().isNull() &&
           picture().isNull() && !movie() && !(textInteractionFlags() & kSelectable);
}

bool FieldLabel::showsMnemonic() const
{
    // A label with a buddy turns "&" into the underlined shortcut letter, which takes no room.
    return buddy() && text().contains(u'&');
}

QSize FieldLabel::sizeHint() const
{
    if (!isPlainLine())
        return QLabel::sizeHint();
    const bool mnemonic = showsMnemonic();
    if (m_size.isValid() && m_measuredText == text() && m_measuredFont == font() &&
        m_measuredAlignment == alignment() && m_measuredMnemonic == mnemonic &&
        m_measuredMinimum == minimumSize())
        return m_size;

    // As QLabel measures a line: in a wide rectangle, its own alignment less the centring,
    // and the shortcut letter shown when it has one.
    int flags = QStyle::visualAlignment(layoutDirection(), alignment()) &
                ~(Qt::AlignVCenter | Qt::AlignHCenter);
    if (mnemonic)
        flags |= Qt::TextShowMnemonic;
    const QRect bounds = fontMetrics().boundingRect(0, 0, 2000, 2000, flags, text());
    m_size = bounds.size().expandedTo(minimumSize());
    m_measuredText = text();
    m_measuredFont = font();
    m_measuredAlignment = alignment();
    m_measuredMnemonic = mnemonic;
    m_measuredMinimum = minimumSize();
    return m_size;
}

QSize FieldLabel::minimumSizeHint() const
{
    if (!isPlainLine())
        return QLabel::minimumSizeHint();
    return sizeHint();
}
