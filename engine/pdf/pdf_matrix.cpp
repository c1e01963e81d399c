/*
 * Maps the point in place, computing both results before writing either.
 */
#include "engine/pdf/pdf_matrix.h"

void PdfMatrix::Transform(double& px, double& py) const
{
    const double tx = a * px + c * py + x;
    const double ty = b * px + d * py + y;
    px = tx;
    py = ty;
}
