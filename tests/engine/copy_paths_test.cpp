#include "engine/copy_names.h"

#include "support/qt_printers.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Guards against a name being read as a resource, a home folder or a parent folder, and against
// a name that is no file name of the folder getting a path at all.
TEST(CopyPathsTest, EveryPathIsAChildOfTheFolderOrNone)
{
    const struct {
        QString name;
        QString expected;
    } rows[] = {
        {":minutes.pdf", "/dest/:minutes.pdf"},
        {":/x", ""},
        {"~", "/dest/~"},
        {"..x", "/dest/..x"},
        {"two\nlines", "/dest/two\nlines"},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"../x", ""},
        {"a/b", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(childPath(QStringLiteral("/dest"), row.name), row.expected);
    }
    EXPECT_EQ(childPath(QStringLiteral("/"), QStringLiteral(":x")), QStringLiteral("/:x"));
}

// Guards against a destination that starts with ":" being taken for Qt's resources, and a
// relative one depending on later changes of the current folder.
TEST(CopyPathsTest, DestinationIsAnAbsoluteFolderOnDisk)
{
    const QString current = QDir::currentPath();
    EXPECT_EQ(destinationFolderPath(QStringLiteral(":copies")), current + QStringLiteral("/:copies"));
    EXPECT_EQ(destinationFolderPath(QStringLiteral("copies/")), current + QStringLiteral("/copies"));
    EXPECT_EQ(destinationFolderPath(QStringLiteral("/dest/../copies/")), QStringLiteral("/copies"));
}

}  // namespace
