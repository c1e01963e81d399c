#pragma once

#include <QString>

#include <gtest/gtest.h>

// Success when `qpdf --check` finds neither errors nor warnings in pdfPath; the failure
// message carries qpdf's report.
::testing::AssertionResult qpdfCheckPasses(const QString& pdfPath);
