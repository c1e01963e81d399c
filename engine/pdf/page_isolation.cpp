#include "engine/pdf/page_isolation.h"

#include "engine/pdf/content_balance.h"
#include "engine/pdf/content_streams.h"

#include <qpdf/Pl_Discard.hh>

#include <memory>
#include <vector>

namespace {

// The data of a form that joins a page's content streams, given when the document is written:
// the streams decoded one after the other, never held whole in memory.
class JoinedContent : public QPDFObjectHandle::StreamDataProvider {
public:
    explicit JoinedContent(std::vector<QPDFObjectHandle> streams)
        : m_streams(std::move(streams))
    {
    }

    void provideStreamData(QPDFObjGen const&, Pipeline* pipeline) override { pipeContentStreams(m_streams, *pipeline); }

private:
    std::vector<QPDFObjectHandle> m_streams;
};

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

std::string PageIsolation::isolate(QPDFPageObjectHelper& page, bool appended)
{
    if (page.getPageContents().empty()) {
        page.getObjectHandle().replaceKey("/Contents", QPDFObjectHandle::newArray());
        m_objects.changed(page.getObjectHandle());
        return std::string();
    }
    if (appended) {
        if (!m_prefetch)
            m_prefetch = std::make_unique<BalancePrefetch>(m_objects.pdf());
        return balanceInPlace(page, m_prefetch->measure(page));
    }
    if (page.getObjectHandle().hasKey("/StructParents"))
        return balanceInPlace(page, measureContentBalance(page));
    return drawAsForm(page);
}

std::string PageIsolation::balanceInPlace(QPDFPageObjectHelper& page, const ContentBalance& balance)
{
    const ContentIsolation isolation = isolationFor(balance);
    QPDFObjectHandle& opening = m_openingStreams[isolation.prefix];
    if (!opening.isInitialized())
        opening = m_objects.addStream(QPDFObjectHandle::newNull(), isolation.prefix);
    m_objects.addContent(page.getObjectHandle(), opening, true);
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
        // Decoded once here, so that content that cannot be decoded is reported now and the
        // page left as it is, rather than failing the writing of the whole document.
        Pl_Discard decodable;
        pipeContentStreams(streams, decodable);
        form = m_objects.addStream(entries, std::make_shared<JoinedContent>(streams));
    }
    m_formResources[form.getObjGen()] = resources;
    return drawForm(m_objects, pageObject, form);
}
