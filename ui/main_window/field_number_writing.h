#pragma once

#include <QString>

// A number as the user's locale writes it in a field (the offset and the angle), without group
// separators and with as many digits as it takes for readFieldNumber to read back the same value.
QString writeFieldNumber(double value);
