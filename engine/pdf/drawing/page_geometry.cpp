/*
 * Reads a page's boxes, rotation and user unit into a PageGeometry that keeps its box in points
 * and maps drawing points into user space through a matrix chosen by its orientation. The
 * orientation starts at 0 and is set apart from the /Rotate read from the page; width, height and
 * the matrix follow only the orientation.
 */
#include "engine/pdf/drawing/page_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr PdfBox usLetter {0.0, 0.0, 612.0, 792.0};

std::optional<PdfBox> boxOf(QPDFObjectHandle array)
{
    if (!array.isRectangle())
        return std::nullopt;
    const QPDFObjectHandle::Rectangle r = array.getArrayAsRectangle();
    // Corners in either order are normalised: [612 792 0 0] gives left 0, bottom 0, right 612, top
    // 792.
    const PdfBox box {std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::max(r.llx, r.urx), std::max(r.lly, r.ury)};
    // The negated test also rejects NaN sizes, for which every comparison is false, along with
    // empty boxes.
    if (!(box.width() > 0.0 && box.height() > 0.0))
        return std::nullopt;
    return box;
}

std::optional<PdfBox> intersection(const PdfBox& a, const PdfBox& b)
{
    const PdfBox box {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
        std::min(a.top, b.top)};
    if (!(box.width() > 0.0 && box.height() > 0.0))
        return std::nullopt;
    return box;
}

} // namespace

std::optional<int> quarterTurn(double degrees)
{
    // -90 passes, since fmod gives -0.0, which equals 0; fmod(-90, 360) is -90, and adding 360
    // gives 270.
    if (!std::isfinite(degrees) || std::fmod(degrees, 90.0) != 0.0)
        return std::nullopt;
    const double turned = std::fmod(degrees, 360.0);
    return int(turned < 0.0 ? turned + 360.0 : turned);
}

// With a user unit of 2, a box 0 0 612 792 is kept as 0 0 1224 1584 points.
PageGeometry::PageGeometry(const PdfBox& box, int rotation, double userUnit)
    : m_box {box.left * userUnit, box.bottom * userUnit, box.right * userUnit, box.top * userUnit}
    , m_rotation(rotation)
    , m_userUnit(userUnit)
{
}

PageGeometry PageGeometry::ofPage(QPDFPageObjectHelper& page, bool visibleCoords)
{
    const PdfBox mediaBox = boxOf(page.getAttribute("/MediaBox", false)).value_or(usLetter);
    PdfBox box = mediaBox;
    if (visibleCoords) {
        // A crop box that misses the media box altogether shows the media box, as readers do.
        if (const std::optional<PdfBox> cropBox = boxOf(page.getAttribute("/CropBox", false)))
            box = intersection(*cropBox, mediaBox).value_or(mediaBox);
    }
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    const int rotation = rotate.isNumber() ? quarterTurn(rotate.getNumericValue()).value_or(0) : 0;
    // /UserUnit belongs to the page itself: it is not inherited.
    QPDFObjectHandle unit = page.getObjectHandle().getKey("/UserUnit");
    const double userUnit = unit.isNumber() ? unit.getNumericValue() : 1.0;
    // The reciprocal must be finite too, since the stamp is drawn through a scale of 1 / userUnit;
    // a tiny unit whose reciprocal overflows falls back to 1.
    return PageGeometry(box, rotation, userUnit > 0.0 && std::isfinite(userUnit) && std::isfinite(1.0 / userUnit) ? userUnit : 1.0);
}

double PageGeometry::width() const
{
    return m_orientation % 180 == 0 ? m_box.width() : m_box.height();
}

double PageGeometry::height() const
{
    return m_orientation % 180 == 0 ? m_box.height() : m_box.width();
}

// The corner of the box that is displayed lower left becomes the origin, and the user-space
// direction that is displayed as "right" becomes the x axis.
PdfMatrix PageGeometry::toUser() const
{
    const PdfBox& b = m_box;
    switch (m_orientation) {
    case 90:
        // Read as a PDF matrix, orientation 90 on box 0 0 612 792 sends drawing (0, 0) to user
        // (612, 0) and the drawing x axis along user y.
        return {0.0, 1.0, -1.0, 0.0, b.right, b.bottom};
    case 180:
        return {-1.0, 0.0, 0.0, -1.0, b.right, b.top};
    case 270:
        return {0.0, -1.0, 1.0, 0.0, b.left, b.top};
    default:
        return {1.0, 0.0, 0.0, 1.0, b.left, b.bottom};
    }
}

QPointF PageGeometry::toUserSpace(QPointF point) const
{
    double x = point.x();
    double y = point.y();
    toUser().Transform(x, y);
    return {x, y};
}
