/*
 * Writes the PDF files that tests open, built through qpdf. A FixtureBuilder holds a fresh
 * document with one shared font resource dictionary, adds A4 pages that show pageContent, and
 * writes each file with a fixed /ID. Each PdfFixture and ContentFault value maps, through a table
 * row found by recipeOf, to its file name and to the way its file is written; a value without a
 * row throws. Most writers add what a careless producer leaves: unbalanced q and Q, open text or
 * marked content, annotations and fields of many kinds, encryption, or broken content syntax. A
 * few write a file first and then alter its bytes.
 */
#include "pdf_fixtures.h"

#include "file_bytes.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// The content every fixture page shows, with its lower-left corner at (x, y) of user space.
std::string pageContent(double x = 0, double y = 0)
{
    // Markers are filled by number, and %1 appears twice. With x = y = 0 the grey box spans 60,80
    // to 260,200, the first line starts at 60,300 and the /StampF1 line at 60,260. fixturePageText
    // goes between the parentheses as it stands.
    const QString content = QString("0.6 g %1 %2 200 120 re f\n"
                                    "BT /F1 14 Tf %1 %3 Td (%5) Tj ET\n"
                                    "BT /StampF1 12 Tf %1 %4 Td (Second font line) Tj ET\n")
                                .arg(x + 60)
                                .arg(y + 80)
                                .arg(y + 300)
                                .arg(y + 260)
                                .arg(fixturePageText);
    return content.toStdString();
}

// Builds one fixture document: a qpdf document with an empty page tree, one indirect font resource
// dictionary for its pages, and the page and write helpers the fixtures share.
class FixtureBuilder {
public:
    FixtureBuilder()
    {
        m_pdf.emptyPDF();
        // Every page made by addPage refers to this one indirect object, which holds /F1 and
        // /StampF1 as pageContent uses them. A page that needs more resources is given a shallow
        // copy instead.
        m_resources = m_pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
            " /StampF1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> >> >>"));
    }

    QPDF& pdf() { return m_pdf; }
    QPDFObjectHandle resources() const { return m_resources; }

    QPDFObjectHandle stream(const std::string& data) { return QPDFObjectHandle::newStream(&m_pdf, data); }

    // Appends a page with the keys of dictionary (PDF syntax), the shared font resources and
    // contents (a stream or an array of streams).
    QPDFObjectHandle addPage(const std::string& dictionary, QPDFObjectHandle contents)
    {
        // The given keys follow /Type; /Resources and /Contents then replace any the dictionary
        // held. The false argument appends the page after those already in the tree.
        QPDFObjectHandle page = m_pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page " + dictionary + " >>"));
        page.replaceKey("/Resources", m_resources);
        page.replaceKey("/Contents", contents);
        QPDFPageDocumentHelper(m_pdf).addPage(QPDFPageObjectHelper(page), false);
        return page;
    }

    QPDFObjectHandle addA4Page(const std::string& keys = "", const std::string& content = pageContent())
    {
        return addPage("/MediaBox [0 0 595 842] " + keys, stream(content));
    }

    void write(const QString& path, const std::function<void(QPDFWriter&)>& configure = {})
    {
        const QByteArray fileName = QFile::encodeName(path);  // QPDFWriter keeps the pointer until it writes
        QPDFWriter writer(m_pdf, fileName.constData());
        // A fixed /ID, not a random one, so each write of a fixture carries the same identifier.
        writer.setStaticID(true);
        writer.setDecodeLevel(qpdf_dl_none);  // streams stay as made, broken ones too
        // configure runs after these settings, so it can change them, for example the stream data
        // mode.
        if (configure)
            configure(writer);
        writer.write();
    }

private:
    QPDF m_pdf;
    QPDFObjectHandle m_resources;
};

void writePlain(const QString& path, const std::function<void(QPDFWriter&)>& configure = {})
{
    FixtureBuilder builder;
    QPDFObjectHandle first = builder.addA4Page();
    builder.addA4Page();
    QPDF& pdf = builder.pdf();
    // Document information that a copy can be checked against.
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Title (Source title) /Author (Source author) /Producer (Source producer) >>")));
    // /Count 2 matches the two chapters, linked by /First, /Next and /Last, by /Prev back, and to
    // the outline by /Parent. Both open the first page fitted to the window.
    QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines /Count 2 >>"));
    QPDFObjectHandle chapter1 = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Title (Chapter one) >>"));
    QPDFObjectHandle chapter2 = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Title (Chapter two) >>"));
    chapter1.replaceKey("/Parent", outlines);
    chapter1.replaceKey("/Next", chapter2);
    chapter1.replaceKey("/Dest", QPDFObjectHandle::newArray({first, QPDFObjectHandle::newName("/Fit")}));
    chapter2.replaceKey("/Parent", outlines);
    chapter2.replaceKey("/Prev", chapter1);
    chapter2.replaceKey("/Dest", QPDFObjectHandle::newArray({first, QPDFObjectHandle::newName("/Fit")}));
    outlines.replaceKey("/First", chapter1);
    outlines.replaceKey("/Last", chapter2);
    pdf.getRoot().replaceKey("/Outlines", outlines);
    builder.write(path, configure);
}

void writeOnePage(const QString& path, const std::string& keys, const std::string& content = pageContent())
{
    FixtureBuilder builder;
    builder.addA4Page(keys, content);
    builder.write(path);
}

// Two levels of page tree: the root gives /Rotate, /MediaBox and /Resources, the middle node
// the /CropBox; the pages carry none of them.
void writeInherited(const QString& path)
{
    FixtureBuilder builder;
    QPDF& pdf = builder.pdf();
    // The tree that emptyPDF made becomes the root; its /Kids are replaced below by the single
    // middle node.
    QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
    root.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90));
    root.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 595 842]"));
    root.replaceKey("/Resources", builder.resources());
    QPDFObjectHandle middle = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Pages /Count 2 /CropBox [20 40 575 822] >>"));
    middle.replaceKey("/Parent", root);
    QPDFObjectHandle kids = QPDFObjectHandle::newArray();
    for (int i = 0; i < 2; ++i) {
        // The pages have no boxes, rotation or resources, so a reader must take the crop box from
        // the middle node and the rest from the root.
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>"));
        page.replaceKey("/Parent", middle);
        page.replaceKey("/Contents", builder.stream(pageContent()));
        kids.appendItem(page);
    }
    middle.replaceKey("/Kids", kids);
    root.replaceKey("/Kids", QPDFObjectHandle::newArray({middle}));
    // Both nodes count 2, the number of pages under them.
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(2));
    builder.write(path);
}

// A structure tree whose one paragraph is the marked content of MCID 0 on the page.
void addStructureTree(QPDF& pdf, QPDFObjectHandle page)
{
    QPDFObjectHandle root = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /StructTreeRoot >>"));
    // /K 0 names the marked content with MCID 0 on the page given by /Pg.
    QPDFObjectHandle paragraph = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /StructElem /S /P /K 0 >>"));
    paragraph.replaceKey("/P", root);
    paragraph.replaceKey("/Pg", page);
    root.replaceKey("/K", QPDFObjectHandle::newArray({paragraph}));
    // The parent tree maps the page's /StructParents 0 to an array whose item 0, for MCID 0, is
    // the paragraph.
    root.replaceKey("/ParentTree", QPDFObjectHandle::newDictionary(
        {{"/Nums", QPDFObjectHandle::newArray({QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newArray({paragraph})})}}));
    pdf.getRoot().replaceKey("/StructTreeRoot", root);
    pdf.getRoot().replaceKey("/MarkInfo", QPDFObjectHandle::parse("<< /Marked true >>"));
}

// The content of a tagged page: what the fixtures show as the marked content of MCID 0.
std::string taggedContent(const std::string& after)
{
    // pageContent sits between BDC and EMC; after follows it, outside the marked content.
    return "/P << /MCID 0 >> BDC " + pageContent() + "EMC " + after;
}

// Poppler stops drawing a page at a Q with nothing to restore, so the stray one comes after
// what the page shows.
void writeTagged(const QString& path)
{
    FixtureBuilder builder;
    // After EMC one Q has nothing to restore, then two q and a clip are left open at the end of
    // the stream.
    QPDFObjectHandle page = builder.addA4Page("/StructParents 0",
        taggedContent("Q q 0.5 0 0 0.5 250 -300 cm 0 0 40 40 re W n q 0.8 g"));
    addStructureTree(builder.pdf(), page);
    builder.write(path);
}

void writeSeveralStreams(const QString& path)
{
    FixtureBuilder builder;
    const std::string content = pageContent();
    // The content is split at its two BT. The first stream holds the grey box; the second holds
    // the first text object plus an open q with a shift; the third holds the second text object
    // plus an open q and clip.
    const std::size_t firstBreak = content.find("BT");
    const std::size_t secondBreak = content.find("BT", firstBreak + 2);
    builder.addPage("/MediaBox [0 0 595 842]",
        QPDFObjectHandle::newArray({builder.stream(content.substr(0, firstBreak)),
            builder.stream(content.substr(firstBreak, secondBreak - firstBreak) + "q 1 0 0 1 200 -300 cm\n"),
            builder.stream(content.substr(secondBreak) + "q 0 0 10 10 re W n")}));
    builder.write(path);
}

void writeSharedStream(const QString& path)
{
    FixtureBuilder builder;
    // One stream object is the /Contents of both pages and leaves two q open, so a change to this
    // stream shows on both pages.
    QPDFObjectHandle shared = builder.stream(pageContent() + "q 0.5 0 0 0.5 300 -200 cm q");
    builder.addPage("/MediaBox [0 0 595 842]", shared);
    builder.addPage("/MediaBox [0 0 595 842]", shared);
    builder.write(path);
}

// rect in PDF syntax.
std::string rectangle(const FixtureRect& rect)
{
    // For example, {10, 20, 30, 40} gives [10 20 30 40].
    return QString("[%1 %2 %3 %4]").arg(rect[0]).arg(rect[1]).arg(rect[2]).arg(rect[3]).toStdString();
}

void writeAnnotations(const QString& path)
{
    FixtureBuilder builder;
    QPDF& pdf = builder.pdf();
    // Three q are left open after the page content.
    QPDFObjectHandle page = builder.addA4Page("", pageContent() + "q 1 0 0 1 150 -200 cm q 0.3 0 0 0.3 0 0 cm q");
    // A link with no border and no appearance.
    QPDFObjectHandle link = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Link /Rect [60 500 260 520] /Border [0 0 0]"
        " /A << /S /URI /URI (https://example.org/) >> >>"));
    // The note's appearance is a black square of 20 by 20.
    QPDFObjectHandle appearance = builder.stream("0 g 0 0 20 20 re f");
    appearance.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    appearance.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    appearance.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 20 20]"));
    QPDFObjectHandle note = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Text /Rect " + rectangle(fixtureRects::note) + " /F 4 /Contents (A note) >>"));
    note.replaceKey("/AP", QPDFObjectHandle::newDictionary({{"/N", appearance}}));
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({link, note}));
    builder.write(path);
}

void writeFormWithoutAppearances(const QString& path)
{
    FixtureBuilder builder;
    QPDF& pdf = builder.pdf();
    QPDFObjectHandle page = builder.addA4Page();
    // The widget has no /AP: its value shows only where a reader builds the appearance, as
    // /NeedAppearances asks.
    QPDFObjectHandle field = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (exhibit) /DA (/Helv 12 Tf 0 g)"
        " /Rect [60 600 360 630] /F 4 >>"));
    // The value is stored as a PDF text string, which can hold characters beyond ASCII.
    field.replaceKey("/V", QPDFObjectHandle::newUnicodeString(fixtureFieldValue));
    field.replaceKey("/P", page);
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({field}));
    QPDFObjectHandle form = QPDFObjectHandle::parse(
        "<< /NeedAppearances true /DA (/Helv 0 Tf 0 g)"
        " /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
    // The widget is its own field, listed in /Fields.
    form.replaceKey("/Fields", QPDFObjectHandle::newArray({field}));
    pdf.getRoot().replaceKey("/AcroForm", form);
    builder.write(path);
}

// A form XObject of bbox (PDF syntax) drawing content, as annotations' appearances are.
QPDFObjectHandle appearanceStream(FixtureBuilder& builder, const std::string& content, const std::string& bbox,
    const std::string& resources = "<< >>")
{
    QPDFObjectHandle appearance = builder.stream(content);
    appearance.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    appearance.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    appearance.getDict().replaceKey("/BBox", QPDFObjectHandle::parse(bbox));
    // The resources default to an empty dictionary, for content that uses none.
    appearance.getDict().replaceKey("/Resources", QPDFObjectHandle::parse(resources));
    return appearance;
}

// An annotation of the page with the entries of dictionary (PDF syntax) and, when given, a
// normal appearance.
QPDFObjectHandle addAnnotation(FixtureBuilder& builder, QPDFObjectHandle page, const std::string& dictionary,
    QPDFObjectHandle appearance = {})
{
    // /P points back at the page. The page's /Annots array is made on first use, and
    // replaceKeyAndGetNew returns the array now held by the page, so the append lands there.
    QPDFObjectHandle annotation = builder.pdf().makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Annot " + dictionary + " >>"));
    if (appearance.isInitialized())
        annotation.replaceKey("/AP", QPDFObjectHandle::newDictionary({{"/N", appearance}}));
    annotation.replaceKey("/P", page);
    QPDFObjectHandle annotations = page.getKey("/Annots");
    if (!annotations.isArray())
        annotations = page.replaceKeyAndGetNew("/Annots", QPDFObjectHandle::newArray());
    annotations.appendItem(annotation);
    return annotation;
}

constexpr const char* helveticaResources = "<< /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica"
                                           " /Encoding /WinAnsiEncoding >> >> >>";

// A stamp annotation reading fixtureStampText in a red frame.
void addStampAnnotation(FixtureBuilder& builder, QPDFObjectHandle page)
{
    // A red frame of 158 by 38 inside the box of 160 by 40, and black 18 pt text at 10,12.
    // fixtureStampText goes between the parentheses as it stands.
    const std::string content = std::string("1 0 0 RG 2 w 1 1 158 38 re S 0 g BT /Helv 18 Tf 10 12 Td (") + fixtureStampText + ") Tj ET";
    addAnnotation(builder, page, "/Subtype /Stamp /F 4 /Rect " + rectangle(fixtureRects::stamp),
        appearanceStream(builder, content, "[0 0 160 40]", helveticaResources));
}

// A form whose text fields draw in Helvetica; the fields are added to its /Fields.
QPDFObjectHandle addForm(QPDF& pdf, const std::string& entries)
{
    // /Fields starts empty and addField appends to it; entries come last, for keys such as
    // /NeedAppearances.
    QPDFObjectHandle form = QPDFObjectHandle::parse(std::string("<< /Fields [] /DA (/Helv 0 Tf 0 g) /DR ") + helveticaResources + " "
        + entries + " >>");
    pdf.getRoot().replaceKey("/AcroForm", form);
    // Returns the form as it now sits in the catalog, so fields appended through it are written.
    return pdf.getRoot().getKey("/AcroForm");
}

QPDFObjectHandle addField(FixtureBuilder& builder, QPDFObjectHandle page, QPDFObjectHandle form, const std::string& dictionary,
    QPDFObjectHandle appearance = {})
{
    // The widget is both an annotation and a field, with a 12 pt Helvetica /DA placed before the
    // given entries.
    QPDFObjectHandle field = addAnnotation(builder, page, "/Subtype /Widget /DA (/Helv 12 Tf 0 g) " + dictionary, appearance);
    form.getKey("/Fields").appendItem(field);
    return field;
}

void writeAnnotationKinds(const QString& path)
{
    FixtureBuilder builder;
    QPDF& pdf = builder.pdf();
    QPDFObjectHandle page = builder.addA4Page();
    // A fill of 100 by 100 clipped by the form's bbox, 20 by 20 unless one is given, so it shows
    // as a square of that colour.
    const auto box = [&builder](const std::string& colour, const std::string& bbox = "[0 0 20 20]") {
        return appearanceStream(builder, colour + " 0 0 100 100 re f", bbox);
    };
    // A link with a blue border of width 2 and no appearance.
    addAnnotation(builder, page,
        "/Subtype /Link /Rect [60 700 260 720] /Border [0 0 2] /C [0 0 1] /A << /S /URI /URI (https://example.org/) >>");
    QPDFObjectHandle attached = builder.stream(fixtureAttachedText);
    attached.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/EmbeddedFile"));
    QPDFObjectHandle attachment = addAnnotation(builder, page, "/Subtype /FileAttachment /F 4 /Rect [300 700 320 720]"
        " /FS << /Type /Filespec /F (exhibit.txt) /UF (exhibit.txt) >>", box("0 0 1 rg"));
    // /FS is a dictionary held directly by the annotation, so the embedded file is added to it in
    // place.
    attachment.getKey("/FS").replaceKey("/EF", QPDFObjectHandle::newDictionary({{"/F", attached}}));
    addAnnotation(builder, page, "/Subtype /Screen /F 4 /Rect [340 700 360 720]", box("0 1 0 rg"));

    QPDFObjectHandle form = addForm(pdf, "/NeedAppearances true");
    // By the annotation flags, /F 36 is NoView with Print, /F 6 is Hidden with Print and /F 4 is
    // Print alone. The field named flat has a rectangle of zero width.
    addField(builder, page, form, "/FT /Tx /T (noview) /V (Secret) /F 36 /Rect " + rectangle(fixtureRects::noViewField),
        box("0 g", "[0 0 100 20]"));
    addField(builder, page, form, "/FT /Tx /T (hidden) /V (Secret) /F 6 /Rect [200 640 300 660]", box("0 g", "[0 0 100 20]"));
    addField(builder, page, form, "/FT /Tx /T (flat) /V (Secret) /F 4 /Rect [400 640 400 660]", box("0 g", "[0 0 100 20]"));
    // This field has no /V; its appearance is a black border around an empty /Tx marked section.
    addField(builder, page, form, "/FT /Tx /T (empty) /F 4 /Rect [60 550 260 570] /MK << /BC [0 0 0] >>",
        appearanceStream(builder, "0 G 1 w 0.5 0.5 199 19 re S /Tx BMC EMC", "[0 0 200 20]"));
    // This field has a value but no appearance.
    addField(builder, page, form, "/FT /Tx /T (filled) /F 4 /Rect [60 600 360 630]")
        .replaceKey("/V", QPDFObjectHandle::newUnicodeString(fixtureFieldValue));
    // The appearance holds an empty /Tx section while /V holds fixturePiValue.
    addField(builder, page, form, "/FT /Tx /T (pi) /F 4 /Rect [300 550 560 580]",
        appearanceStream(builder, "/Tx BMC EMC", "[0 0 260 30]"))
        .replaceKey("/V", QPDFObjectHandle::newUnicodeString(fixturePiValue));

    // The popup is an annotation of the page too, linked back to the note by /Parent.
    QPDFObjectHandle note = addAnnotation(builder, page, "/Subtype /Text /F 4 /Rect " + rectangle(fixtureRects::note) + " /Contents (A note)",
        box("1 1 0 rg"));
    note.replaceKey("/Popup", addAnnotation(builder, page, "/Subtype /Popup /Rect [420 100 580 200] /Open false"));
    note.getKey("/Popup").replaceKey("/Parent", note);
    addStampAnnotation(builder, page);
    // Opacity 0.3. The quad points cover 365,602 to 395,628, the 30 by 26 of the appearance's
    // bbox.
    addAnnotation(builder, page, "/Subtype /Highlight /F 4 /CA 0.3 /Rect " + rectangle(fixtureRects::highlight)
            + " /QuadPoints [365 628 395 628 365 602 395 602]",
        appearanceStream(builder, "0 0 1 rg 0 0 30 26 re f", "[0 0 30 26]"));
    addAnnotation(builder, page, "/Subtype /Ink /F 4 /InkList [[65 385 195 475]] /Rect " + rectangle(fixtureRects::ink),
        appearanceStream(builder, "0 0 1 RG 3 w 5 5 m 135 95 l S", "[0 0 140 100]"));
    // Radio buttons: the one chosen shows its "On" state; their field has no other widget.
    QPDFObjectHandle radio = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /FT /Btn /Ff 49152 /T (choice) /V /On /Kids [] >>"));
    form.getKey("/Fields").appendItem(radio);
    // Two widgets with the same two appearance states, the first shown /On and the second /Off.
    // They are kids of the radio field only and are not entries of /Fields.
    for (const std::string& button : {"/AS /On /Rect " + rectangle(fixtureRects::chosenRadioButton), std::string("/AS /Off /Rect [430 600 450 620]")}) {
        QPDFObjectHandle states = QPDFObjectHandle::newDictionary(
            {{"/On", box("0 g")}, {"/Off", appearanceStream(builder, "0 G 1 w 0.5 0.5 19 19 re S", "[0 0 20 20]")}});
        QPDFObjectHandle widget = addAnnotation(builder, page, "/Subtype /Widget /F 4 " + button);
        widget.replaceKey("/AP", QPDFObjectHandle::newDictionary({{"/N", states}}));
        widget.replaceKey("/Parent", radio);
        radio.getKey("/Kids").appendItem(widget);
    }
    // A square with its own popup, linked back by /Parent as the note's is.
    QPDFObjectHandle square = addAnnotation(builder, page, "/Subtype /Square /Rect [250 380 350 480]", box("0 g", "[0 0 100 100]"));
    square.replaceKey("/Popup", addAnnotation(builder, page, "/Subtype /Popup /Rect [350 380 500 480] /Open false"));
    square.getKey("/Popup").replaceKey("/Parent", square);
    builder.write(path);
}

void writeSignatureField(const QString& path)
{
    FixtureBuilder builder;
    QPDFObjectHandle page = builder.addA4Page();
    addStampAnnotation(builder, page);
    QPDFObjectHandle form = addForm(builder.pdf(), "");
    // /FT /Sig makes this a signature field; it has no /V, so it holds no signature.
    addAnnotation(builder, page, "/Subtype /Widget /FT /Sig /T (Visible) /F 4 /Rect " + rectangle(fixtureRects::signatureWidget),
        appearanceStream(builder, "0 g 2 w 1 1 198 58 re S BT /Helv 14 Tf 10 25 Td (Signed exhibit) Tj ET", "[0 0 200 60]",
            helveticaResources));
    // Index 1 is this widget, because addStampAnnotation put the stamp at index 0 of /Annots.
    form.getKey("/Fields").appendItem(page.getKey("/Annots").getArrayItem(1));
    builder.write(path);
}

// Sets each entry of entries (PDF syntax) in dictionary, over one it has.
void setEntries(QPDFObjectHandle dictionary, const std::string& entries)
{
    // Keys already present are replaced and others are added; empty entries add nothing.
    for (auto [key, value] : QPDFObjectHandle::parse("<< " + entries + " >>").ditems())
        dictionary.replaceKey(key, value);
}

void writeOffsetMediaBox(const QString& path)
{
    FixtureBuilder builder;
    // The media box starts at 200,300 and is 595 by 842; the crop box lies inside it. The content
    // is shifted by the same 200,300.
    builder.addPage("/MediaBox [200 300 795 1142] /CropBox [210 320 780 1100] /Rotate 270",
        builder.stream(pageContent(200, 300)));
    builder.write(path);
}

// Resources for the page with a layer, named /Hidden, that the document hides.
QPDFObjectHandle resourcesWithHiddenLayer(FixtureBuilder& builder)
{
    QPDF& pdf = builder.pdf();
    // The layer is listed in /OFF of the default configuration /D, so readers hide content marked
    // with it.
    QPDFObjectHandle layer = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /OCG /Name (Hidden) >>"));
    QPDFObjectHandle properties = QPDFObjectHandle::parse("<< /D << >> >>");
    properties.replaceKey("/OCGs", QPDFObjectHandle::newArray({layer}));
    properties.getKey("/D").replaceKey("/OFF", QPDFObjectHandle::newArray({layer}));
    pdf.getRoot().replaceKey("/OCProperties", properties);
    // A shallow copy, so the shared resources gain no /Properties while the fonts stay shared.
    QPDFObjectHandle resources = builder.resources().shallowCopy();
    resources.replaceKey("/Properties", QPDFObjectHandle::newDictionary({{"/Hidden", layer}}));
    return resources;
}

void writeLeftOpenTextAndLayer(const QString& path)
{
    FixtureBuilder builder;
    // After the page content, a marked section in the hidden layer and a text object in render
    // mode 3 are opened and never closed.
    QPDFObjectHandle page = builder.addA4Page("", pageContent() + "/OC /Hidden BDC BT /F1 20 Tf 3 Tr 60 700 Td");
    page.replaceKey("/Resources", resourcesWithHiddenLayer(builder));
    builder.write(path);
}

void writeEncrypted(const QString& path, const char* userPassword)
{
    writePlain(path, [userPassword](QPDFWriter& writer) {
        // AES-256 (R6) encryption that allows only accessibility and full printing, with the
        // metadata encrypted. An empty user password opens the file without one.
        writer.setR6EncryptionParameters(userPassword, fixtureOwnerPassword, true, false, false, false, false, false,
            qpdf_r3p_full, true);
    });
}

void writeUndecodableStream(const QString& path)
{
    FixtureBuilder builder;
    QPDF& pdf = builder.pdf();
    QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf);
    // The data are not hexadecimal, so /ASCIIHexDecode fails on them. The preserve mode at write
    // time keeps qpdf from decoding or rewriting them.
    image.replaceStreamData("zz!! not hexadecimal >", QPDFObjectHandle::newName("/ASCIIHexDecode"), QPDFObjectHandle::newNull());
    // Adds the image keys to the stream's dictionary beside its /Filter.
    image.getDict().mergeResources(QPDFObjectHandle::parse(
        "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8 >>"));
    // The image is drawn 50 by 50 at 300,400.
    QPDFObjectHandle page = builder.addA4Page("", pageContent() + "q 50 0 0 50 300 400 cm /Im1 Do Q\n");
    QPDFObjectHandle resources = builder.resources().shallowCopy();
    // Only this page's copy of the resources gains the image.
    resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary({{"/Im1", image}}));
    page.replaceKey("/Resources", resources);
    builder.write(path, [](QPDFWriter& writer) { writer.setStreamDataMode(qpdf_s_preserve); });
}

// One content fault: its enum value, its name for the file and the tests, and its content.
struct ContentFaultRecipe {
    ContentFault fault;
    const char* name;
    std::string content;  // what follows the page's own content
};

// An inline image of eight bytes, drawn small (as a reader's misreading would leave the stamp),
// whose data begin with what looks like its end, then the byte that the image's dictionary
// (to be completed with a filter, or none) is followed by.
std::string imageHoldingEnd(const std::string& filter, char then)
{
    // The data are exactly 8 bytes (a, line feed, E, I, line feed, then, b, c), so a reader that
    // counts /W times /H times /BPC ends at the second EI. A reader that stops at the first EI
    // reads then and bc as content, which begins a string, comment or hex string that runs on. A
    // given filter must end in a space.
    return "q 0.2 0 0 0.2 0 0 cm BI /W 8 /H 1 /CS /G /BPC 8 " + filter + "ID\na\nEI\n" + then + "bc\nEI Q";
}

// Each row's content is appended after pageContent. For example, ETBT reads as one unknown
// operator and leaves the text object open, BX and EX let the unknown qz pass, and 0 0 rg has two
// of its three operands. UnknownFilter and StrayRestoreFlood are empty here because
// writeContentFault builds them.
const ContentFaultRecipe contentFaults[] = {
    {ContentFault::UnterminatedString, "UnterminatedString", "BT /F1 20 Tf 60 700 Td (never ends"},
    {ContentFault::UnterminatedHexString, "UnterminatedHexString", "BT /F1 20 Tf 60 700 Td <4142"},
    {ContentFault::UnterminatedArray, "UnterminatedArray", "q 0.2 0 0 0.2 0 0 cm [ /oops"},
    {ContentFault::UnterminatedDictionary, "UnterminatedDictionary", "q 0.2 0 0 0.2 0 0 cm /P <<"},
    {ContentFault::UnterminatedInlineImage, "UnterminatedInlineImage",
        "q 40 0 0 40 300 600 cm BI /W 2 /H 2 /CS /G /BPC 8 ID\nab"},
    {ContentFault::TextEndedByUnknownOperator, "TextEndedByUnknownOperator", "BT /F1 20 Tf 3 Tr 60 700 Td (x) Tj ETBT"},
    {ContentFault::OperatorGluedInCompatibility, "OperatorGluedInCompatibility", "BX qz EX 0.25 0 0 0.25 0 0 cm"},
    {ContentFault::HexImageGluedToEnd, "HexImageGluedToEnd",
        "q 0.2 0 0 0.2 0 0 cm BI /W 2 /H 1 /CS /G /BPC 8 /F /AHx ID\n00ffEI Q q 0.2 0 0 0.2 0 0 cm"},
    {ContentFault::ImageHoldingEndThenString, "ImageHoldingEndThenString",
        imageHoldingEnd("", '(')},
    {ContentFault::ImageHoldingEndThenComment, "ImageHoldingEndThenComment",
        imageHoldingEnd("", '%')},
    {ContentFault::ImageHoldingEndThenHexString, "ImageHoldingEndThenHexString",
        imageHoldingEnd("", '<')},
    {ContentFault::FilteredImageHoldingEndWithL, "FilteredImageHoldingEndWithL",
        imageHoldingEnd("/F /Fl /L 8 ", '(')},
    {ContentFault::FilteredImageHoldingEndWithLength, "FilteredImageHoldingEndWithLength",
        imageHoldingEnd("/F /Fl /Length 8 ", '(')},
    {ContentFault::FilteredImageHoldingEndWithoutLength, "FilteredImageHoldingEndWithoutLength",
        imageHoldingEnd("/F /Fl ", '(')},
    {ContentFault::IdOutsideImage, "IdOutsideImage", "ID\nq 0.2 0 0 0.2 0 0 cm"},
    {ContentFault::MissingOperand, "MissingOperand", "0 0 rg"},
    {ContentFault::BareTf, "BareTf", "BT Tf (x) Tj ET"},
    {ContentFault::UnknownFilter, "UnknownFilter", ""},
    {ContentFault::StrayRestoreFlood, "StrayRestoreFlood", ""},
    {ContentFault::HiddenLayerLeftOpen, "HiddenLayerLeftOpen", "/OC /Hidden BDC 0 0 20 20 re f"},
    {ContentFault::TaggedUnterminatedArray, "TaggedUnterminatedArray", "q 0.2 0 0 0.2 0 0 cm [ /oops"},
};

const ContentFaultRecipe& recipeOf(ContentFault fault)
{
    // A linear search by fault; a value missing from the table throws, so each ContentFault value
    // needs a row.
    const auto found = std::ranges::find(contentFaults, fault, &ContentFaultRecipe::fault);
    if (found == std::end(contentFaults))
        throw std::logic_error("a content fault without a recipe");
    return *found;
}

void writeContentFault(const QString& path, ContentFault fault, bool encrypted)
{
    FixtureBuilder builder;
    QPDF& pdf = builder.pdf();
    std::string content = pageContent() + recipeOf(fault).content;
    if (fault == ContentFault::StrayRestoreFlood) {
        // Three hundred Q, far more than the q before them, then a shift and grey colours for
        // whatever is drawn next.
        for (int i = 0; i < 300; ++i)
            content += "Q ";
        content += "1 0 0 1 300 -400 cm 0.8 g 0.8 G";
    }
    const bool tagged = fault == ContentFault::TaggedUnterminatedArray;
    // For the tagged fault, the page content moves inside MCID 0 and the recipe's content follows
    // the EMC, replacing what was built above.
    if (tagged)
        content = taggedContent(recipeOf(fault).content);
    QPDFObjectHandle contents = builder.stream(content);
    // A second content stream whose filter name /NoSuchDecode names no standard filter; the page's
    // contents become an array of both streams.
    if (fault == ContentFault::UnknownFilter) {
        QPDFObjectHandle unknown = QPDFObjectHandle::newStream(&pdf);
        unknown.replaceStreamData("q 0.2 0 0 0.2 0 0 cm", QPDFObjectHandle::newName("/NoSuchDecode"), QPDFObjectHandle::newNull());
        contents = QPDFObjectHandle::newArray({contents, unknown});
    }
    QPDFObjectHandle page = builder.addPage(std::string("/MediaBox [0 0 595 842]") + (tagged ? " /StructParents 0" : ""), contents);
    // Every fault page gets the hidden layer's resources, so /OC /Hidden resolves for
    // HiddenLayerLeftOpen.
    page.replaceKey("/Resources", resourcesWithHiddenLayer(builder));
    if (tagged)
        addStructureTree(pdf, page);
    builder.write(path, [encrypted](QPDFWriter& writer) {
        // Encrypted copies have an empty user password, so they open without one.
        if (encrypted)
            writer.setR6EncryptionParameters("", fixtureOwnerPassword, true, false, false, false, false, false, qpdf_r3p_full, true);
    });
}

// Every offset of the cross-reference table moved by 7 bytes, and startxref wrong too.
void writeBrokenXref(const QString& path)
{
    writePlain(path);
    // Latin-1 maps each byte to one character and back, so binary stream data survive the round
    // trip.
    const QString text = QString::fromLatin1(readFileBytes(path));
    // Matches each in-use entry of generation 0: 0000000015 00000 n becomes 0000000022 00000 n.
    // The free entry of generation 65535 is left as it is.
    static const QRegularExpression entry("^(\\d{10}) 00000 n", QRegularExpression::MultilineOption);
    QString broken;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& match : entry.globalMatch(text)) {
        broken += text.mid(last, match.capturedStart(1) - last);
        broken += QString("%1").arg(match.captured(1).toLongLong() + 7, 10, 10, QChar('0'));
        last = match.capturedEnd(1);
    }
    broken += text.mid(last);
    static const QRegularExpression startXref("startxref\\s+\\d+");
    // startxref now points at byte 12, not at the table.
    broken.replace(startXref, "startxref\n12");
    writeFileBytes(path, broken.toLatin1());
}

void writeTruncated(const QString& path)
{
    writePlain(path);
    const QByteArray bytes = readFileBytes(path);
    // Keeps the first half of the bytes (4001 bytes leave 2000), which cuts off the
    // cross-reference table and trailer that end the file.
    writeFileBytes(path, bytes.left(bytes.size() / 2));
}

void writeUndecodableContent(const QString& path)
{
    FixtureBuilder builder;
    QPDFObjectHandle broken = QPDFObjectHandle::newStream(&builder.pdf());
    // The same non-hexadecimal data as the undecodable image, here as page content.
    broken.replaceStreamData("zz!! not hexadecimal >", QPDFObjectHandle::newName("/ASCIIHexDecode"),
        QPDFObjectHandle::newNull());
    // The readable stream comes first in the contents array, before the one that cannot be
    // decoded.
    builder.addPage("/MediaBox [0 0 595 842]", QPDFObjectHandle::newArray({builder.stream(pageContent()), broken}));
    builder.write(path, [](QPDFWriter& writer) { writer.setStreamDataMode(qpdf_s_preserve); });
}

// Each fixture with its name (the file's and the tests') and the function that writes it.
struct FixtureRecipe {
    PdfFixture fixture;
    const char* name;
    void (*write)(const QString& path);
};

// Lambdas without captures convert to the function pointer. NotPdf and Empty write their bytes
// directly, with no qpdf.
const FixtureRecipe recipes[] = {
    {PdfFixture::Plain, "Plain", [](const QString& path) { writePlain(path); }},
    {PdfFixture::Rotated90, "Rotated90", [](const QString& path) { writeOnePage(path, "/Rotate 90"); }},
    {PdfFixture::Rotated180, "Rotated180", [](const QString& path) { writeOnePage(path, "/Rotate 180"); }},
    {PdfFixture::Rotated270, "Rotated270", [](const QString& path) { writeOnePage(path, "/Rotate 270"); }},
    {PdfFixture::RotatedMinus90, "RotatedMinus90", [](const QString& path) { writeOnePage(path, "/Rotate -90"); }},
    {PdfFixture::Rotated450, "Rotated450", [](const QString& path) { writeOnePage(path, "/Rotate 450"); }},
    {PdfFixture::CropBox, "CropBox", [](const QString& path) { writeOnePage(path, "/CropBox [40 100 620 900]"); }},
    {PdfFixture::OffsetMediaBox, "OffsetMediaBox", writeOffsetMediaBox},
    {PdfFixture::Inherited, "Inherited", writeInherited},
    {PdfFixture::LeftOpenState, "LeftOpenState",
        [](const QString& path) { writeOnePage(path, "", pageContent() + "q 0.5 0 0 0.5 250 -300 cm 0 0 40 40 re W n q 0.8 g 12 w"); }},
    {PdfFixture::ExtraRestores, "ExtraRestores",
        [](const QString& path) { writeOnePage(path, "", pageContent() + "Q Q 1 0 0 1 300 -400 cm 0.8 g 0.8 G"); }},
    {PdfFixture::LeftOpenTextAndLayer, "LeftOpenTextAndLayer", writeLeftOpenTextAndLayer},
    {PdfFixture::TaggedOpenState, "TaggedOpenState", writeTagged},
    {PdfFixture::SeveralStreams, "SeveralStreams", writeSeveralStreams},
    {PdfFixture::SharedStream, "SharedStream", writeSharedStream},
    {PdfFixture::Annotations, "Annotations", writeAnnotations},
    {PdfFixture::FormWithoutAppearances, "FormWithoutAppearances", writeFormWithoutAppearances},
    {PdfFixture::AnnotationKinds, "AnnotationKinds", writeAnnotationKinds},
    {PdfFixture::SignatureField, "SignatureField", writeSignatureField},
    {PdfFixture::OwnerPassword, "OwnerPassword", [](const QString& path) { writeEncrypted(path, ""); }},
    {PdfFixture::UserPassword, "UserPassword", [](const QString& path) { writeEncrypted(path, fixtureUserPassword); }},
    {PdfFixture::BrokenXref, "BrokenXref", writeBrokenXref},
    {PdfFixture::Truncated, "Truncated", writeTruncated},
    {PdfFixture::NotPdf, "NotPdf",
        [](const QString& path) { writeFileBytes(path, "Dear colleague,\nplease find the exhibits enclosed.\nThis is a letter, not a PDF.\n"); }},
    {PdfFixture::Empty, "Empty", [](const QString& path) { writeFileBytes(path, QByteArray()); }},
    {PdfFixture::UndecodableStream, "UndecodableStream", writeUndecodableStream},
    {PdfFixture::UndecodableContent, "UndecodableContent", writeUndecodableContent},
};

const FixtureRecipe& recipeOf(PdfFixture fixture)
{
    // As for content faults, a PdfFixture value without a row throws.
    const auto found = std::ranges::find(recipes, fixture, &FixtureRecipe::fixture);
    if (found == std::end(recipes))
        throw std::logic_error("a PDF fixture without a recipe");
    return *found;
}

} // namespace

QString contentFaultName(ContentFault fault)
{
    return QString::fromLatin1(recipeOf(fault).name);
}

QString writeContentFaultFixture(ContentFault fault, bool encrypted, const QString& folder)
{
    // For example, BareTf with encrypted set gives BareTf-encrypted.pdf in folder.
    const QString path = QDir(folder).filePath(contentFaultName(fault) + (encrypted ? "-encrypted.pdf" : ".pdf"));
    writeContentFault(path, fault, encrypted);
    return path;
}

QString pdfFixtureName(PdfFixture fixture)
{
    return QString::fromLatin1(recipeOf(fixture).name);
}

QString writePdfFixture(PdfFixture fixture, const QString& folder)
{
    const FixtureRecipe& recipe = recipeOf(fixture);
    // The file is named after the fixture, for example Plain.pdf.
    const QString path = QDir(folder).filePath(QString::fromLatin1(recipe.name) + ".pdf");
    recipe.write(path);
    return path;
}

QString writeFilledField(const QString& folder, const std::string& fieldEntries, const std::string& formEntries)
{
    FixtureBuilder builder;
    QPDFObjectHandle page = builder.addA4Page();
    QPDFObjectHandle form = addForm(builder.pdf(), "/NeedAppearances true");
    // formEntries and fieldEntries are set after the defaults, so they can replace
    // /NeedAppearances, /V or any other key.
    setEntries(form, formEntries);
    QPDFObjectHandle field = addField(builder, page, form, "/FT /Tx /T (field) /F 4 /Rect [60 600 360 630]");
    field.replaceKey("/V", QPDFObjectHandle::newUnicodeString(fixtureFieldValue));
    setEntries(field, fieldEntries);
    // The path is fixed, so a second call in one folder writes the same file.
    const QString path = QDir(folder).filePath("filled-field.pdf");
    builder.write(path);
    return path;
}

QString writeWidgetWithStreamParent(const QString& folder)
{
    FixtureBuilder builder;
    QPDFObjectHandle page = builder.addA4Page();
    QPDFObjectHandle form = addForm(builder.pdf(), "");
    // The appearance shows fixtureFieldValue in 12 pt Helvetica.
    const std::string content = std::string("0 g BT /Helv 12 Tf 4 10 Td (") + fixtureFieldValue + ") Tj ET";
    QPDFObjectHandle widget = addField(builder, page, form, "/T (widget) /F 4 /Rect [60 600 360 630]",
        appearanceStream(builder, content, "[0 0 300 30]", helveticaResources));
    widget.replaceKey("/V", QPDFObjectHandle::newUnicodeString(fixtureFieldValue));
    // The parent is an empty stream whose dictionary carries /FT /Tx and /T. The widget has no /FT
    // of its own, so its field type is found only on that stream.
    QPDFObjectHandle parent = builder.stream("");
    setEntries(parent.getDict(), "/FT /Tx /T (parent)");
    widget.replaceKey("/Parent", parent);
    const QString path = QDir(folder).filePath("stream-parent.pdf");
    builder.write(path);
    return path;
}
