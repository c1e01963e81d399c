#include "ui/main_window/preference_file.h"

#include "core/globals.h"
#include "core/translation.h"
#include "support/fresh_globals.h"
#include "support/qt_printers.h"
#include "support/scoped_locale.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>

namespace {

// What the opening puts in place before it reads the file.
const QString openingDesktop = QStringLiteral("/Desktop set by the opening");

void setOpeningDefaults()
{
    Globals = GlobalsState{};
    Globals.prefixName = Translation::dc_Piece_spc();
    Globals.dest_folder = openingDesktop;
}

// Everything the file stores, as one text, so that a failure shows which values differ.
std::string storedSettings(const GlobalsState& g, const StoredWindowValues& v)
{
    std::ostringstream out;
    for (const QString& line : v.lines)
        out << "line=" << line.toStdString() << '\n';
    for (const QString& size : v.sizes)
        out << "size=" << size.toStdString() << '\n';
    out << "NBCouleur=" << g.NBCouleur << "\nPosition=" << g.Position << "\ntype_Tampon=" << g.type_Tampon
        << "\nfl_petit_rond_trans=" << g.fl_petit_rond_trans << "\nfl_grand_rond_trans=" << g.fl_grand_rond_trans
        << "\nfl_change_nom=" << g.fl_change_nom << "\ndest_folder=" << g.dest_folder.toStdString()
        << "\nprefixName=" << g.prefixName.toStdString() << "\nangleRot=" << g.angleRot << "\noption_Inc=" << g.option_Inc
        << "\nfl_allPages=" << g.fl_allPages << "\nfl_Increment=" << g.fl_Increment
        << "\npostfixName=" << g.postfixName.toStdString() << "\nlistShown=" << v.listShown << "\nlistTop=" << v.listTop
        << "\nlistLeft=" << v.listLeft << "\nlistHeight=" << v.listHeight << "\nlistWidth=" << v.listWidth << '\n';
    return out.str();
}

// A user's settings where every stored value differs from its default.
StoredWindowValues setEverySetting(const QString& destination)
{
    Globals = GlobalsState{};
    Globals.type_Tampon = 2;
    Globals.NBCouleur = 3;
    Globals.Position = 1;
    Globals.angleRot = -12.75;
    Globals.fl_petit_rond_trans = true;
    Globals.fl_grand_rond_trans = false;
    Globals.fl_change_nom = false;
    Globals.dest_folder = destination;
    Globals.prefixName = QStringLiteral("Pièce n° ");
    Globals.postfixName = QStringLiteral(" (copie)");
    Globals.option_Inc = 2;
    Globals.fl_allPages = true;
    Globals.fl_Increment = true;
    StoredWindowValues values;
    values.lines = {QStringLiteral("ME & OTHERS LLP"), QStringLiteral("Associated Lawyers"), QStringLiteral("12 rue de l'Été"),
                    QStringLiteral("#i / #n"), QString(), QStringLiteral("Line six")};
    values.sizes = {QStringLiteral("14"), QStringLiteral("9"), QStringLiteral("8.5"), QStringLiteral("8"),
                    QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("6")};
    values.listShown = true;
    values.listTop = 40;
    values.listLeft = -20;
    values.listHeight = 300;
    values.listWidth = 260;
    return values;
}

class PreferenceFileTest : public FreshGlobals {
protected:
    // Each test gets its own home, so that the application-data folder of the standard paths'
    // test mode starts empty and no test sees another's file.
    void SetUp() override
    {
        FreshGlobals::SetUp();
        ASSERT_TRUE(m_home.isValid());
        m_savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        m_dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        ASSERT_TRUE(m_dataFolder.startsWith(m_home.path()));
        ASSERT_TRUE(QDir().mkpath(m_dataFolder));
    }

    void TearDown() override
    {
        qputenv("HOME", m_savedHome);
        FreshGlobals::TearDown();
    }

    QString dataPath(const QString& relative) const { return QDir(m_dataFolder).filePath(relative); }

    QStringList fileLines() const
    {
        QFile file(dataPath(QStringLiteral("Ombrelo2/OmbreloPref")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        lines.removeLast();  // after the last line end
        return lines;
    }

    void setFileLines(const QStringList& lines) const
    {
        QFile file(dataPath(QStringLiteral("Ombrelo2/OmbreloPref")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        file.write((lines.join(u'\n') + u'\n').toUtf8());
    }

    PreferenceFile::ShowMessage recordMessage()
    {
        return [this](const QString& message) { m_messages << message; };
    }

    QTemporaryDir m_home;
    QByteArray m_savedHome;
    QString m_dataFolder;
    QStringList m_messages;
};

}  // namespace

// What is written at close must come back at the next start, line by line, including from
// files of older versions, files cut short, destinations that went away and French locales.
TEST_F(PreferenceFileTest, WrittenSettingsComeBackAtTheNextStart)
{
    using Change = std::function<void(StoredWindowValues&)>;
    using Edit = std::function<void(QStringList& lines)>;
    using Expect = std::function<void(GlobalsState&, StoredWindowValues&)>;
    struct Case {
        const char* name;
        Change change;  // what the closing run holds beyond every setting
        Edit edit;      // what happens to the file between the two runs
        Expect expect;  // how the next start differs from what was written
        bool decimalComma = false;  // both runs in a French locale
    };
    const auto unchanged = [](auto&...) {};
    const Case cases[] = {
        {"every setting", unchanged, unchanged, unchanged},
        {"left position", [](StoredWindowValues&) { Globals.Position = -2; },
         [](QStringList& lines) { EXPECT_EQ(lines[14], QStringLiteral("-2-5")); }, unchanged},
        {"centre position", [](StoredWindowValues&) { Globals.Position = 0; },
         [](QStringList& lines) { EXPECT_EQ(lines[14], QStringLiteral("0-5")); }, unchanged},
        {"older three-place left", unchanged, [](QStringList& lines) { lines[14] = QStringLiteral("-1"); },
         [](GlobalsState& g, StoredWindowValues&) { g.Position = -2; }},
        {"older three-place right", unchanged, [](QStringList& lines) { lines[14] = QStringLiteral("1"); },
         [](GlobalsState& g, StoredWindowValues&) { g.Position = 2; }},
        {"cut off after line 19", unchanged, [](QStringList& lines) { lines = lines.mid(0, 19); },
         [](GlobalsState& g, StoredWindowValues& v) {
             g.dest_folder = openingDesktop;
             g.prefixName = Translation::dc_Piece_spc();
             g.angleRot = 0;
             g.option_Inc = 0;
             g.fl_allPages = false;
             g.fl_Increment = false;
             g.postfixName.clear();
             v.listShown = false;
             v.listTop = v.listLeft = v.listHeight = v.listWidth = 0;
         }},
        {"no destination", [](StoredWindowValues&) { Globals.dest_folder.clear(); },
         [](QStringList& lines) { EXPECT_EQ(lines[19], QStringLiteral("????")); },
         [](GlobalsState& g, StoredWindowValues&) { g.dest_folder = openingDesktop; }},
        {"destination deleted since", unchanged, [](QStringList& lines) { ASSERT_TRUE(QDir(lines[19]).removeRecursively()); },
         [](GlobalsState& g, StoredWindowValues&) { g.dest_folder = openingDesktop; }},
        {"empty prefix and suffix",
         [](StoredWindowValues&) {
             Globals.prefixName.clear();
             Globals.postfixName.clear();
         },
         unchanged, [](GlobalsState& g, StoredWindowValues&) { g.prefixName = Translation::dc_Piece_spc(); }},
        {"decimal comma locale", unchanged, [](QStringList& lines) { EXPECT_EQ(lines[21], QStringLiteral("-12.75")); },
         unchanged, true},
        {"line break typed into texts",
         [](StoredWindowValues& v) {
             Globals.postfixName = QStringLiteral("a\nb");
             v.lines[0] = QStringLiteral("c\r\nd");
         },
         [](QStringList& lines) { EXPECT_EQ(lines.size(), 31); },
         [](GlobalsState& g, StoredWindowValues& v) {
             g.postfixName = QStringLiteral("a b");
             v.lines[0] = QStringLiteral("c  d");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ScopedLocale> locale;
        if (c.decimalComma)
            locale.emplace(QLocale(QLocale::French, QLocale::France));
        const QString destination = QDir(m_home.path()).filePath(QStringLiteral("Stamped copies"));
        ASSERT_TRUE(QDir().mkpath(destination));
        StoredWindowValues written = setEverySetting(destination);
        c.change(written);
        PreferenceFile::write(written, recordMessage());
        GlobalsState expectedGlobals = Globals;
        StoredWindowValues expectedValues = written;
        c.expect(expectedGlobals, expectedValues);
        QStringList lines = fileLines();
        c.edit(lines);
        setFileLines(lines);

        setOpeningDefaults();
        StoredWindowValues read;
        EXPECT_TRUE(PreferenceFile::read(read, false, recordMessage()));
        EXPECT_EQ(storedSettings(Globals, read), storedSettings(expectedGlobals, expectedValues));
        EXPECT_EQ(m_messages, QStringList());
    }
}

// A missing file, a file only in the older folder while the new folder exists, or the Option
// key must start with the defaults and the first-use message.
TEST_F(PreferenceFileTest, FirstUseKeepsTheDefaults)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool optionKeyHeld;
    };
    const auto writeFileIn = [this](const QString& folder) {
        setEverySetting(QString());
        PreferenceFile::write(StoredWindowValues{}, recordMessage());
        if (folder != QLatin1String("Ombrelo2")) {
            ASSERT_TRUE(QDir(m_dataFolder).rename(QStringLiteral("Ombrelo2"), folder));
        }
    };
    const Case cases[] = {
        {"no folder and no file", [] {}, false},
        {"new folder empty, older folder with a file",
         [&] {
             writeFileIn(QStringLiteral("Ombrelo"));
             ASSERT_TRUE(QDir().mkpath(dataPath(QStringLiteral("Ombrelo2"))));
         },
         false},
        {"option key held", [&] { writeFileIn(QStringLiteral("Ombrelo2")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(m_dataFolder).removeRecursively());
        c.arrange();
        m_messages.clear();
        setOpeningDefaults();
        const GlobalsState defaults = Globals;

        StoredWindowValues read;
        EXPECT_FALSE(PreferenceFile::read(read, c.optionKeyHeld, recordMessage()));
        EXPECT_EQ(m_messages, QStringList{Translation::dc_alert_firstUse()});
        EXPECT_EQ(storedSettings(Globals, read), storedSettings(defaults, StoredWindowValues{}));
    }
}

// A file of the older version must be read, the close must write the new folder only, and
// the next start must read the new folder.
TEST_F(PreferenceFileTest, OlderFolderIsReadButNeverWritten)
{
    setEverySetting(QString());
    PreferenceFile::write(StoredWindowValues{}, recordMessage());
    ASSERT_TRUE(QDir(m_dataFolder).rename(QStringLiteral("Ombrelo2"), QStringLiteral("Ombrelo")));
    QFile olderFile(dataPath(QStringLiteral("Ombrelo/OmbreloPref")));
    ASSERT_TRUE(olderFile.open(QIODevice::ReadOnly));
    const QByteArray olderContent = olderFile.readAll();
    olderFile.close();

    setOpeningDefaults();
    StoredWindowValues values;
    EXPECT_TRUE(PreferenceFile::read(values, false, recordMessage()));
    EXPECT_EQ(Globals.NBCouleur, 3);

    Globals.NBCouleur = 4;
    PreferenceFile::write(values, recordMessage());
    ASSERT_TRUE(olderFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(olderFile.readAll(), olderContent);

    setOpeningDefaults();
    EXPECT_TRUE(PreferenceFile::read(values, false, recordMessage()));
    EXPECT_EQ(Globals.NBCouleur, 4);
    EXPECT_EQ(m_messages, QStringList());
}

// A place where the file cannot be written must say so instead of failing silently, and must
// not replace what stands there. Permission bits do not stop root, so the folder is blocked
// by a regular file of its name, and the file by a folder of its name.
TEST_F(PreferenceFileTest, UnwritablePlaceShowsUnableToSave)
{
    struct Case {
        const char* name;
        QString blocker;
        bool blockerIsFolder;
    };
    const Case cases[] = {
        {"a file in place of the folder", QStringLiteral("Ombrelo2"), false},
        {"a folder in place of the file", QStringLiteral("Ombrelo2/OmbreloPref"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(m_dataFolder).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(m_dataFolder));
        const QString blocker = dataPath(c.blocker);
        if (c.blockerIsFolder) {
            ASSERT_TRUE(QDir().mkpath(blocker));
        } else {
            QFile file(blocker);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        m_messages.clear();

        setEverySetting(QString());
        PreferenceFile::write(StoredWindowValues{}, recordMessage());
        EXPECT_EQ(m_messages, QStringList{Translation::dc_prefs_unable()});
        EXPECT_EQ(QFileInfo(blocker).isDir(), c.blockerIsFolder);
    }
}

// A file that exists but cannot be read must show the error's number and message, and the
// start must go on with the defaults.
TEST_F(PreferenceFileTest, ReadErrorShowsTheErrorAndKeepsTheDefaults)
{
    ASSERT_TRUE(QDir().mkpath(dataPath(QStringLiteral("Ombrelo2/OmbreloPref"))));
    setOpeningDefaults();
    const GlobalsState defaults = Globals;

    StoredWindowValues read;
    PreferenceFile::read(read, false, recordMessage());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith(Translation::dc_error() + QString::number(QFileDevice::OpenError) + u' '))
        << m_messages[0].toStdString();
    EXPECT_EQ(storedSettings(Globals, read), storedSettings(defaults, StoredWindowValues{}));
}

// A file edited by hand or damaged must not make the program compute with numbers that do not
// fit: every number is read within its range, and a value outside it reads as an empty line
// does. Values within range that the opening corrects itself are not corrected here.
TEST_F(PreferenceFileTest, NumbersOutsideTheirRangeReadAsZero)
{
    using Expect = std::function<void(GlobalsState&, StoredWindowValues&)>;
    struct Case {
        const char* name;
        int line;  // 1-based
        QString text;
        Expect expect;  // how the start differs from what was written
    };
    const auto position = [](int value) { return [value](GlobalsState& g, StoredWindowValues&) { g.Position = value; }; };
    const Case cases[] = {
        {"older position that overflows when doubled", 15, QStringLiteral("1777777777"), position(0)},
        {"older position just past the doubling", 15, QStringLiteral("1073741824"), position(0)},
        {"older position off its scale", 15, QStringLiteral("2"), position(0)},
        {"position beyond 32 bits", 15, QStringLiteral("99999999999-5"), position(0)},
        {"largest position", 15, QStringLiteral("2147483647-5"), position(0)},
        {"smallest position", 15, QStringLiteral("-2147483648-5"), position(0)},
        {"colour beyond 32 bits", 14, QStringLiteral("4294967296"),
         [](GlobalsState& g, StoredWindowValues&) { g.NBCouleur = 0; }},
        {"colour off the palette is the opening's to correct", 14, QStringLiteral("7"),
         [](GlobalsState& g, StoredWindowValues&) { g.NBCouleur = 7; }},
        {"incrementing option kept as read", 23, QStringLiteral("2147483647"),
         [](GlobalsState& g, StoredWindowValues&) { g.option_Inc = 2147483647; }},
        {"list window left that overflows its right edge", 29, QStringLiteral("2147483647"),
         [](GlobalsState&, StoredWindowValues& v) { v.listLeft = 0; }},
        {"list window top far above", 28, QStringLiteral("-2147483648"),
         [](GlobalsState&, StoredWindowValues& v) { v.listTop = 0; }},
        {"list window width beyond a widget's", 31, QStringLiteral("2147483647"),
         [](GlobalsState&, StoredWindowValues& v) { v.listWidth = 0; }},
        {"negative list window height", 30, QStringLiteral("-5"),
         [](GlobalsState&, StoredWindowValues& v) { v.listHeight = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString destination = QDir(m_home.path()).filePath(QStringLiteral("Stamped copies"));
        ASSERT_TRUE(QDir().mkpath(destination));
        const StoredWindowValues written = setEverySetting(destination);
        PreferenceFile::write(written, recordMessage());
        GlobalsState expectedGlobals = Globals;
        StoredWindowValues expectedValues = written;
        c.expect(expectedGlobals, expectedValues);
        QStringList lines = fileLines();
        lines[c.line - 1] = c.text;
        setFileLines(lines);

        setOpeningDefaults();
        StoredWindowValues read;
        EXPECT_TRUE(PreferenceFile::read(read, false, recordMessage()));
        EXPECT_EQ(storedSettings(Globals, read), storedSettings(expectedGlobals, expectedValues));
    }
}
