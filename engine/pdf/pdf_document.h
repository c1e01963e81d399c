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
// the outlines, the document information and the rest of the source's catalog (the loaded
// source itself becomes the new document, so unchanged objects are written as they were). The
// copy is written without encryption: a file with an owner password only opens and is copied
// decrypted; a file that needs a user password fails. The source is opened read-only and never
// written; it stays open until CloseFile, because the document reads its pages from it, and the
// copy is put in place only if the source still has the size and the first and last bytes it
// had when it was opened (a source written over meanwhile fails the copy). A
// trailer /ID that is not two strings is replaced at the import by a new one. A page tree
// nested more than 1000 levels deep (far deeper than any real document's) is refused.
//
// The existing content of an edited page is isolated from the stamp, so that a transform, clip
// or colour it leaves in force, a stray Q, an open text object or an open (perhaps hidden)
// optional-content layer cannot move, clip or hide the stamp (see PageIsolation). While the
// copy is still to be appended to its source, and on a tagged page whose structure tree refers
// to its content, the content stays in place between added streams that balance it, so that
// the update holds none of the content streams, but only where a scan read the whole content
// as readers read it (nothing left unterminated, every operator with its operands, every
// inline image's end where readers find it, filters that are decoded); otherwise the content
// becomes a form XObject that the page draws before the stamp (readers end a form with the
// graphics state they began it with; marked content it leaves open is closed at its end).
// Content is never rewritten: a page's own content stream becomes the form as it is;
// a stream that several pages share stays one object and each page gets only its own stamp.
// Inherited resources keep working and the stamp's font resource gets a name the page does not
// use. Annotations that FlattenAnnots merges are drawn after the isolated content too.
//
// Flattening (FlattenAnnots) merges into its page's content the normal appearance of each
// annotation that a reader shows and prints and that holds nothing beyond its look: widgets of
// text, choice and button fields, and markup annotations (text notes, free text, lines,
// squares, circles, polygons, polylines, highlights, underlines, squiggly and strike-out
// marks, stamps, carets, ink). The normal appearance is /AP /N, or where /N holds appearance
// states, the state that /AS names. Everything else stays in place, untouched:
// - what holds more than its look: links, file attachments (with their files), sounds,
//   movies, screens, rich media, 3D, redactions, watermarks and every other kind; signature
//   fields, their widgets and the form's entries that lead to them (/Fields, /SigFlags);
// - what a reader does not show, or shows but does not print: an annotation flagged Hidden or
//   NoView, one without the Print flag (merged, it would be printed), one under optional
//   content (/OC, which decides whether readers show it), one whose rectangle has no area,
//   one without a normal appearance, with an empty one (no data) or with one whose box has no
//   area;
// - a text or choice field without a value (left to be filled in), and a field that needs its
//   appearance drawn (the form's /NeedAppearances is true, or it has none) that qpdf's
//   generator cannot draw as readers do. The generator draws text and choice fields only, the
//   value on one line from the left in the /DA font (its encoding WinAnsi, MacRoman or else
//   ASCII), and ignores: a character its font's encoding lacks (drawn "?"), a line break or
//   other control character; quadding /Q, centred or right-aligned (the field tree's or the
//   form's); the password flag (dots), the multiline flag (wrapping from the top), the comb
//   flag (one character a cell of /MaxLen), the rich text flag and rich text /RV; a list box's
//   rows (it picks its own, not /TI, and its own highlight for /I); the widget's /MK rotation
//   /R, background /BG and border /BC (with /BS); a /DA font size of 0 (auto size) or outside
//   1 to 1000 (drawn at 11); a /DA without a font, a font found neither in the appearance's
//   resources nor in the form's /DR, a composite or Type 3 font, an /Encoding with
//   /Differences. Such a field stays live, and the form's /NeedAppearances with it; readers
//   draw it. A field with an appearance of its own, where the form does not ask for new ones,
//   is merged as that appearance draws it, as readers show it.
// Reading annotations and fields, the program checks each object's type before asking
// anything of it: a field's /Parent that is not a dictionary ends the walk up the field tree
// (the field reads as having no type, and stays), flags beyond an int are no flags, so that
// the reading never makes qpdf warn.
// A pop-up leaves with a merged parent and stays with one that stays. The merged appearances
// are drawn as form XObjects that the page's resources name, the source's appearance streams
// themselves (a field's appearance drawn by the generator is a new one), with the
// annotation's own opacity (/CA) and blend mode (/BM) as readers apply them; the merged
// annotations leave the page's /Annots, and the merged widgets' fields leave the form's
// /Fields (with a parent field whose kids all left) and /CO. When no field is left the form
// goes from the catalog, except its /SigFlags where it has them.
//
// How the copy is written: when the source was read without a warning from qpdf (opening,
// importing and editing), is not encrypted, ends as readers expect (startxref in its last
// kilobyte, only whitespace or NULs after %%EOF) and has no hybrid reference (/XRefStm), the
// copy is the source's bytes unchanged followed by an appended update (see IncrementalUpdate):
// only the objects the document made or changed, a cross-reference section of the source's kind
// and a trailer leading back to the source's. A signed source's signed revision thus stays
// intact, also when FlattenAnnots merged annotations: a signed source keeps every signature
// valid for its signed revision. The update holds only the pages stamped (inherited attributes
// are read through the page tree, never pushed down to every page), numbers its new objects
// above every number that the source refers to, defined or not, and carries the source
// trailer's own entries over. Every other source (encrypted, repaired or warned about at any
// step, hybrid reference, bytes after %%EOF, references far past its objects) is written
// whole, all its objects anew. This is decided once, at the import; a warning from qpdf later
// switches the copy to the whole rewrite there. Either way the copy goes to a temporary file
// that is renamed into place; a write that fails is reported with its cause (no space left on
// device, file too large) and leaves no file.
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
