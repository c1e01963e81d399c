#include "engine/pdf/content/page_isolation.h"

#include "engine/pdf/content/content_balance.h"
#include "engine/pdf/content/content_streams.h"
#include "engine/pdf/drawing/resource_names.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The data of a form that joins a page's content streams, and the operators that close what
// they leave open, given when the document is written: the streams decoded one after the
// other, never held whole in memory. qpdf's warnings about damaged content were given when
// the content was scanned.
class JoinedContent : public QPDFObjectHandle::StreamDataProvider {
public:
    JoinedContent(std::vector<QPDFObjectHandle> streams, std::string closing)
        : m_streams(std::move(streams))
        , m_closing(std::move(closing))
    {
    }

    void provideStreamData(QPDFObjGen const&, Pipeline* pipeline) override
    {
        ContentJoint joint(*pipeline);
        pipeContentStreams(m_streams, joint, true);
        joint.write(reinterpret_cast<const unsigned char*>(m_closing.data()), m_closing.size());
        pipeline->finish();
    }

private:
    std::vector<QPDFObjectHandle> m_streams;
    std::string m_closing;
};

// Gives the page resources holding only the form, and empty content.
std::string drawForm(PdfObjects& objects, QPDFObjectHandle& page, QPDFObjectHandle& form)
{
    // The page's new resources hold nothing else: the form takes the stem's first name.
    std::set<std::string> taken;
    int number = 0;
    const std::string formName = newResourceName("/Fm", {}, taken, number);
    objects.changed(page);
    page.replaceKey("/Resources",
        QPDFObjectHandle::newDictionary({{"/XObject", QPDFObjectHandle::newDictionary({{formName, form}})}}));
    page.replaceKey("/Contents", QPDFObjectHandle::newArray());
    return "q " + formName + " Do Q\n";
}

// The end of a form's content: MuPDF does not end marked content at the end of a form, so
// that a hidden layer left open would hide what the page draws after it.
std::string formClosing(const ContentBalance& balance)
{
    std::string closing;
    for (int i = 0; i < std::min(balance.openMarkedContent, maxOpenCount); ++i)
        closing += "\nEMC";
    return closing.empty() ? closing : closing + "\n";
}

} // namespace

PageIsolation::PageIsolation(PdfObjects& objects)
    : m_objects(objects)
{
}

std::string PageIsolation::isolate(QPDFPageObjectHelper& page, bool appended)
{
    const std::vector<QPDFObjectHandle> streams = pageContentStreams(page.getObjectHandle()).streams;
    if (streams.empty()) {
        page.getObjectHandle().replaceKey("/Contents", QPDFObjectHandle::newArray());
        m_objects.changed(page.getObjectHandle());
        return std::string();
    }
    if (!m_prefetch)
        m_prefetch = std::make_unique<BalancePrefetch>(m_objects.pdf());
    const ContentBalance balance = m_prefetch->measure(page, streams);
    if (balance.certain && (appended || page.getObjectHandle().hasKey("/StructParents")))
        return balanceInPlace(page, balance);
    return drawAsForm(page, streams, balance);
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

std::string PageIsolation::drawAsForm(
    QPDFPageObjectHelper& page, const std::vector<QPDFObjectHandle>& streams, const ContentBalance& balance)
{
    QPDFObjectHandle pageObject = page.getObjectHandle();
    QPDFObjectHandle resources = page.getAttribute("/Resources", false);
    if (!resources.isDictionary())
        resources = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle box = page.getAttribute("/MediaBox", false);
    if (!box.isRectangle())
        box = QPDFObjectHandle::parse("[0 0 612 792]");
    const std::string closing = formClosing(balance);

    QPDFObjectHandle form;
    if (streams.size() == 1) {
        QPDFObjectHandle only = streams[0];
        const auto made = m_forms.find(only.getObjGen());
        if (made != m_forms.end() && made->second.resources.isSameObjectAs(resources))
            return drawForm(m_objects, pageObject, made->second.form);
        if (made == m_forms.end() && closing.empty() && !only.getDict().hasKey("/Subtype"))
            form = only;
    }
    const QPDFObjectHandle entries = QPDFObjectHandle::newDictionary({{"/Type", QPDFObjectHandle::newName("/XObject")},
        {"/Subtype", QPDFObjectHandle::newName("/Form")}, {"/BBox", box}, {"/Resources", resources}});
    if (form.isInitialized()) {
        QPDFObjectHandle dictionary = form.getDict();
        for (const auto& [key, value] : QPDFObjectHandle(entries).getDictAsMap())
            dictionary.replaceKey(key, value);
        m_objects.changed(form);
    } else {
        form = m_objects.addStream(entries, std::make_shared<JoinedContent>(streams, closing));
    }
    if (streams.size() == 1)
        m_forms.try_emplace(streams[0].getObjGen(), Form {form, resources});
    return drawForm(m_objects, pageObject, form);
}
