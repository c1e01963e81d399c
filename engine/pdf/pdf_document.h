#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

// One PDF document being made: a new document, filled by importing every page of a source
// file, edited page by page (drawing on top of each page's content) and written to its file.
// The operations carry the names under which the stamping engine calls them.
//
// Coordinates are PDF points with y growing upward. With visible coordinates on
// (SetUseVisibleCoords(true)) the origin is the lower-left corner of the page's crop box
// clipped to its media box (wherever that box lies in user space; a crop box that misses the
// media box altogether counts as the media box); with them off, of the media box. After
// SetOrientationEx(GetOrientation()) the axes are turned with the page's /Rotate so that "up"
// is up on the page as a reader sees it, and GetPageWidth / GetPageHeight give the displayed
// size. /Rotate is read as readers read it: inherited from the page tree, taken modulo 360
// (-90 is 270, 450 is 90), and 0 when it is not a multiple of 90.
//   Example: an A4 page with /MediaBox [0 0 595 842] and /Rotate 90 is displayed 842 wide and
//   595 high. After SetOrientationEx(90), GetPageWidth() is 842, and a circle drawn at
//   (421, 570) appears at the top centre of the displayed page: in user space it lies at
//   (25, 421), near the left edge of the unrotated page, which the reader sees at the top.
//   With /CropBox [100 100 495 742] and no /Rotate, the same page is 395 x 642, and (0, 0) is
//   the user-space point (100, 100).
// Coordinates, sizes, widths and GetPageWidth / GetPageHeight are points also on a page whose
// /UserUnit is not 1 (one unit of its user space is then that many points): the stamp keeps
// its real size and place on the page as a reader that honours the user unit shows it.
//   Example: a page with /MediaBox [0 0 8.5 11] and /UserUnit 72 is a Letter page: its
//   GetPageWidth() is 612, the point (306, 700) is the user-space point (4.25, 9.722), and
//   text of size 20 is 20/72 inch high. Readers that ignore the user unit show an 8.5 x 11
//   point page with the stamp shrunk along with it.
//
// The copy: importing makes the source's pages the document's pages, with their annotations,
// outlines, document information and the rest of the source's catalog (the loaded source itself
// becomes the new document, so unchanged objects are written as they were). The source is
// opened read-only, held open until CloseFile and never written; the copy is put in place only
// if the source is still the file that was read (source/source_file.h). A file that needs a
// user password fails; a copy written whole carries no encryption. A trailer /ID that is not
// two strings is replaced (update/trailer_id.h); a page tree nested more than 1000 levels deep
// is refused (page_tree_depth.h).
//
// What the layer guarantees, and where each rule is stated in full:
// - The existing content of an edited page is closed off from the stamp at EndPage, in place
//   or as a form, so that nothing it leaves in force moves, clips or hides the stamp
//   (content/page_isolation.h; what counts as content read as readers read it:
//   content/content_balance.h).
// - FlattenAnnots merges the annotations a reader shows and prints and that hold nothing beyond
//   their look, and leaves the rest live (annotations/annotation_rule.h).
// - CloseFile appends an update to the source's unchanged bytes when the source allows it, so a
//   signed revision stays intact, and writes the whole document anew otherwise; decided once at
//   the import, and switched to the whole rewrite by a warning from qpdf later
//   (update/update_base.h, update/update_writer.h). Either way the copy goes to a temporary
//   file renamed into place; a failed write is reported with its cause and leaves no file.
//
// Errors and warnings are reported through Event_Error while the operation that raised them
// runs. qpdf's warnings (damage that qpdf repairs, such as a rebuilt cross-reference table)
// come with WarningFlag as the error type, every error with 0; when qpdf gives up after trying
// repairs (a file that is not a PDF, say), one error says so, its message ending with the
// repairs tried. The error number is qpdf's error code (qpdf_error_code_e: 1 internal,
// 2 system, 3 unsupported, 4 password, 5 damaged PDF, 6 pages, 7 object) with qpdf's message,
// or one of the layer's own ErrorNumber values with a message of its own.
// An answer of -1 stops that operation, which then reports failure (ImportPDFFile returns a
// negative count, CloseFile returns false and leaves no file), and gives up the document: the
// later calls on it do nothing and fail without further events, so CloseFile writes nothing.
// After an error that was answered with 0, the operation still fails but the document goes
// on; the calls that depend on a failed OpenImportFile or EditPage fail without further events.
class PdfDocument {
public:
    // Codes of SetDocInfo: the /Info entries Author, Creator, Keywords, Producer, Subject and
    // Title.
    enum DocInfo { Author = 0, Creator = 1, Keywords = 2, Producer = 3, Subject = 4, Title = 5 };
    // Fill modes of DrawCircle.
    enum FillMode { Stroke = 4, FillStroke = 5 };
    // The flag of Event_Error's error type that marks a warning.
    static constexpr int WarningFlag = 0x2000000;
    // Event_Error's numbers for the layer's own errors (qpdf's keep qpdf's error code).
    enum ErrorNumber {
        NoDocument = 100,       // a call before CreateNewPDF or after CloseFile
        InvalidArgument = 101,  // a document-information code, orientation or fill mode that does not exist
        NoImportFile = 102,     // ImportPDFFile without an open source
        SourceIsOutput = 103,   // the source is the very file the document is to be written to
        NoPages = 104,          // the source has no page
        SecondImport = 105,     // a document takes the pages of one source
        PageOutOfRange = 106,   // EditPage with a page number the document does not have
        NoOpenPage = 107,       // a page operation with no page open
        NoFont = 108,           // text or a measure before SetFont
        FontNotFound = 109,     // SetFont with a family that no installed font gives
        FontNotEmbedded = 110,  // a font subset that could not be made
        CannotWrite = 111,      // the output file that could not be written or put in place
        PageTreeTooDeep = 112,  // a source whose page tree is nested deeper than any real document's
        DamagedPage = 113,      // EditPage on a page of the source that is not a page dictionary
    };

    PdfDocument();
    virtual ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // A colour value from red, green and blue, each 0..255 (taken modulo 256).
    static std::uint32_t RGB(int red, int green, int blue);

    // Starts a new, empty document that CloseFile will write to outputPath; a document started
    // before is dropped unwritten.
    bool CreateNewPDF(const QString& outputPath);
    // Sets an entry of the document information (a DocInfo code); it wins over the source's
    // value for that entry, whenever the import happens.
    bool SetDocInfo(int dInfo, const QString& text);
    bool SetUseVisibleCoords(bool visible);
    // Import options; every flag is accepted (the import always takes pages, annotations,
    // outlines and document information). Returns the flags set before.
    int SetImportFlags(std::int32_t flags);
    // Opens the source read-only, with password as its user or owner password (an empty one
    // opens files that have an owner password only); passwordType is not used. Fails when the
    // source cannot be read or is the document's own output file.
    bool OpenImportFile(const QString& path, int passwordType, const QString& password);
    // Makes every page of the open source a page of the document, at its own size (destPage
    // and the scales are not used). A document takes the pages of one source. Returns the
    // document's page count, or a negative number on failure (also for a source with no page).
    int ImportPDFFile(int destPage, double scaleX, double scaleY);
    // Ends the import; the source file itself stays open until CloseFile.
    bool CloseImportFile();

    // The number of entries of the pages' /Annots (the annotations themselves are not read),
    // or a negative number on failure.
    int GetAnnotCount();
    // Merges the annotations that a reader shows and prints and that hold nothing beyond their
    // look into their pages' content, after the content (see the rule above); the others stay
    // as they are. When no annotation is to be merged, nothing changes: the pages, their
    // annotations and the form stay as they are. flags is not used.
    bool FlattenAnnots(int flags);

    // Opens page pageNum (1-based) for drawing over its content; EndPage closes it and adds
    // what was drawn to the page. Opening a page closes the one open before.
    bool EditPage(int pageNum);
    bool EndPage();
    // The open page's /Rotate, normalised to 0, 90, 180 or 270.
    int GetOrientation();
    // Turns the drawing axes for the open page as displayed with /Rotate value (a multiple of
    // 90, normalised as /Rotate); the page itself is not changed.
    bool SetOrientationEx(int value);
    double GetPageWidth();
    double GetPageHeight();

    // Selects a font by family ("Arial" resolves through fontconfig to an installed face) at
    // size points, embedded as a subset of the glyphs the document uses; each family is
    // embedded once per document. style, embed and codePage are not used: the face is the
    // family's regular one, always embedded, and text is Unicode. Returns a font handle (>= 0)
    // or a negative number on failure.
    int SetFont(const QString& name, int style, double size, bool embed, int codePage);
    // Sum of the glyph advances at the current size, in points (no kerning).
    double GetTextWidth(const QString& text);
    // Ascent + descent of the current font at the current size (one line); text and align are
    // not used.
    double GetTextHeight(int align, const QString& text);
    // The descent of the current font at the current size, as a positive number of points.
    double GetDescent();

    // The colours and line width hold for the document until they are set again.
    bool SetFillColor(std::uint32_t color);
    bool SetStrokeColor(std::uint32_t color);
    bool SetLineWidth(double width);
    // Mode 4 strokes the outline in the stroke colour; mode 5 fills with the fill colour,
    // then strokes.
    bool DrawCircle(double x, double y, double radius, int fillMode);
    // Text in the fill colour; the start of its baseline at (x, y), turned by angle degrees
    // counter-clockwise about that point. radius and yOrigin are not used (the engine passes 0).
    // Characters the font lacks are left out.
    bool WriteAngleText(const QString& text, double angle, double x, double y, double radius, double yOrigin);
    // A path of straight lines, stroked in the stroke colour and line width in force at
    // StrokePath; a path not stroked before EndPage is dropped. A LineTo with no path begun
    // starts one at its point.
    bool MoveTo(double x, double y);
    bool LineTo(double x, double y);
    bool StrokePath();

    // Stamp parts drawn once per document. What a stamp draws alike on many pages (its
    // circles, its fixed lines) it draws between beginSharedPart(key) and endSharedPart(), key
    // naming all that this drawing depends on besides the page: the stamp's settings, texts,
    // sizes and colour, and the measures that its page's varying texts lead to.
    // The first page with that key and the same mapping of drawing coordinates to the page (the
    // same box, orientation and rotation) gets true from beginSharedPart: the drawing calls up to
    // endSharedPart, in the coordinates described above, go into a form XObject of the document
    // exactly as they would go onto that page (the form's content is in the page's user space,
    // its /Matrix the identity). Every later page with that key and mapping gets false: the
    // caller skips the part's drawing calls (any it makes are ignored). Either way endSharedPart
    // draws the form on the page at that point of the page's drawing. The form's resources hold
    // the document's one embedded subset of each font it uses.
    //   Example: on the A4 page with /Rotate 90 above, a circle drawn in a part at (421, 570)
    //   lies in the form at (25, 421), where the page would have drawn it. An A4 page without
    //   /Rotate, or with another crop box, maps the same call elsewhere and gets a form of its
    //   own; the pages that map it alike share one form.
    // Colours, font and line width set inside a part hold after it only where the part was
    // drawn: the drawing that follows a part sets what it uses. A page whose own stamp stream
    // (what it draws outside the parts, and where it draws them) is byte for byte that of an
    // earlier page shares that page's stream.
    // beginSharedPart returns false also on failure (no open page, or a part begun and not
    // ended); endSharedPart fails when no part was begun or its form could not be made.
    bool beginSharedPart(const QByteArray& key);
    bool endSharedPart();

    // Closes an open page, finishes the fonts, sets the document information and writes the
    // document to a temporary file beside its output path, then renames it into place,
    // replacing a file of that name. On failure (or a -1 from Event_Error) no file is left
    // behind, an existing file of that name is untouched, and it returns false. The document
    // is closed either way.
    bool CloseFile();

protected:
    // Called for every error and warning; returns 0 to go on, -1 to stop the operation.
    // The default goes on.
    virtual int Event_Error(int errorNumber, const QString& message, int errorType);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
