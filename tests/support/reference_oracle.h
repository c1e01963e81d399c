#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <set>

// Success when every reference of a copy appended to its source resolves as it did in the
// source: a reference that led nowhere (null) still does, one that led to an object leads to an
// object of the same type (a page still finds its image, its font, its inherited box), and every
// reference that only the copy holds leads to an object the copy defines. `qpdf --check` sees
// none of this: a reference to an undefined object is valid PDF. The trailers count as objects.
::testing::AssertionResult referencesResolveAsInSource(const QString& source, const QString& copy);

// The object numbers that qpdf reads as references anywhere in a file's objects and trailer
// ("N G R" parsed, whether or not the object exists).
std::set<long long> referencesQpdfReads(const QString& path);
