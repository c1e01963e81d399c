#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// One PDF document being made: a new document, filled by importing every page of a source
// file, edited page by page (drawing on top of each page's content) and written to its file.
// The operations carry the names under which the stamping engine calls them.
//
// Coordinates are PDF points with y growing upward. With visible coordinates on
// (SetUseVisibleCoords(true)) the origin is the lower-left corner of the page's crop box
// (clipped to its media box); after SetOrientationEx(GetOrientation()) the axes are turned with
// the page's /Rotate so that "up" is up on the page as a reader sees it, and GetPageWidth /
// GetPageHeight give the displayed size.
//   Example: an A4 page (595 x 842) with /Rotate 90 is displayed 842 wide and 595 high. After
//   SetOrientationEx(90), GetPageWidth() is 842, and a circle drawn at (421, 570) appears at
//   the top centre of the displayed page.
//
// Errors and warnings (qpdf's, and the layer's own) are reported through Event_Error while the
// operation that raised them runs; an answer of -1 stops that operation, which then reports
// failure (ImportPDFFile returns a negative count, CloseFile returns false and leaves no file).
class PdfDocument {
public:
    // Codes of SetDocInfo.
    enum DocInfo { Author = 0, Creator = 1, Keywords = 2, Producer = 3, Subject = 4, Title = 5 };
    // Fill modes of DrawCircle.
    enum FillMode { Stroke = 4, FillStroke = 5 };
    // The flag of Event_Error's error type that marks a warning.
    static constexpr int WarningFlag = 0x2000000;

    PdfDocument();
    virtual ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // A colour value from red, green and blue, each 0..255.
    static std::uint32_t RGB(int red, int green, int blue);

    // Starts a new, empty document that CloseFile will write to outputPath.
    bool CreateNewPDF(const QString& outputPath);
    bool SetDocInfo(int dInfo, const QString& text);
    bool SetUseVisibleCoords(bool visible);
    // Import options; every flag is accepted (the import always takes pages, annotations,
    // outlines and document information).
    int SetImportFlags(std::int32_t flags);
    // Opens the source read-only; the source file is never written.
    bool OpenImportFile(const QString& path, int passwordType, const QString& password);
    // Appends every page of the open source to the document. Returns the document's page
    // count, or a negative number on failure.
    int ImportPDFFile(int destPage, double scaleX, double scaleY);
    bool CloseImportFile();

    int GetAnnotCount();
    // Merges annotations that have appearances into their pages' content (form fields get
    // their appearances generated first where they need them).
    bool FlattenAnnots(int flags);

    // Opens page pageNum (1-based) for drawing over its content; EndPage closes it.
    bool EditPage(int pageNum);
    bool EndPage();
    // The open page's /Rotate, normalised to 0, 90, 180 or 270.
    int GetOrientation();
    bool SetOrientationEx(int value);
    double GetPageWidth();
    double GetPageHeight();

    // Selects a font by family ("Arial" resolves through fontconfig), embedded as a subset.
    // Returns a font handle (>= 0) or a negative number on failure.
    int SetFont(const QString& name, int style, double size, bool embed, int codePage);
    // Sum of the glyph advances at the current size, in points (no kerning).
    double GetTextWidth(const QString& text);
    // Ascent + descent of the current font at the current size (one line).
    double GetTextHeight(int align, const QString& text);
    // The descent of the current font at the current size, as a positive number of points.
    double GetDescent();

    bool SetFillColor(std::uint32_t color);
    bool SetStrokeColor(std::uint32_t color);
    bool SetLineWidth(double width);
    // Mode 4 strokes the outline in the stroke colour; mode 5 fills with the fill colour,
    // then strokes.
    bool DrawCircle(double x, double y, double radius, int fillMode);
    // Text in the fill colour; the start of its baseline at (x, y), turned by angle degrees
    // counter-clockwise about that point. radius and yOrigin are 0 here.
    bool WriteAngleText(const QString& text, double angle, double x, double y, double radius, double yOrigin);
    bool MoveTo(double x, double y);
    bool LineTo(double x, double y);
    bool StrokePath();

    // Writes the document to a temporary file beside its output path and renames it into
    // place; on failure (or a -1 from Event_Error) no file is left behind and it returns false.
    bool CloseFile();

protected:
    // Called for every error and warning; returns 0 to go on, -1 to stop the operation.
    // The default goes on.
    virtual int Event_Error(int errorNumber, const QString& message, int errorType);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
