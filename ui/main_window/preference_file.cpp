#include "ui/main_window/preference_file.h"

#include "core/globals.h"
#include "core/translation.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <limits>

namespace {

const QString currentFolderName = QStringLiteral("Ombrelo2");
const QString olderFolderName = QStringLiteral("Ombrelo");
const QString fileName = QStringLiteral("OmbreloPref");
constexpr int lineCount = 31;
const QString noDestination = QStringLiteral("????");
// Ends the position line since the five-place scale; a line without it is of the older
// three-place scale (-1 left, 0 centre, 1 right).
const QString fivePlaceMark = QStringLiteral("-5");

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString ioErrorText(const QFileDevice& file)
{
    return Translation::dc_error() + QString::number(file.error()) + u' ' + file.errorString();
}

QString flagLine(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The widest a window's place or size can be (Qt's largest widget size): the list window's
// bounds are used in sums (right = left + width - 1) that must not overflow.
constexpr int largestExtent = QWIDGETSIZE_MAX;

// A whole number between lowest and highest. An empty line, one that is not a number, or one
// whose value lies outside the range (a value made for another scale, or written by hand) reads
// as 0, so that nothing computed from it can overflow.
int wholeNumber(const QString& line, int lowest = std::numeric_limits<int>::min(),
                int highest = std::numeric_limits<int>::max())
{
    bool ok = false;
    const qlonglong value = line.trimmed().toLongLong(&ok);
    return ok && value >= lowest && value <= highest ? static_cast<int>(value) : 0;
}

double realNumber(const QString& line)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(line.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The fields are single-line, but a line break that slipped into a text would shift every
// line after it in the file.
QString singleLine(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

QStringList composeLines(const StoredWindowValues& values)
{
    QStringList lines;
    for (const QString& text : values.lines)
        lines << singleLine(text);
    for (const QString& size : values.sizes)
        lines << singleLine(size);
    lines << QString::number(Globals.NBCouleur)
          << QString::number(Globals.Position) + fivePlaceMark
          << QString::number(Globals.type_Tampon)
          << flagLine(Globals.fl_petit_rond_trans)
          << flagLine(Globals.fl_grand_rond_trans)
          << flagLine(Globals.fl_change_nom)
          << (Globals.dest_folder.isEmpty() ? noDestination : QDir::toNativeSeparators(Globals.dest_folder))
          << singleLine(Globals.prefixName)
          << QString::number(Globals.angleRot, 'g', QLocale::FloatingPointShortest)
          << QString::number(Globals.option_Inc)
          << flagLine(Globals.fl_allPages)
          << flagLine(Globals.fl_Increment)
          << singleLine(Globals.postfixName)
          << flagLine(values.listShown)
          << QString::number(values.listTop)
          << QString::number(values.listLeft)
          << QString::number(values.listHeight)
          << QString::number(values.listWidth);
    return lines;
}

// The position on the five-place scale (-2 left .. 2 right). A line of the older three-place
// scale (-1, 0, 1) counts double. A value off its scale reads as 0, the centre, which is also
// what the opening makes of any position outside the five places.
int storedPosition(const QString& line)
{
    if (line.endsWith(fivePlaceMark))
        return wholeNumber(line.chopped(fivePlaceMark.size()), -2, 2);
    return 2 * wholeNumber(line, -1, 1);
}

void applyDestination(const QString& line)
{
    // "????" (no destination at the last close) and a folder deleted since leave the Desktop.
    const QFileInfo folder(line);
    if (folder.isAbsolute() && folder.isDir())
        Globals.dest_folder = QDir::toNativeSeparators(folder.absoluteFilePath());
}

// Line `number` (1..31) of the file, without its line end; an empty line for a missing one.
void applyLine(int number, const QString& line, StoredWindowValues& values)
{
    if (number <= LineCount) {
        values.lines[number - 1] = line;
        return;
    }
    if (number <= LineCount + FieldCount) {
        values.sizes[number - LineCount - 1] = line;
        return;
    }
    switch (number) {
    case 14: Globals.NBCouleur = wholeNumber(line); break;
    case 15: Globals.Position = storedPosition(line); break;
    case 16: Globals.type_Tampon = wholeNumber(line); break;
    case 17: Globals.fl_petit_rond_trans = line == QLatin1String("1"); break;
    case 18: Globals.fl_grand_rond_trans = line != QLatin1String("0"); break;
    case 19: Globals.fl_change_nom = line != QLatin1String("0"); break;
    case 20: applyDestination(line); break;
    case 21: if (!line.isEmpty()) Globals.prefixName = line; break;
    case 22: if (!line.isEmpty()) Globals.angleRot = realNumber(line); break;
    case 23: if (!line.isEmpty()) Globals.option_Inc = wholeNumber(line); break;
    case 24: Globals.fl_allPages = line == QLatin1String("1"); break;
    case 25: Globals.fl_Increment = line == QLatin1String("1"); break;
    case 26: if (!line.isEmpty()) Globals.postfixName = line; break;
    case 27: values.listShown = line == QLatin1String("1"); break;
    case 28: values.listTop = wholeNumber(line, -largestExtent, largestExtent); break;
    case 29: values.listLeft = wholeNumber(line, -largestExtent, largestExtent); break;
    case 30: values.listHeight = wholeNumber(line, 0, largestExtent); break;
    case 31: values.listWidth = wholeNumber(line, 0, largestExtent); break;
    }
}

QString withoutLineEnd(const QByteArray& bytes)
{
    QByteArray line = bytes;
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

}  // namespace

namespace PreferenceFile {

bool read(StoredWindowValues& values, bool optionKeyHeld, const ShowMessage& showMessage)
{
    const QString base = dataFolder();
    const QDir dataDir(base);
    const QString folder = dataDir.filePath(dataDir.exists(currentFolderName) ? currentFolderName : olderFolderName);
    const QString path = QDir(folder).filePath(fileName);
    if (base.isEmpty() || !QFileInfo::exists(path) || optionKeyHeld) {
        showMessage(Translation::dc_alert_firstUse());
        return false;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        showMessage(ioErrorText(file));
        return true;
    }
    for (int number = 1; number <= lineCount; ++number) {
        QString line;
        if (!file.atEnd()) {
            const QByteArray bytes = file.readLine();
            if (file.error() != QFileDevice::NoError) {
                showMessage(ioErrorText(file));
                return true;
            }
            line = withoutLineEnd(bytes);
        }
        applyLine(number, line, values);
    }
    return true;
}

void write(const StoredWindowValues& values, const ShowMessage& showMessage)
{
    const QString base = dataFolder();
    if (base.isEmpty()) {
        showMessage(Translation::dc_prefs_unable());
        return;
    }
    const QString folder = QDir(base).filePath(currentFolderName);
    // A folder that cannot be made shows below: its file cannot be opened.
    QDir().mkpath(folder);
    QSaveFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        showMessage(Translation::dc_prefs_unable());
        return;
    }
    const QByteArray content = (composeLines(values).join(u'\n') + u'\n').toUtf8();
    if (file.write(content) != content.size() || !file.commit())
        showMessage(ioErrorText(file));
}

}  // namespace PreferenceFile
