// PdfDocument's operations on the open page: its geometry, the fonts, the drawing and the stamp
// parts drawn once per document and shared by its pages.

#include "engine/pdf/pdf_document.h"

#include "engine/pdf/drawing/resource_names.h"
#include "engine/pdf/pdf_document_impl.h"

#include <QtMath>

#include <cmath>

namespace {

// The distance of a cubic Bézier's control points from the ends of a quarter circle of radius
// 1 that keeps the curve closest to the arc.
constexpr double circleKappa = 0.5522847498307936;

} // namespace

bool PdfDocument::Impl::hasOpenPage()
{
    // Both cases were reported when they happened, so they fail here silently; only a call with no
    // page ever opened is reported.
    if (abandoned || pageStage == Stage::Failed)
        return false;
    if (pageStage == Stage::None) {
        report(NoOpenPage, "No page is open: EditPage opens one.");
        return false;
    }
    return true;
}

EmbeddedFont* PdfDocument::Impl::currentFontOrReport()
{
    if (!hasDocument())
        return nullptr;
    // currentFont is an index into fonts that SetFont sets; a negative value means no font has
    // been chosen yet.
    if (currentFont < 0) {
        report(NoFont, "No font is selected: SetFont selects one.");
        return nullptr;
    }
    return fonts[std::size_t(currentFont)].get();
}

std::optional<std::string> PdfDocument::Impl::isolatePage(QPDFPageObjectHelper& page)
{
    const QPDFObjGen id = page.getObjectHandle().getObjGen();
    // Each page is isolated at most once; a later call gets an empty closing, so nothing is added
    // twice.
    if (isolatedPages.count(id))
        return std::string();
    isolatedPages.insert(id);
    // Made on first use, over the same PdfObjects the rest of the document uses.
    if (!isolation)
        isolation = std::make_unique<PageIsolation>(*objects);
    std::string closing;
    // A failed run gives nullopt only when it abandoned the document; otherwise the closing
    // gathered so far is still returned.
    if (!run(*pdf, [&] { closing = isolation->isolate(page, appendsUpdate()); }) && abandoned)
        return std::nullopt;
    return closing;
}

std::string PdfDocument::Impl::newPageResourceName(const std::string& stem)
{
    // The counter starts at 1 on each call and goes by reference to newResourceName, along with
    // the page's resource kinds and the names given out already.
    int number = 1;
    return newResourceName(stem, pageResourceKinds, pageStampNames, number);
}

std::string PdfDocument::Impl::fontResourceName(int font)
{
    // A shared part's form has resources of its own, which hold nothing else.
    std::map<int, std::string>& names = openPart ? openPart->fontNames : pageFontNames;
    if (const auto known = names.find(font); known != names.end())
        return known->second;
    // The count is taken before the insert below, so a part's first font is /StampF1 and its third
    // /StampF3.
    const std::string name
        = openPart ? "/StampF" + std::to_string(openPart->fontNames.size() + 1) : newPageResourceName("/StampF");
    names[font] = name;
    return name;
}

ContentStreamWriter& PdfDocument::Impl::drawing()
{
    // While a shared part is open, every drawing call writes into the part's form rather than into
    // the page.
    return openPart ? openPart->content : content;
}

bool PdfDocument::Impl::finishPage()
{
    // A page with nothing drawn on it is left untouched, without isolation or new resources.
    if (content.isEmpty())
        return true;
    QPDFPageObjectHelper helper(page);
    const std::optional<std::string> closing = isolatePage(helper);
    if (!closing)
        return false;
    return run(*pdf, [&] {
        // The page gets resources of its own: the ones it shares with other pages or inherits
        // stay as they are.
        QPDFObjectHandle resources = helper.getAttribute("/Resources", true);
        if (!resources.isDictionary())
            resources = page.replaceKeyAndGetNew("/Resources", QPDFObjectHandle::newDictionary());
        objects->changed(resources);
        QPDFObjectHandle pageFonts = resources.getKey("/Font");
        // The copy keeps the page's own font names and adds the stamp's, without changing a /Font
        // dictionary that other pages may share.
        QPDFObjectHandle stampFonts = pageFonts.isDictionary() ? pageFonts.shallowCopy() : QPDFObjectHandle::newDictionary();
        for (const auto& [font, name] : pageFontNames)
            stampFonts.replaceKey(name, fonts[std::size_t(font)]->fontObject(*objects));
        resources.replaceKey("/Font", stampFonts);
        // Only pages that placed shared parts get an /XObject dictionary, again a copy with the
        // forms added.
        if (!pageForms.empty()) {
            QPDFObjectHandle pageXObjects = resources.getKey("/XObject");
            QPDFObjectHandle stampXObjects
                = pageXObjects.isDictionary() ? pageXObjects.shallowCopy() : QPDFObjectHandle::newDictionary();
            for (const auto& [name, form] : pageForms)
                stampXObjects.replaceKey(name, form);
            resources.replaceKey("/XObject", stampXObjects);
        }

        // With no user unit of 1, the stamp is scaled by its inverse: a user unit of 2 gives a
        // scale of 0.5.
        const QByteArray toUserUnits = geometry.userUnit() == 1.0 ? QByteArray() : scaleOperator(1.0 / geometry.userUnit());
        // The isolation's closing comes first, and q/Q keep the stamp's graphics state from
        // reaching anything that follows.
        const std::string stamp = *closing + "q\n" + (toUserUnits + content.data()).toStdString() + "Q\n";
        // false appends the stamp after the page's content, so it is drawn on top.
        objects->addContent(page, sharedParts.pageStream(*objects, stamp), false);
    });
}

bool PdfDocument::EditPage(int pageNum)
{
    Impl& d = *m_impl;
    // An open page is ended first, so its stamp is written before the next page is read.
    if (d.pageStage != Impl::Stage::None)
        EndPage();
    if (!d.hasDocument())
        return false;
    // Failed is set before the checks, so any early return leaves a stage that hasOpenPage refuses
    // silently and EndPage resets.
    d.pageStage = Impl::Stage::Failed;
    const std::vector<QPDFObjectHandle>& pages = d.pdf->getAllPages();
    if (pageNum < 1 || std::size_t(pageNum) > pages.size()) {
        d.report(PageOutOfRange, QString("EditPage: there is no page %1; the document has %2.").arg(pageNum).arg(pages.size()));
        return false;
    }
    QPDFObjectHandle page = pages[std::size_t(pageNum - 1)];
    if (!page.isDictionary()) {
        d.report(DamagedPage, QString("Page %1 of the source is damaged (it is not a page dictionary): it cannot be stamped.").arg(pageNum));
        return false;
    }
    PageGeometry geometry;
    std::vector<QPDFObjectHandle> kinds;
    // Reading inside run turns qpdf's exceptions into reported problems; d is not changed until
    // the reading succeeds.
    const bool read = d.run(*d.pdf, [&] {
        QPDFPageObjectHelper helper(page);
        geometry = PageGeometry::ofPage(helper, d.visibleCoords);
        kinds = resourceKinds(helper.getAttribute("/Resources", false));
    });
    if (!read)
        return false;
    d.page = page;
    d.geometry = geometry;
    d.pageResourceKinds = std::move(kinds);
    d.pageStampNames.clear();
    d.pageFontNames.clear();
    // Form names are per page, so a shared part gets a resource name again on each page it is
    // placed on.
    d.pageFormNames.clear();
    d.pageForms.clear();
    d.openPart.reset();
    d.content = ContentStreamWriter();
    d.path = PdfPath();
    d.pageStage = Impl::Stage::Open;
    return true;
}

bool PdfDocument::EndPage()
{
    Impl& d = *m_impl;
    // A failed EditPage was reported already; this only clears the stage back to None.
    if (d.pageStage == Impl::Stage::Failed) {
        d.pageStage = Impl::Stage::None;
        return false;
    }
    if (!d.hasOpenPage())
        return false;
    // The open part is ended first so its form is placed in the page content before finishPage
    // writes it. finishPage is called first in the next line's &&, so it runs even when ending the
    // part failed.
    const bool partEnded = !d.openPart || endSharedPart();
    const bool finished = d.finishPage() && partEnded;
    // The page state is cleared whatever the result, so the next EditPage starts afresh.
    d.pageStage = Impl::Stage::None;
    d.page = QPDFObjectHandle();
    d.pageResourceKinds.clear();
    d.content = ContentStreamWriter();
    d.path = PdfPath();
    return finished;
}

int PdfDocument::GetOrientation()
{
    Impl& d = *m_impl;
    return d.hasOpenPage() ? d.geometry.rotation() : 0;
}

bool PdfDocument::SetOrientationEx(int value)
{
    Impl& d = *m_impl;
    if (!d.hasOpenPage())
        return false;
    // A value that is not a multiple of 90 gives no quarter turn and is reported, such as 45.
    const std::optional<int> orientation = quarterTurn(value);
    if (!orientation) {
        d.report(InvalidArgument, QString("SetOrientationEx: %1 is not a multiple of 90 degrees.").arg(value));
        return false;
    }
    d.geometry.setOrientation(*orientation);
    return true;
}

double PdfDocument::GetPageWidth()
{
    Impl& d = *m_impl;
    return d.hasOpenPage() ? d.geometry.width() : 0.0;
}

double PdfDocument::GetPageHeight()
{
    Impl& d = *m_impl;
    return d.hasOpenPage() ? d.geometry.height() : 0.0;
}

int PdfDocument::SetFont(const QString& name, int, double size, bool, int)
{
    Impl& d = *m_impl;
    if (!d.hasDocument())
        return -1;
    // Handles are indices into fonts, so the first family loaded is 0. Families match
    // case-insensitively, so "Arial" and "arial" share one font. A known family still takes the
    // new size.
    int handle = 0;
    while (std::size_t(handle) < d.fontFamilies.size() && d.fontFamilies[std::size_t(handle)].compare(name, Qt::CaseInsensitive) != 0)
        ++handle;
    if (std::size_t(handle) == d.fontFamilies.size()) {
        auto font = std::make_unique<EmbeddedFont>(name);
        if (!font->isValid()) {
            d.report(FontNotFound, QString("SetFont: no installed font gives the family \"%1\".").arg(name));
            return -1;
        }
        d.fonts.push_back(std::move(font));
        d.fontFamilies.push_back(name);
    }
    d.currentFont = handle;
    d.fontSize = size;
    return handle;
}

double PdfDocument::GetTextWidth(const QString& text)
{
    Impl& d = *m_impl;
    const EmbeddedFont* font = d.currentFontOrReport();
    return font ? font->textWidth(text, d.fontSize) : 0.0;
}

double PdfDocument::GetTextHeight(int, const QString&)
{
    Impl& d = *m_impl;
    const EmbeddedFont* font = d.currentFontOrReport();
    return font ? font->ascent(d.fontSize) + font->descent(d.fontSize) : 0.0;
}

double PdfDocument::GetDescent()
{
    Impl& d = *m_impl;
    const EmbeddedFont* font = d.currentFontOrReport();
    return font ? font->descent(d.fontSize) : 0.0;
}

bool PdfDocument::SetFillColor(std::uint32_t color)
{
    Impl& d = *m_impl;
    if (!d.hasDocument())
        return false;
    d.style.fillColor = color;
    return true;
}

bool PdfDocument::SetStrokeColor(std::uint32_t color)
{
    Impl& d = *m_impl;
    if (!d.hasDocument())
        return false;
    d.style.strokeColor = color;
    return true;
}

bool PdfDocument::SetLineWidth(double width)
{
    Impl& d = *m_impl;
    if (!d.hasDocument())
        return false;
    // Written negated so that NaN fails too, as -1 does.
    if (!(width >= 0.0)) {
        d.report(InvalidArgument, QString("SetLineWidth: a line width cannot be %1.").arg(width));
        return false;
    }
    d.style.lineWidth = width;
    return true;
}

// Four Bézier arcs, each point taken to user space so that any orientation keeps the circle.
bool PdfDocument::DrawCircle(double x, double y, double radius, int fillMode)
{
    Impl& d = *m_impl;
    if (!d.hasOpenPage())
        return false;
    if (fillMode != Stroke && fillMode != FillStroke) {
        d.report(InvalidArgument, QString("DrawCircle: %1 is not a fill mode (4 strokes, 5 fills and strokes).").arg(fillMode));
        return false;
    }
    // A negative radius draws the same circle as its absolute value.
    const double r = std::abs(radius);
    const double k = circleKappa * r;
    const auto at = [&d, x, y](double dx, double dy) { return d.geometry.toUserSpace({x + dx, y + dy}); };
    PdfPath circle;
    // The path starts at the rightmost point and runs through the top, left and bottom points, in
    // order, before coming back.
    circle.moveTo(at(r, 0));
    circle.curveTo(at(r, k), at(k, r), at(0, r));
    circle.curveTo(at(-k, r), at(-r, k), at(-r, 0));
    circle.curveTo(at(-r, -k), at(-k, -r), at(0, -r));
    circle.curveTo(at(k, -r), at(r, -k), at(r, 0));
    circle.closePath();
    if (fillMode == FillStroke)
        d.drawing().fillAndStrokePath(circle, d.style);
    else
        d.drawing().strokePath(circle, d.style);
    return true;
}

bool PdfDocument::WriteAngleText(const QString& text, double angle, double x, double y, double, double)
{
    Impl& d = *m_impl;
    if (!d.hasOpenPage())
        return false;
    EmbeddedFont* font = d.currentFontOrReport();
    if (!font)
        return false;
    const QByteArray encoded = font->encode(text);
    if (encoded == "<>")
        return true;  // nothing the font can draw
    // The text matrix rotates the baseline by the angle in user space: 90 degrees gives [0 1 -1 0
    // ox oy], so the text runs upward from the origin.
    const double radians = d.geometry.toUserAngle(angle) * M_PI / 180.0;
    const QPointF origin = d.geometry.toUserSpace({x, y});
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const PdfMatrix textMatrix {cosine, sine, -sine, cosine, origin.x(), origin.y()};
    d.drawing().showText(d.style, d.fontResourceName(d.currentFont), d.fontSize, textMatrix, encoded);
    return true;
}

bool PdfDocument::MoveTo(double x, double y)
{
    Impl& d = *m_impl;
    if (!d.hasOpenPage())
        return false;
    d.path.moveTo(d.geometry.toUserSpace({x, y}));
    return true;
}

// A LineTo with no path begun starts the path at its point.
bool PdfDocument::LineTo(double x, double y)
{
    Impl& d = *m_impl;
    if (!d.hasOpenPage())
        return false;
    const QPointF point = d.geometry.toUserSpace({x, y});
    if (d.path.isEmpty())
        d.path.moveTo(point);
    else
        d.path.lineTo(point);
    return true;
}

bool PdfDocument::StrokePath()
{
    Impl& d = *m_impl;
    if (!d.hasOpenPage())
        return false;
    // The path is cleared after stroking, so the next MoveTo or LineTo starts a new one.
    d.drawing().strokePath(d.path, d.style);
    d.path = PdfPath();
    return true;
}

bool PdfDocument::beginSharedPart(const QByteArray& key)
{
    Impl& d = *m_impl;
    if (!d.hasOpenPage())
        return false;
    if (d.openPart) {
        d.report(InvalidArgument, "beginSharedPart: a shared part is begun already; endSharedPart ends it.");
        return false;
    }
    StampPartStore::OpenPart part;
    // The key is combined with the page geometry, so one key used on pages of different geometry
    // makes separate parts.
    part.key = StampPartStore::keyFor(key, d.geometry);
    part.drawing = !d.sharedParts.has(part.key);
    d.openPart = std::move(part);
    // true only when the store lacks the part and it must be drawn now; false also comes back from
    // the failures above.
    return d.openPart->drawing;
}

bool PdfDocument::endSharedPart()
{
    Impl& d = *m_impl;
    if (!d.hasOpenPage())
        return false;
    if (!d.openPart) {
        d.report(InvalidArgument, "endSharedPart: no shared part is begun; beginSharedPart begins one.");
        return false;
    }
    // The part is closed before anything else, so it stays closed even if making its form fails.
    const StampPartStore::OpenPart part = std::move(*d.openPart);
    d.openPart.reset();
    // An uninitialized handle when the store holds no form under this key.
    QPDFObjectHandle form = d.sharedParts.form(part.key);
    if (part.drawing) {
        const bool made = d.run(*d.pdf, [&] {
            QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
            for (const auto& [font, name] : part.fontNames)
                fonts.replaceKey(name, d.fonts[std::size_t(font)]->fontObject(*d.objects));
            form = d.sharedParts.addForm(*d.objects, part, fonts, d.geometry);
        });
        if (!made)
            return false;
    }
    if (!form.isInitialized())
        return true;  // the part drew nothing: there is nothing to place
    // A part placed twice on one page reuses one name and one resource entry.
    std::string& name = d.pageFormNames[part.key];
    if (name.empty()) {
        name = d.newPageResourceName("/StampPart");
        d.pageForms[name] = form;
    }
    // The part is closed, so its form goes straight into the page's own content.
    d.content.drawForm(name);
    return true;
}
