#include "engine/pdf/page_isolation.h"

#include "engine/pdf/content_balance.h"

#include <qpdf/Pl_Buffer.hh>

#include <memory>
#include <vector>

namespace {

// The form's name in the page's new resources, which hold nothing else yet.
constexpr const char* formName = "/Fm0";

// Gives the page resources holding only the form, and empty content.
std::string drawForm(PdfObjects& objects, QPDFObjectHandle& page, QPDFObjectHandle& form)
{
    objects.changed(page);
    page.replaceKey("/Resources",
        QPDFObjectHandle::newDictionary({{"/XObject", QPDFObjectHandle::newDictionary({{formName, form}})}}));
    page.replaceKey("/Contents", QPDFObjectHandle::newArray());
    return std::string("q ") + formName + " Do Q\n";
}

} // namespace

PageIsolation::PageIsolation(PdfObjects& objects)
    : m_objects(objects)
{
}

std::string PageIsolation::isolate(QPDFPageObjectHelper& page)
{
    if (page.getPageContents().empty()) {
        page.getObjectHandle().replaceKey("/Contents", QPDFObjectHandle::newArray());
        m_objects.changed(page.getObjectHandle());
        return std::string();
    }
    if (page.getObjectHandle().hasKey("/StructParents"))
        return balanceInPlace(page);
    return drawAsForm(page);
}

std::string PageIsolation::balanceInPlace(QPDFPageObjectHelper& page)
{
    const ContentIsolation isolation = isolationFor(measureContentBalance(page));
    m_objects.addContent(page.getObjectHandle(), m_objects.addStream(QPDFObjectHandle::newNull(), isolation.prefix), true);
    return isolation.suffix;
}

std::string PageIsolation::drawAsForm(QPDFPageObjectHelper& page)
{
    QPDFObjectHandle pageObject = page.getObjectHandle();
    std::vector<QPDFObjectHandle> streams = page.getPageContents();
    QPDFObjectHandle resources = page.getAttribute("/Resources", false);
    if (!resources.isDictionary())
        resources = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle box = page.getAttribute("/MediaBox", false);
    if (!box.isRectangle())
        box = QPDFObjectHandle::parse("[0 0 612 792]");

    QPDFObjectHandle form;
    if (streams.size() == 1) {
        const auto made = m_formResources.find(streams[0].getObjGen());
        if (made != m_formResources.end() && made->second.isSameObjectAs(resources))
            return drawForm(m_objects, pageObject, streams[0]);
        if (made == m_formResources.end() && !streams[0].getDict().hasKey("/Subtype"))
            form = streams[0];
    }
    const QPDFObjectHandle entries = QPDFObjectHandle::newDictionary({{"/Type", QPDFObjectHandle::newName("/XObject")},
        {"/Subtype", QPDFObjectHandle::newName("/Form")}, {"/BBox", box}, {"/Resources", resources}});
    if (form.isInitialized()) {
        QPDFObjectHandle dictionary = form.getDict();
        for (const auto& [key, value] : QPDFObjectHandle(entries).getDictAsMap())
            dictionary.replaceKey(key, value);
        m_objects.changed(form);
    } else {
        Pl_Buffer joined("page content");
        page.pipeContents(&joined);
        const std::unique_ptr<Buffer> data(joined.getBuffer());
        form = m_objects.addStream(entries,
            std::string_view(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
    }
    m_formResources[form.getObjGen()] = resources;
    return drawForm(m_objects, pageObject, form);
}
