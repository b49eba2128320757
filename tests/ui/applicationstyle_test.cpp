// The application's style draws what Fusion draws, pixel for pixel: fields from its picture
// cache, tall frames in bands.

#include "ui/style/ApplicationStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Renders the widget, laid out at the size, in the style.
QImage render(QWidget &widget, QStyle *style, QSize size)
{
    // QWidget::setStyle does not reach child widgets, so each child gets the style on its own.
    // Without the loop a group box's label and field would be drawn in the application's style in
    // both images and would prove nothing.
    widget.setStyle(style);
    for (QWidget *child : widget.findChildren<QWidget *>())
        child->setStyle(style);
    widget.resize(size);
    // Shown (off the screen), so that the tab widget lays out its pane.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.show();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. One fixed colour under both renderings keeps unpainted
    // spots equal, so that the comparison sees only what the styles drew.
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

} // namespace

// Each data row builds the same widget twice, renders one in Fusion and one in the application's
// style, and asks for equal images. The styles are made once and shared by all the rows.
class ApplicationStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fusion.reset(QStyleFactory::create(QStringLiteral("fusion")));
        QVERIFY(m_fusion);
        QApplication::setStyle(QStringLiteral("fusion"));
        m_style = std::make_unique<ApplicationStyle>();
        QCOMPARE(m_style->baseStyle()->name().toLower(), QStringLiteral("fusion"));
    }

    void drawsWhatFusionDraws_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::newRow("field") << QStringLiteral("field") << QSize(158, 22);
        // Repeats the kind and size of the row above, whose drawing may already be in the pixmap
        // cache. It has to stay after that row, and nothing may clear the cache in between.
        QTest::newRow("field, again from the cache") << QStringLiteral("field") << QSize(158, 22);
        QTest::newRow("wide field") << QStringLiteral("field") << QSize(247, 30);
        QTest::newRow("disabled field") << QStringLiteral("disabled field") << QSize(178, 22);
        QTest::newRow("field with focus") << QStringLiteral("focused field") << QSize(178, 22);
        QTest::newRow("group box, one band") << QStringLiteral("group") << QSize(300, 60);
        QTest::newRow("group box, several bands") << QStringLiteral("group") << QSize(421, 219);
        QTest::newRow("group box, a band of one row") << QStringLiteral("group") << QSize(200, 129);
        QTest::newRow("tab pane") << QStringLiteral("tabs") << QSize(700, 450);
    }

    void drawsWhatFusionDraws()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        const std::function<std::unique_ptr<QWidget>()> make = [&]() -> std::unique_ptr<QWidget> {
            // Matches "field", "disabled field" and "focused field" alike; the lines below tell
            // them apart.
            if (kind.endsWith(QLatin1String("field"))) {
                auto field = std::make_unique<QLineEdit>(QStringLiteral("12.50"));
                field->setEnabled(kind != QLatin1String("disabled field"));
                if (kind == QLatin1String("focused field"))
                    field->setAttribute(Qt::WA_KeyboardFocusChange);
                return field;
            }
            if (kind == QLatin1String("group")) {
                auto group =
                    std::make_unique<QGroupBox>(QStringLiteral("Corners and intersections"));
                // The layout belongs to the group box and hands it the widgets added, so deleting
                // the group frees them all.
                auto *layout = new QVBoxLayout(group.get());
                layout->addWidget(new QLabel(QStringLiteral("Inside 90\u00b0 corners:")));
                layout->addWidget(new QLineEdit(QStringLiteral("4")));
                return group;
            }
            auto tabs = std::make_unique<QTabWidget>();
            tabs->addTab(new QLabel(QStringLiteral("Wall Entry")), QStringLiteral("Wall Entry"));
            tabs->addTab(new QWidget, QStringLiteral("Openings"));
            return tabs;
        };
        // Two separate widgets from one recipe, so that nothing the first style leaves on a widget
        // can reach the other image.
        const std::unique_ptr<QWidget> plain = make();
        const std::unique_ptr<QWidget> ours = make();
        const QImage expected = render(*plain, m_fusion.get(), size);
        const QImage actual = render(*ours, m_style.get(), size);
        QCOMPARE(actual, expected);
    }

    void aFieldOfAnotherSizeIsNotTakenFromTheCache()
    {
        // Starts from an empty cache, so that the 60 x 22 field is drawn first. If its picture
        // were found again without regard to size, the 90 x 26 field would differ from Fusion's.
        QPixmapCache::clear();
        QLineEdit small(QStringLiteral("1")), large(QStringLiteral("1"));
        render(small, m_style.get(), QSize(60, 22));
        const QImage second = render(large, m_style.get(), QSize(90, 26));
        QCOMPARE(second, render(large, m_fusion.get(), QSize(90, 26)));
    }

private:
    // Widgets do not own a style set on them, so the styles live here and outlast the widgets of
    // each test.
    std::unique_ptr<QStyle> m_fusion;
    std::unique_ptr<ApplicationStyle> m_style;
};

QTEST_MAIN(ApplicationStyleTest)
#include "applicationstyle_test.moc"
