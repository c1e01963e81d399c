#pragma once

// A PDF transformation matrix [a b c d x y]: Transform maps (px, py) to
// (a*px + c*py + x, b*px + d*py + y), the PDF standard's rule.
struct PdfMatrix {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double x = 0.0;
    double y = 0.0;

    void Transform(double& px, double& py) const;
};
