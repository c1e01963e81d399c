// Draws the two stamp-type pictures, type1.png (block stamp) and type2.png (ring stamp), with
// the preview's drawing, into the folder given as the argument.

#include "core/globals.h"
#include "ui/main_window/preview_text_metrics.h"
#include "ui/main_window/stamp_preview_painter.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int PictureWidth = 236;  // twice the chooser's 118 x 79
constexpr int PictureHeight = 158;
constexpr double Margin = 6.0;

QRectF shapeBounds(const PreviewShape& shape)
{
    if (shape.kind != PreviewShape::Kind::Text)
        return {shape.x - shape.width / 2.0, shape.y - shape.height / 2.0, shape.width, shape.height};
    const double width = PreviewTextMetrics::width(shape.text, shape.size);
    const double ascent = PreviewTextMetrics::ascent(shape.size);
    return {shape.x - width / 2.0, shape.y - ascent, width, ascent + PreviewTextMetrics::descent(shape.size)};
}

QImage picture(const StampFields& fields)
{
    const StampGroup group = layoutStampPreview(fields);
    QRectF bounds;
    for (const PreviewShape& shape : group.shapes)
        bounds |= shapeBounds(shape);

    QImage image(PictureWidth, PictureHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const double scale = std::min((PictureWidth - 2 * Margin) / bounds.width(), (PictureHeight - 2 * Margin) / bounds.height());
    painter.translate(PictureWidth / 2.0, PictureHeight / 2.0);
    painter.scale(scale, scale);
    painter.translate(-bounds.center());
    drawStampGroup(painter, group, Qt::black);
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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_stamp_pictures <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    Globals.type_Tampon = 1;
    const bool block = picture(sampleFields(QStringLiteral("42 Bd du Palais"), QStringLiteral("75000 PARIS")))
                           .save(folder.filePath(QStringLiteral("type1.png")));
    Globals.type_Tampon = 2;
    const bool ring = picture(sampleFields(QStringLiteral("Piece n°"), QStringLiteral("Page 1/3")))
                          .save(folder.filePath(QStringLiteral("type2.png")));
    return block && ring ? 0 : 1;
}
