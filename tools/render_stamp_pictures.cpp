// Draws, with the preview's drawing, the two stamp-type pictures type1.png (block stamp) and
// type2.png (ring stamp) into the first folder given, and the application's icon, the ring
// stamp in blue on a transparent square, as <size>x<size>/ombrelo.png into the second. Up to
// 32 pixels, where the ring's lines would be a blur, the icon is the ring and its number alone,
// so that it reads in a title bar.

#include "core/globals.h"
#include "engine/stamp_vocabulary.h"
#include "ui/main_window/preview_text_metrics.h"
#include "ui/main_window/stamp_preview_painter.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdio>

namespace {

constexpr QSize PictureSize(236, 158);  // twice the chooser's 118 x 79
constexpr double PictureMargin = 6.0;   // kept in proportion on the icons
constexpr int IconSizes[] = {16, 24, 32, 48, 128, 256};  // title bar, menus, panels, launchers
constexpr int LargestPlainIcon = 32;

QRectF shapeBounds(const PreviewShape& shape)
{
    if (shape.kind != PreviewShape::Kind::Text)
        return {shape.x - shape.width / 2.0, shape.y - shape.height / 2.0, shape.width, shape.height};
    const double width = PreviewTextMetrics::width(shape.text, shape.size);
    const double ascent = PreviewTextMetrics::ascent(shape.size);
    return {shape.x - width / 2.0, shape.y - ascent, width, ascent + PreviewTextMetrics::descent(shape.size)};
}

// The stamp of the fields, as large as fits in size less a margin, centred on background.
QImage picture(const StampFields& fields, QSize size, const QColor& background, const QColor& ink)
{
    const StampGroup group = layoutStampPreview(fields);
    QRectF bounds;
    for (const PreviewShape& shape : group.shapes)
        bounds |= shapeBounds(shape);

    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const double margin = PictureMargin * size.height() / PictureSize.height();
    const double scale = std::min((size.width() - 2 * margin) / bounds.width(), (size.height() - 2 * margin) / bounds.height());
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.scale(scale, scale);
    painter.translate(-bounds.center());
    drawStampGroup(painter, group, ink);
    return image;
}

StampFields sampleFields(const QString& line3, const QString& line4)
{
    StampFields fields;
    fields.texts = {QStringLiteral("12"), QStringLiteral("ME & OTHERS LLP"), QStringLiteral("Associated Lawyers"),
                    line3, line4, QString(), QString()};
    fields.sizes = {20, 14, 12, 10, 10, 10, 10};
    return fields;
}

// The small icon: the ring stamp reduced to a ring and its number, drawn to the pixel grid with
// a line and a figure thick enough to stay sharp at 16 pixels.
QImage plainRing(int size, const QColor& ink)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const double line = std::max(1.5, size / 9.0);
    painter.setPen(QPen(ink, line));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(line / 2, line / 2, size - line, size - line));
    QFont figure = PreviewTextMetrics::font(10);
    figure.setBold(true);
    figure.setPixelSize(qRound(size * 0.72));
    painter.setFont(figure);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("1"));
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_stamp_pictures <pictures folder> <icons folder>\n");
        return 2;
    }
    const QDir pictures(QString::fromLocal8Bit(argv[1]));
    const QDir icons(QString::fromLocal8Bit(argv[2]));
    const StampFields blockFields = sampleFields(QStringLiteral("42 Bd du Palais"), QStringLiteral("75000 PARIS"));
    const StampFields ringFields = sampleFields(QStringLiteral("Piece n°"), QStringLiteral("Page 1/3"));

    bool written = true;
    Globals.type_Tampon = int(StampType::Block);
    written &= picture(blockFields, PictureSize, Qt::white, Qt::black).save(pictures.filePath(QStringLiteral("type1.png")));
    Globals.type_Tampon = int(StampType::Ring);
    written &= picture(ringFields, PictureSize, Qt::white, Qt::black).save(pictures.filePath(QStringLiteral("type2.png")));

    // The icon's outer circle is white, so that the stamp reads on dark panels too.
    Globals.fl_grand_rond_trans = false;
    for (const int size : IconSizes) {
        const QString folder = QStringLiteral("%1x%1").arg(size);
        written &= icons.mkpath(folder)
            && (size <= LargestPlainIcon ? plainRing(size, stampColour(ColourCode::Blue))
                                         : picture(ringFields, QSize(size, size), Qt::transparent, stampColour(ColourCode::Blue)))
                   .save(icons.filePath(folder + QStringLiteral("/ombrelo.png")));
    }
    return written ? 0 : 1;
}
