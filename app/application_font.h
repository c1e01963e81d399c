#pragma once

#include <QFont>

// The font of every control: the system's general font family at 8 points. The controls keep
// the sizes of the window's layout, and at the usual 9 points a wide family such as DejaVu Sans
// fills "Document number:" to the last pixel before its field; 8 points leaves every caption,
// label and field text a margin.
QFont applicationFont();
