/*
 * Creates every main-window control at a fixed place given in window coordinates and records it in
 * a MainWindowControls struct, in creation order. buildMainWindowControls builds the stamp part,
 * then the option part, and only then fits the texts, once every control exists. A few controls
 * are children of the preview canvas or of the type group box, so their window places are
 * converted into the parent's coordinates with within. The helpers at the end change controls that
 * already exist and need the struct that buildMainWindowControls returned.
 */
#include "ui/main_window/main_window_controls.h"

#include "core/translation.h"
#include "ui/main_window/segmented_control.h"
#include "ui/widgets/text_fitting.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int SegmentWidth = 57;
constexpr int SegmentHeight = 24;
// Shared by the preview's place and by anchorPreviewToHeight, which sizes the preview from this
// top.
constexpr int PreviewTop = 280;
// The result label lies inside the preview, from this height down to the preview's bottom.
constexpr int ResultLabelTopInPreview = 96;

// A parent's own coordinates for a place given in window coordinates.
QRect within(const QWidget* parent, const QWidget* content, const QRect& windowPlace)
{
    // mapTo gives the parent's origin in content coordinates, and subtracting it yields the
    // parent's own coordinates. With Canvas1 at 20,280, the window place 107,376 becomes 87,96.
    return windowPlace.translated(-parent->mapTo(content, QPoint(0, 0)));
}

QLabel* label(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    // Every label is vertically centred, whatever horizontal alignment it is given.
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QLineEdit* textField(QWidget* parent, const QRect& place, const QString& text = {}, const QString& cue = {})
{
    auto* field = new QLineEdit(text, parent);
    field->setGeometry(place);
    field->setPlaceholderText(cue);
    // Files dropped on a field go to the window, which stamps them, not into the field as text.
    field->setAcceptDrops(false);
    return field;
}

QCheckBox* checkBox(QWidget* parent, const QString& caption, const QRect& place, const QString& help)
{
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(place);
    box->setToolTip(help);
    return box;
}

QPushButton* button(QWidget* parent, const QString& caption, const QRect& place, const QString& help)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    button->setToolTip(help);
    // Kept from becoming the default button when it takes the focus.
    button->setAutoDefault(false);
    return button;
}

SegmentedControl* segmentedControl(QWidget* parent, const QStringList& titles, const QPoint& at, int selected)
{
    // Every segment gets the same 57 x 24 size, whatever its title.
    auto* control = new SegmentedControl(titles, SegmentWidth, SegmentHeight, parent);
    control->move(at);
    control->setSelectedIndex(selected);
    return control;
}

// Labels 1 to SegmentedControl2: the stamp's texts and sizes, the preview, colour and type.
void buildStampControls(MainWindowControls& c, QWidget* content, const ControlSources& sources)
{
    using namespace Translation;
    c.Label1 = label(content, dc_doc_number(), {20, 39, 117, 20}, Qt::AlignLeft);
    c.Label2 = label(content, dc_line_1(), {18, 71, 60, 20}, Qt::AlignRight);
    c.Label3 = label(content, dc_line_2(), {18, 96, 60, 20}, Qt::AlignRight);
    c.Label4 = label(content, dc_line_3(), {18, 121, 60, 20}, Qt::AlignRight);
    c.Label5 = label(content, dc_line_4(), {18, 146, 60, 20}, Qt::AlignRight);
    c.Label6 = label(content, dc_line_5(), {18, 171, 60, 20}, Qt::AlignRight);
    c.DataTF[0] = textField(content, {138, 38, 105, 22});
    c.DataTF[1] = textField(content, {81, 70, 278, 22}, {}, dc_cue_meOtherLLP());
    c.DataTF[2] = textField(content, {81, 95, 278, 22}, {}, dc_cue_AssociatedLawyers());
    c.DataTF[3] = textField(content, {81, 120, 278, 22});
    c.DataTF[4] = textField(content, {81, 145, 278, 22});
    c.DataTF[5] = textField(content, {81, 170, 278, 22}, {},
                            QStringLiteral("Tél : 01 23 45 67 89 - Fax : 01 23 45 67 90"));
    showLine3And4Cues(c, true);
    c.Label7 = label(content, dc_stamp_data(), {20, -5, 147, 31}, Qt::AlignLeft);
    QFont titleFont = c.Label7->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    c.Label7->setFont(titleFont);
    c.Label8 = label(content, dc_font_size(), {348, 7, 109, 20}, Qt::AlignHCenter);
    c.Label9 = label(content, dc_line_6(), {18, 196, 60, 20}, Qt::AlignRight);
    c.DataTF[6] = textField(content, {81, 195, 278, 22}, {}, dc_cue_mail());
    const int sizeTops[FieldCount] = {39, 70, 95, 120, 145, 170, 195};
    const char* initialSizes[FieldCount] = {"20", "14", "12", "10", "10", "10", "10"};
    for (size_t i = 0; i < FieldCount; ++i)
        c.SizeTF[i] = textField(content, {371, sizeTops[i], 80, 22}, QLatin1String(initialSizes[i]));

    // 223 is only the first height; anchorPreviewToHeight later makes the preview follow the
    // content's height.
    c.Canvas1 = new PreviewCanvas(sources.stampFields, content);
    c.Canvas1->setGeometry(20, PreviewTop, 740, 223);
    // Inside the preview this lands at 87,96, the same top as ResultLabelTopInPreview.
    c.Label10 = label(c.Canvas1, dc_instructions(), within(c.Canvas1, content, {107, 376, 567, 127}),
                      Qt::AlignHCenter);
    c.Label10->setWordWrap(true);
    // Mouse events pass through the label to the preview beneath it.
    c.Label10->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Five colour segments, starting on the first.
    c.SegmentedControl1 = segmentedControl(content, {dc_black(), dc_red(), dc_green(), dc_blue(), dc_grey()},
                                           {469, 140}, 0);
    c.GroupBox1 = new QGroupBox(QStringLiteral("Type :"), content);
    c.GroupBox1->setGeometry(469, 9, 291, 104);
    c.GroupBox1->setToolTip(dc_help_chooseStamp());
    // The choosers are children of the group box, so their places are converted from window
    // coordinates.
    c.Canvas2 = new StampTypeChooser(1, sources.blockPicture, c.GroupBox1);
    c.Canvas2->setGeometry(within(c.GroupBox1, content, {487, 29, 118, 79}));
    c.Canvas3 = new StampTypeChooser(2, sources.ringPicture, c.GroupBox1);
    c.Canvas3->setGeometry(within(c.GroupBox1, content, {624, 29, 118, 79}));
    // Five positions with the centre one, index 2, selected at first.
    c.SegmentedControl2 = segmentedControl(
        content, {dc_left(), QStringLiteral("Inter."), dc_center(), QStringLiteral("Inter."), dc_right()}, {469, 167}, 2);
}

// Label11 to TextField6: circles, destination, page options, file names, offset and angle.
void buildOptionControls(MainWindowControls& c, QWidget* content)
{
    using namespace Translation;
    const QString transparent = QStringLiteral("transparent");
    c.Label11 = label(content, dc_circles(), {469, 117, 55, 20}, Qt::AlignLeft);
    c.CB_petit_rond = checkBox(content, transparent, {525, 117, 100, 20}, dc_help_littleCircle());
    c.CB_gd_rond = checkBox(content, transparent, {626, 117, 100, 20}, dc_help_bigCircle());
    c.DestinationButton = button(content, dc_destination(), {20, 224, 100, 20}, dc_help_destination());
    c.Dest_Label = label(content, QStringLiteral("Untitled"), {138, 223, 313, 20}, Qt::AlignLeft);
    c.Dest_Label->setToolTip(QStringLiteral("Destination folder for numbered pdf files"));
    c.CB_all_pages = checkBox(content, dc_allPages(), {469, 223, 131, 20}, dc_help_allPages());
    c.CB_increment = checkBox(content, dc_and_incrementing(), {602, 223, 135, 20}, dc_help_andIncrementing());
    c.CB_increment->setEnabled(false);
    c.Label12 = label(content, QStringLiteral(":"), {122, 223, 10, 20}, Qt::AlignRight);
    c.Label13 = label(content, dc_number_example(), {247, 32, 119, 34}, Qt::AlignLeft);
    // No caption; the tooltip alone explains it.
    c.CB_add = checkBox(content, {}, {137, 253, 21, 20}, dc_help_add());
    c.CB_que_pages = checkBox(content, QStringLiteral("Page(s) :"), {469, 252, 78, 20}, dc_help_onlyPages());
    c.TextField1 = textField(content, {547, 251, 213, 22}, QStringLiteral("1"));
    c.TextField1->setToolTip(dc_help_data_onlyPages());
    // The page list starts disabled, holding "1".
    c.TextField1->setEnabled(false);
    c.Label14 = label(content, dc_File_names(), {20, 252, 112, 20}, Qt::AlignRight);
    c.TextField2 = textField(content, {161, 251, 90, 22});
    c.Label15 = label(content, {}, {256, 252, 100, 20}, Qt::AlignLeft);
    c.TextField3 = textField(content, {530, 195, 40, 22});
    c.Label16 = label(content, QStringLiteral("Delta Y ="), {469, 195, 58, 20}, Qt::AlignLeft);
    c.Label17 = label(content, QStringLiteral("pixels"), {573, 195, 40, 20}, Qt::AlignLeft);
    c.Label19 = label(content, QStringLiteral("Angle ="), {630, 196, 50, 20}, Qt::AlignLeft);
    c.Label20 = label(content, QStringLiteral("°"), {726, 196, 34, 20}, Qt::AlignLeft);
    c.TextField4 = textField(content, {683, 196, 40, 22});
    c.BevelButton1 = button(content, QStringLiteral("?"), {740, 222, 18, 22}, dc_help_inc_Options());
    c.TextField6 = textField(content, {361, 251, 90, 22});
}

}  // namespace

MainWindowControls buildMainWindowControls(QWidget* content, const ControlSources& sources)
{
    // Value-initialised, so every pointer starts null until it is built.
    MainWindowControls controls{};
    buildStampControls(controls, content, sources);
    buildOptionControls(controls, content);
    // Runs on the whole content only after both parts exist.
    fitTextsIntoFreeRoom(content);
    return controls;
}

void showLine3And4Cues(const MainWindowControls& controls, bool blockStamp)
{
    // The ring stamp's line-3 cue is the translated piece word followed by "n°".
    controls.DataTF[3]->setPlaceholderText(blockStamp ? QStringLiteral("42 Bd du Palais")
                                                      : Translation::dc_Piece_spc() + QStringLiteral("n°"));
    controls.DataTF[4]->setPlaceholderText(blockStamp ? QStringLiteral("75000 PARIS") : QStringLiteral("Page #i/#n"));
}

void showDestination(const MainWindowControls& controls, const QString& folder)
{
    QString shown = Translation::dc_select_folder();
    if (!folder.isEmpty()) {
        // For a root folder such as "/" the name is empty, so the whole path is shown with native
        // separators.
        shown = QDir(folder).dirName();
        if (shown.isEmpty())
            shown = QDir::toNativeSeparators(folder);
    }
    controls.Dest_Label->setText(shown);
}

void anchorPreviewToHeight(const MainWindowControls& controls, int contentHeight)
{
    // At a content height of 503 the preview is 223 high and the label 223 - 96 = 127, which are
    // their first sizes.
    const int previewHeight = contentHeight - PreviewTop;
    controls.Canvas1->resize(controls.Canvas1->width(), previewHeight);
    controls.Label10->resize(controls.Label10->width(), previewHeight - ResultLabelTopInPreview);
}
