/*
 * Starts from qpdf_e_internal and the exception's UTF-8 message, then narrows the number by the
 * exception's dynamic type, QPDFExc first.
 */
#include "engine/pdf/pdf_problem.h"

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFSystemError.hh>

PdfProblem problemOf(const std::exception& error)
{
    PdfProblem problem {qpdf_e_internal, QString::fromUtf8(error.what())};
    if (const auto* qpdfError = dynamic_cast<const QPDFExc*>(&error))
        problem.number = qpdfError->getErrorCode();
    else if (dynamic_cast<const QPDFSystemError*>(&error))
        problem.number = qpdf_e_system;
    return problem;
}
