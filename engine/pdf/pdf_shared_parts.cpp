// PdfDocument's stamp parts drawn once per document and shared by its pages.

#include "engine/pdf/pdf_document.h"

#include "engine/pdf/pdf_document_impl.h"

bool PdfDocument::beginSharedPart(const QByteArray& key)
{
    Impl& d = *m_impl;
    if (!d.hasOpenPage())
        return false;
    if (d.openPart) {
        d.report(InvalidArgument, "beginSharedPart: a shared part is begun already; endSharedPart ends it.");
        return false;
    }
    // The key joins the caller's key with the page geometry; drawing is true only for a part the
    // store lacks.
    SharedStampParts::OpenPart part;
    part.key = SharedStampParts::keyFor(key, d.geometry);
    part.drawing = !d.sharedParts.has(part.key);
    d.openPart = std::move(part);
    // A false result means either the part exists already, so nothing is drawn, or a failure that
    // was reported.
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
    // Moved out and reset at once, so the part stays closed whatever follows.
    const SharedStampParts::OpenPart part = std::move(*d.openPart);
    d.openPart.reset();
    QPDFObjectHandle form = d.sharedParts.form(part.key);
    if (part.drawing) {
        // The form's fonts come from the part's own font names alone.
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
    // The name is kept per part key for this page, so a second placement of the part reuses its
    // resource entry.
    std::string& name = d.pageFormNames[part.key];
    if (name.empty()) {
        name = d.newPageResourceName("/StampPart");
        d.pageForms[name] = form;
    }
    // Drawn into the page content itself, since the part is now closed.
    d.content.drawForm(name);
    return true;
}
