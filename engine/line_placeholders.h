#pragma once

#include <QString>

// Line 4 of the ring stamp: every "#i" becomes the page index i, then every "#n" the page
// count n ("#i of #n" with 3 and 10 gives "3 of 10").
QString ConvertText(const QString& t, const QString& i, const QString& n);
