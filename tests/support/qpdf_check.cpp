/*
 * Runs qpdf --check on a file and reports the result as a GoogleTest assertion: only exit code
 * zero passes, and a failure carries qpdf's output and error text.
 */
#include "qpdf_check.h"

#include "tool_run.h"

::testing::AssertionResult qpdfCheckPasses(const QString& pdfPath)
{
    const ToolResult result = runTool("qpdf", {"--check", pdfPath});
    if (result.exitCode == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "qpdf --check " << pdfPath.toStdString() << " exited with "
                                         << result.exitCode << ":\n" << result.output.toStdString()
                                         << result.errors.toStdString();
}
