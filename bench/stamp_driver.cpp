// stamp-driver: runs the real stamping job headless on the files given, as one drop, for the
// end-to-end tests and the benchmark. Not installed.
//
//   stamp-driver --dest DIR [options] FILE...
//
// Prints the result label's text, then "number: " and the number field's text after the run,
// then "pages: " and the page-list field's text. Exit status 0 when the run reached its report
// with a copy of every PDF given; 1 when it stopped early (a size of 0, no destination, a failed
// import), when a copy could not be written, or when a file given does not exist or is not a
// file (each such file, and why, is printed on stderr); 2 for bad options. The run itself is
// the window's: it goes on past such files, skipping what is not a file without a word and
// reporting a copy not written only through the PDF error prompt. The driver ends once its
// copies are in place and its report printed, without freeing what the system takes back.

#include "core/allocator_tuning.h"
#include "core/globals.h"
#include "core/program_end.h"
#include "core/translation.h"
#include "engine/document_type.h"
#include "engine/plain_stamp_form.h"
#include "engine/stamping_job.h"
#include "engine/user_services.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr int ReportReached = 0;
constexpr int StoppedEarly = 1;
constexpr int BadOptions = 2;

// Answers the job without a person: messages go to stderr, the folder chooser chooses
// nothing, no viewer is opened but the copies that would be are counted, and every PDF error
// is answered "Continue" (the error, which names the file that could not be written and why,
// goes to stderr).
class UnattendedServices : public UserServices {
public:
    void showMessage(const QString& text) override { QTextStream(stderr) << text << Qt::endl; }
    QString chooseDestinationFolder() override { return QString(); }
    void openInDefaultViewer(const QString&) override { ++copiesWritten; }
    PdfErrorAnswer askAboutPdfError(bool, const QString& message, const QString& explanation) override
    {
        QTextStream(stderr) << message << ' ' << explanation << Qt::endl;
        return PdfErrorAnswer::Continue;
    }

    int copiesWritten = 0;
};

// Prints each of files that does not exist or is not a file, and why. False when there is one.
bool allAreFiles(const QStringList& files)
{
    bool all = true;
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (info.isFile())
            continue;
        QTextStream(stderr) << file << (info.exists() ? ": not a file" : ": no such file") << Qt::endl;
        all = false;
    }
    return all;
}

std::optional<int> wholeNumber(const QString& text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// "N=TEXT" with N within lowest..highest: sets the field N of the form to TEXT.
bool setIndexedFields(const QStringList& values, int lowest, int highest,
                      void (PlainStampForm::*setter)(int, const QString&), PlainStampForm& form)
{
    for (const QString& value : values) {
        const qsizetype equals = value.indexOf(u'=');
        const std::optional<int> index = wholeNumber(value.left(equals), lowest, highest);
        if (equals < 0 || !index)
            return false;
        (form.*setter)(*index, value.mid(equals + 1));
    }
    return true;
}

// Sets the form and the settings from the options, as a user would in the main window.
// False when an option's value is out of range.
bool applyOptions(const QCommandLineParser& parser, PlainStampForm& form)
{
    const QString dest = parser.value(QStringLiteral("dest"));
    Globals.dest_folder = dest.isEmpty() ? QString() : QFileInfo(dest).absoluteFilePath();
    form.setNumberText(parser.value(QStringLiteral("number")));
    if (!setIndexedFields(parser.values(QStringLiteral("line")), 1, 6, &PlainStampForm::setDataText, form)
        || !setIndexedFields(parser.values(QStringLiteral("size")), 0, 6, &PlainStampForm::setSizeText, form))
        return false;

    const struct {
        const char* name;
        int lowest;
        int highest;
        qint32* setting;
    } ranged[] = {
        {"type", 1, 2, &Globals.type_Tampon},
        {"color", 0, 4, &Globals.NBCouleur},
        {"place", -2, 2, &Globals.Position},
        {"delta-y", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &Globals.delta_Y},
        {"next-option", 0, 2, &Globals.option_Inc},
        {"widest", 0, 6, &Globals.ind_Largeur_max},
    };
    for (const auto& option : ranged) {
        if (!parser.isSet(QLatin1String(option.name)))
            continue;
        const std::optional<int> value = wholeNumber(parser.value(QLatin1String(option.name)), option.lowest, option.highest);
        if (!value)
            return false;
        *option.setting = *value;
    }
    if (parser.isSet(QStringLiteral("angle"))) {
        bool ok = false;
        Globals.angleRot = parser.value(QStringLiteral("angle")).toDouble(&ok);
        if (!ok)
            return false;
    }

    Globals.fl_withFrame = parser.isSet(QStringLiteral("frame"));
    Globals.fl_petit_rond_trans = parser.isSet(QStringLiteral("small-transparent"));
    Globals.fl_grand_rond_trans = !parser.isSet(QStringLiteral("big-opaque"));
    // The boxes are set as given, without the window's rule that keeps "All pages" and
    // "Page(s) :" apart, so that a run can also take both (every stamped page then counts up
    // twice) and the page list keeps its text.
    Globals.fl_allPages = parser.isSet(QStringLiteral("all-pages"));
    Globals.fl_Increment = parser.isSet(QStringLiteral("increment"));
    if (parser.isSet(QStringLiteral("pages"))) {
        form.setOnlyPagesTicked(true);
        form.setPageListText(parser.value(QStringLiteral("pages")));
    }
    if (parser.isSet(QStringLiteral("prefix")))
        Globals.prefixName = parser.value(QStringLiteral("prefix"));
    Globals.postfixName = parser.value(QStringLiteral("suffix"));
    Globals.fl_change_nom = !parser.isSet(QStringLiteral("keep-names"));
    return true;
}

void addOptions(QCommandLineParser& parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        {QStringLiteral("dest"), QStringLiteral("Destination folder (empty: none)."), QStringLiteral("DIR")},
        {QStringLiteral("number"), QStringLiteral("The number field."), QStringLiteral("TEXT")},
        {QStringLiteral("line"), QStringLiteral("Line N (1..6)."), QStringLiteral("N=TEXT")},
        {QStringLiteral("size"), QStringLiteral("Font size of field N (0..6)."), QStringLiteral("N=TEXT")},
        {QStringLiteral("type"), QStringLiteral("1 block stamp, 2 ring stamp."), QStringLiteral("1|2")},
        {QStringLiteral("color"), QStringLiteral("0 black, 1 red, 2 green, 3 blue, 4 grey."), QStringLiteral("0..4")},
        {QStringLiteral("place"), QStringLiteral("-2 left .. 2 right."), QStringLiteral("-2..2")},
        {QStringLiteral("delta-y"), QStringLiteral("Downward offset in points."), QStringLiteral("N")},
        {QStringLiteral("angle"), QStringLiteral("Rotation in degrees, clockwise."), QStringLiteral("DEG")},
        {QStringLiteral("frame"), QStringLiteral("Frame the block stamp.")},
        {QStringLiteral("widest"),
         QStringLiteral("The field whose text gives the block stamp's width, as the window's preview decides it: "
                        "0 the number, 1..6 a line."),
         QStringLiteral("0..6")},
        {QStringLiteral("small-transparent"), QStringLiteral("Transparent small (inner) circle.")},
        {QStringLiteral("big-opaque"), QStringLiteral("White outer circle of the ring stamp.")},
        {QStringLiteral("all-pages"), QStringLiteral("Stamp every page.")},
        {QStringLiteral("increment"), QStringLiteral("With --all-pages, count up page by page.")},
        {QStringLiteral("pages"), QStringLiteral("Stamp the pages of a list (\"2-5>8\")."), QStringLiteral("LIST")},
        {QStringLiteral("prefix"), QStringLiteral("Text before the number in new names."), QStringLiteral("TEXT")},
        {QStringLiteral("suffix"), QStringLiteral("Text after the source name in new names."), QStringLiteral("TEXT")},
        {QStringLiteral("keep-names"), QStringLiteral("Keep the sources' names.")},
        {QStringLiteral("next-option"), QStringLiteral("Next document: 0 first, 1 automatic, 2 second member."), QStringLiteral("0|1|2")},
    });
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The files of the drop."), QStringLiteral("FILE..."));
}

// The drop the options describe, run to its report; returns the exit status.
int runDrop(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    addOptions(parser);
    // The main window's prefix before any preference is read.
    Globals.prefixName = Translation::dc_Piece_spc();
    PlainStampForm form;
    QTextStream err(stderr);
    if (!parser.parse(app.arguments()) || !parser.isSet(QStringLiteral("dest")) || parser.positionalArguments().isEmpty()
        || !applyOptions(parser, form)) {
        err << (parser.errorText().isEmpty() ? QStringLiteral("bad options") : parser.errorText()) << Qt::endl
            << parser.helpText();
        return BadOptions;
    }

    QStringList files;
    for (const QString& file : parser.positionalArguments())
        files << QFileInfo(file).absoluteFilePath();
    const bool allFiles = allAreFiles(files);
    const auto pdfFiles = std::count_if(files.cbegin(), files.cend(),
                                        [](const QString& file) { return isFileOfType(file, PdfTypeName); });
    UnattendedServices services;
    do_Number_pdf_file(files, form, services);

    QTextStream out(stdout);
    out << form.resultText() << Qt::endl
        << "number: " << form.dataText(0) << Qt::endl
        << "pages: " << form.pageListText() << Qt::endl;
    if (!form.reported())
        return StoppedEarly;
    if (services.copiesWritten < pdfFiles) {
        err << pdfFiles - services.copiesWritten << " of " << pdfFiles << " copies could not be written" << Qt::endl;
        return StoppedEarly;
    }
    return allFiles ? ReportReached : StoppedEarly;
}

}  // namespace

int main(int argc, char** argv)
{
    tuneAllocator();
    endProgram(runDrop(argc, argv));
}
