#include "support/tool_run.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Installs the build, as `cmake --install` does, into a temporary folder that stands for the root
// of the system (DESTDIR), under the prefix /usr that the Debian package uses.
class InstalledProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), m_root.path());
        QProcess install;
        install.setProcessEnvironment(environment);
        install.start(QStringLiteral(OMBRELO_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(OMBRELO_BINARY_DIR), QStringLiteral("--prefix"), QStringLiteral("/usr")});
        ASSERT_TRUE(install.waitForFinished(120000)) << install.errorString().toStdString();
        ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    }

    // The installed file of path under the prefix, as the installed program itself names it.
    QString installed(const QString& path) const
    {
        return QDir(m_root.path()).canonicalPath() + QStringLiteral("/usr/") + path;
    }

    QTemporaryDir m_root;
};

QString textOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Guards against a file missing from the installation, or put where the desktop, the program or
// Debian's tools (the package's copyright file and changelog) do not look for it.
TEST_F(InstalledProgramTest, EveryFileIsWhereTheDesktopAndTheProgramLook)
{
    EXPECT_TRUE(QFileInfo(installed("bin/ombrelo")).isExecutable());
    EXPECT_FALSE(QImage(installed("share/ombrelo/type1.png")).isNull());
    EXPECT_FALSE(QImage(installed("share/ombrelo/type2.png")).isNull());
    EXPECT_TRUE(QFileInfo::exists(installed("share/ombrelo/translations/ombrelo_fr.qm")));

    const QStringList entry = textOf(installed("share/applications/ombrelo.desktop")).split(u'\n');
    for (const char* line : {"[Desktop Entry]", "Type=Application", "Name=Ombrelo", "Exec=ombrelo", "Icon=ombrelo"})
        EXPECT_TRUE(entry.contains(QLatin1String(line))) << line;
    for (const int size : {16, 24, 32, 48, 128, 256}) {
        const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/ombrelo.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size));
    }

    EXPECT_TRUE(textOf(installed("share/doc/ombrelo/copyright"))
                    .startsWith(QLatin1String("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    const ToolResult changelog = runTool(QStringLiteral("gzip"), {QStringLiteral("-dc"), installed("share/doc/ombrelo/changelog.gz")});
    EXPECT_EQ(changelog.exitCode, 0) << changelog.errors.toStdString();
    EXPECT_TRUE(changelog.output.startsWith("ombrelo (" OMBRELO_VERSION ") ")) << "the latest entry is not this version's:\n"
                                                                              << changelog.output.left(200).toStdString();
}

// Guards against an installed program that looks for its resources in the build folder only:
// started from the installation in French, it must load both stamp pictures, the French texts
// and its icon in every size from there, and Qt's French texts from Qt's folder. Its log of the resource files
// ("ombrelo.resources") says what it loaded; the program is stopped once it has said it all.
TEST_F(InstalledProgramTest, ProgramFindsItsPicturesAndFrenchTexts)
{
    // A preference file, even an empty one, lets the window open without the first-use message,
    // so that the stamp-type pictures are painted at once.
    const QString home = m_root.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/.local/share/Ombrelo2")));
    QFile preferences(home + QStringLiteral("/.local/share/Ombrelo2/OmbreloPref"));
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    preferences.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("ombrelo.resources.debug=true"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(installed("bin/ombrelo"), {});
    ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();

    QStringList expected = {
        "picture loaded: " + installed("share/ombrelo/type1.png"),
        "picture loaded: " + installed("share/ombrelo/type2.png"),
        "translation loaded: " + installed("share/ombrelo/translations/ombrelo_fr.qm"),
        "translation loaded: " + QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fr.qm",
    };
    for (const int size : {16, 24, 32, 48, 128, 256})
        expected.append("icon loaded: " + installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/ombrelo.png").arg(size)));
    const auto saidAll = [&expected](const QString& log) {
        return std::ranges::all_of(expected, [&log](const QString& line) { return log.contains(line); });
    };
    QString log;
    const QDeadlineTimer deadline(60000);
    while (!saidAll(log) && !deadline.hasExpired() && program.state() == QProcess::Running) {
        program.waitForReadyRead(500);
        log += QString::fromUtf8(program.readAllStandardError());
    }
    program.kill();
    program.waitForFinished();
    log += QString::fromUtf8(program.readAllStandardError());

    for (const QString& line : expected)
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\nin the log:\n" << log.toStdString();
}

}  // namespace
