/*
 * Runs a tool for a test and collects its output, errors and exit code, killing it after sixty
 * seconds.
 */
#include "tool_run.h"

#include <QProcess>

ToolResult runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolResult result;
    // A program that never started also fails this wait, so errors then holds QProcess's reason.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        result.errors = program.toUtf8() + " did not run: " + process.errorString().toUtf8();
        return result;
    }
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}
