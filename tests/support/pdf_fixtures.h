#pragma once

#include <QString>

#include <array>
#include <string>

// The tricky PDF files that stamping must survive, made with qpdf by the tests themselves.
// Every page shows a grey rectangle and two lines of text (in fonts named /F1 and /StampF1,
// the name a stamp would take first) far from the top centre, where the stamp goes.
enum class PdfFixture {
    Plain,               // two A4 pages, with document information and two outlines
    Rotated90,           // /Rotate 90, 180, 270 on the page
    Rotated180,
    Rotated270,
    RotatedMinus90,      // /Rotate -90 and 450, as bad files have them (displayed as 270 and 90)
    Rotated450,
    CropBox,             // a crop box smaller than the media box, reaching beyond it on two sides
    OffsetMediaBox,      // a media box that starts at (200, 300), with a crop box and /Rotate 270
    Inherited,           // /Rotate, /MediaBox, /CropBox and /Resources inherited from the page tree
    LeftOpenState,       // content that leaves two q open, a cm and a clip in the outer one
    ExtraRestores,       // content with more Q than q, then a cm and a colour (Poppler stops
                         // drawing a page at a Q with nothing to restore)
    LeftOpenTextAndLayer,// content that ends inside BT (invisible text mode) and inside a hidden layer
    TaggedOpenState,     // a tagged page (marked content with an MCID that its structure tree refers
                         // to) whose content has a stray Q, then leaves two q, a cm and a clip open
    SeveralStreams,      // content in three streams, the last two leaving a q open each, a cm in the first
    SharedStream,        // two pages sharing one content stream that leaves two q and a cm open
    Annotations,         // a link and a text note with an appearance, over content leaving three q and
                         // two cm open
    FormWithoutAppearances, // a filled text field without appearance stream (/NeedAppearances true),
                         // at [60 600 360 630]
    AnnotationKinds,     // one of each kind that flattening merges or keeps (see fixtureRects):
                         // a link with a border, a file attachment holding a file, a screen, text
                         // fields that are NoView, Hidden, of no area, empty, filled in ASCII
                         // (at [60 600 360 630], as FormWithoutAppearances) and filled with "π"
                         // (/NeedAppearances true), a text note with its pop-up, a stamp reading
                         // "APPROVED", a translucent highlight, ink, two radio buttons of one field,
                         // and a square without the Print flag with its pop-up
    SignatureField,      // a stamp annotation and an unsigned signature field named "Visible" whose
                         // widget has an appearance

    OwnerPassword,       // encrypted, owner password only
    UserPassword,        // encrypted with a user password
    BrokenXref,          // cross-reference offsets that point to the wrong places
    Truncated,           // the first half of a file
    NotPdf,              // a text file named .pdf
    Empty,               // a file of no bytes
    UndecodableStream,   // an image whose stream data cannot be decoded
    UndecodableContent,  // page content in two streams, the second of which cannot be decoded
};

// Page content that readers may read otherwise than a scan of it would, or that leaves a hidden
// layer open, each after what the fixtures' pages show on one A4 page (drawn before the fault,
// since Poppler stops drawing a page at some of them). A stamp closed off in place after such
// content would be swallowed, moved or hidden in one reader or both.
enum class ContentFault {
    UnterminatedString,     // ends inside a string
    UnterminatedHexString,  // ends inside a hex string
    UnterminatedArray,      // ends with "[ /oops"
    UnterminatedDictionary, // ends with "/P <<"
    UnterminatedInlineImage,// ends inside an inline image's data
    TextEndedByUnknownOperator, // "ETBT" where ET was meant: the text object stays open
    OperatorGluedInCompatibility, // "qz" between BX and EX, then a cm: pdf.js reads q then z,
                            // so the cm would stay in force after the content's closing Q
    HexImageGluedToEnd,     // ASCIIHex image data with no ">", glued to EI
    ImageHoldingEndThenString,    // unfiltered image data holding "\nEI\n(" (readers read it whole)
    ImageHoldingEndThenComment,   // the same with "%"
    ImageHoldingEndThenHexString, // the same with "<"
    FilteredImageHoldingEndWithL, // Flate image data holding "\nEI\n(" with /L (not Flate data:
                                  // readers look for EI from its start)
    FilteredImageHoldingEndWithLength, // the same with /Length
    FilteredImageHoldingEndWithoutLength, // the same without a length
    IdOutsideImage,         // ID with no BI, then a q and a cm
    MissingOperand,         // "0 0 rg"
    BareTf,                 // Tf with no operands
    UnknownFilter,          // a second content stream, of a filter no reader knows, holding a q and a cm
    StrayRestoreFlood,      // 300 stray Q, then a cm and a colour
    HiddenLayerLeftOpen,    // ends inside a hidden layer's marked content
    TaggedUnterminatedArray,// a tagged page (as TaggedOpenState) whose content ends with "[ /oops"
};

// Writes a one-page fixture whose content has the fault into folder, as qpdf writes it (a copy
// is appended to it) or encrypted with an owner password only (a copy is written whole).
QString writeContentFaultFixture(ContentFault fault, bool encrypted, const QString& folder);
QString contentFaultName(ContentFault fault);

// The passwords of the encrypted fixtures.
inline constexpr const char* fixtureOwnerPassword = "owner-secret";
inline constexpr const char* fixtureUserPassword = "user-secret";
// The text that the pages of the fixtures show.
inline constexpr const char* fixturePageText = "Source page text";
// The value of the field of FormWithoutAppearances.
inline constexpr const char* fixtureFieldValue = "Filled field value";

// Where the annotation fixtures put what tests look at: lower-left x and y, upper-right x and
// y, in PDF user space (the pages are A4).
using FixtureRect = std::array<double, 4>;
namespace fixtureRects {
inline constexpr FixtureRect note {400, 150, 420, 170};            // Annotations, AnnotationKinds
inline constexpr FixtureRect noViewField {60, 640, 160, 660};      // AnnotationKinds: a black box
inline constexpr FixtureRect stamp {380, 400, 540, 440};           // AnnotationKinds, SignatureField
inline constexpr FixtureRect ink {60, 380, 200, 480};              // AnnotationKinds
inline constexpr FixtureRect chosenRadioButton {400, 600, 420, 620}; // AnnotationKinds: a black box
inline constexpr FixtureRect highlight {365, 602, 395, 628};       // AnnotationKinds: blue at 30 % opacity
inline constexpr FixtureRect signatureWidget {300, 100, 500, 160}; // SignatureField
} // namespace fixtureRects
// The text of the stamp annotation of AnnotationKinds and SignatureField, the value of its
// field that holds a character outside WinAnsi, and the content of its attached file.
inline constexpr const char* fixtureStampText = "APPROVED";
inline constexpr const char* fixturePiValue = "Total \u03c0 = 3.14";
inline constexpr const char* fixtureAttachedText = "Attached exhibit text";

// One A4 page with a text field at [60 600 360 630] filled with fixtureFieldValue, without an
// appearance, in a form that asks readers to draw it (/NeedAppearances true, /DA and /DR in
// Helvetica): fieldEntries and formEntries (PDF syntax) are set over the field's and the form's.
// Written into folder; returns its path.
QString writeFilledField(const QString& folder, const std::string& fieldEntries, const std::string& formEntries = "");
// One A4 page with a filled widget at [60 600 360 630] that draws its value, of no field type
// of its own, whose /Parent is a stream (holding /FT /Tx): nothing a reader takes as a field.
QString writeWidgetWithStreamParent(const QString& folder);

// Writes the fixture into folder under a name of its own and returns its path.
QString writePdfFixture(PdfFixture fixture, const QString& folder);
// The fixture's name, for test names and messages.
QString pdfFixtureName(PdfFixture fixture);
