#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <string>

// The file identifier in the trailer, /ID: an array of two byte strings, the first kept from
// the file's first version, the second changed by every writer. Files in the wild have other
// things there ([null <...>], one string, a bare string), which qpdf's writer refuses or warns
// about. A malformed /ID is replaced by a new one, made as writers make one for a file that has
// none: both strings the MD5 digest of the time and of what identifies the file (seed).
// A well-formed /ID is left as it is.
void repairTrailerId(QPDF& pdf, const std::string& seed);
// Whether id is a well-formed /ID: an array of two byte strings.
bool isWellFormedTrailerId(QPDFObjectHandle id);
