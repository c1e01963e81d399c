#pragma once

#include "engine/pdf/pdf_matrix.h"

#include <qpdf/QPDFPageObjectHelper.hh>

#include <QPointF>

#include <optional>

// A rectangle of PDF user space, normalised so that left <= right and bottom <= top.
struct PdfBox {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;

    double width() const { return right - left; }
    double height() const { return top - bottom; }
};

// degrees as a quarter turn 0, 90, 180 or 270 (-90 gives 270, 450 gives 90); nothing when it
// is not a whole multiple of 90.
std::optional<int> quarterTurn(double degrees);

// The drawing coordinates of one page: PDF points, y up, the origin at the lower-left corner
// of the page's box, the axes turned by the orientation (see PdfDocument's header for the
// worked example). The box is the visible area (crop box clipped to the media box) or, with
// visible coordinates off, the media box.
//
// A page's /UserUnit makes one unit of its user space that many points. Drawing stays in
// points: toUserSpace gives user space measured in points (user space times the user unit),
// and the stamp's content stream draws through a scale of 1 / userUnit(), so that sizes,
// widths and places come out as a reader that honours the user unit shows them.
class PageGeometry {
public:
    PageGeometry() = default;
    PageGeometry(const PdfBox& box, int rotation, double userUnit = 1.0);

    // Reads the page's boxes and /Rotate, inherited from the page tree where the page lacks
    // them, and its /UserUnit. A missing or broken media box counts as US Letter (612 x 792),
    // as readers take it; a /Rotate that is not a quarter turn counts as 0; a /UserUnit that is
    // not a positive number counts as 1.
    static PageGeometry ofPage(QPDFPageObjectHelper& page, bool visibleCoords);

    // Points per unit of the page's user space.
    double userUnit() const { return m_userUnit; }

    // The page's /Rotate, 0, 90, 180 or 270 (clockwise, as the page is displayed).
    int rotation() const { return m_rotation; }
    // Turns the axes so that "up" is up on the page displayed with /Rotate orientation.
    void setOrientation(int orientation) { m_orientation = orientation; }

    // The displayed size, in points.
    double width() const;
    double height() const;
    // A drawing point in PDF user space, measured in points.
    QPointF toUserSpace(QPointF point) const;
    // A drawing angle (degrees counter-clockwise) in PDF user space.
    double toUserAngle(double degrees) const { return degrees + m_orientation; }

private:
    PdfMatrix toUser() const;

    PdfBox m_box;  // in points
    int m_rotation = 0;
    double m_userUnit = 1.0;
    int m_orientation = 0;
};
