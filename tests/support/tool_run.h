#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a command-line tool gave back.
struct ToolResult {
    int exitCode = -1;  // -1 when the tool could not be started or did not finish
    QByteArray output;  // standard output
    QByteArray errors;  // standard error
};

// Runs program with arguments and waits for it (up to a minute).
ToolResult runTool(const QString& program, const QStringList& arguments);
