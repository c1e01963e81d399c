#pragma once

#include <QString>

#include <exception>

// An error or warning as Event_Error receives it: a number and a message.
struct PdfProblem {
    int number = 0;
    QString message;
};

// qpdf's exceptions and warnings (QPDFExc) keep qpdf's error code and message; a system error
// of qpdf's becomes qpdf_e_system, any other exception qpdf_e_internal.
PdfProblem problemOf(const std::exception& error);
