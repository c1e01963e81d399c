#pragma once

#include <QString>

// A one-page PDF whose page a reader that honours /UserUnit shows as an A4 page (595 x 842
// points) or, when cropped, as its crop box of 535 x 762 points from (30, 40): its boxes are
// given in units of userUnit points, with /Rotate rotate. The page shows no content of its own.
void writeUserUnitPdf(const QString& path, double userUnit, int rotate, bool cropped);
