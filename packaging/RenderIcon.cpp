// Draws an SVG icon as a square PNG of the given size, for the icon theme's fixed-size folders
// that desktops without SVG icon support read.
//   dulo-render-icon INPUT.svg SIZE OUTPUT.png

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream err(stderr);
    bool sized = false;
    const int size = arguments.size() == 4 ? arguments.at(2).toInt(&sized) : 0;
    if (!sized || size <= 0 || size > 4096) {
        err << "usage: dulo-render-icon INPUT.svg SIZE OUTPUT.png\n";
        return 2;
    }
    QSvgRenderer svg(arguments.at(1));
    if (!svg.isValid()) {
        err << "dulo-render-icon: " << arguments.at(1) << " is not an SVG picture\n";
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        svg.render(&painter, QRectF(0, 0, size, size));
    }
    if (!image.save(arguments.at(3), "PNG")) {
        err << "dulo-render-icon: cannot write " << arguments.at(3) << '\n';
        return 1;
    }
    return 0;
}
