#include "engine/pdf/update/pdf_objects.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_String.hh>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Below this size a compressed stream is hardly smaller and costs a filter to read.
constexpr std::size_t smallestCompressed = 100;

QPDFObjectHandle copyOf(const QPDFObjectHandle& dictionary)
{
    QPDFObjectHandle source = dictionary;
    return source.isDictionary() ? source.shallowCopy() : QPDFObjectHandle::newDictionary();
}

void copyEntries(const QPDFObjectHandle& from, QPDFObjectHandle to)
{
    QPDFObjectHandle source = from;
    for (const std::string& key : source.getKeys())
        to.replaceKey(key, source.getKey(key));
}

} // namespace

PdfObjects::PdfObjects(QPDF& pdf)
    : m_pdf(pdf)
{
}

PdfObjects::PdfObjects(QPDF& pdf, const UpdateBase& base)
    : m_pdf(pdf)
    , m_base(base)
    , m_next(base.firstNumber)
{
    const int first = base.firstNumber;
    // qpdf numbers an object it makes itself above the highest number it knows: knowing the
    // one below the first, it never gives one of the source's numbers to a new object.
    if (first > 1)
        m_pdf.getObject(first - 1, 0);
}

void PdfObjects::keepInsideRun()
{
    if (m_base && m_next >= m_base->endNumber - 1)
        rewriteWhole();
}

QPDFObjectHandle PdfObjects::add(const QPDFObjectHandle& direct)
{
    keepInsideRun();
    if (!m_base)
        return m_pdf.makeIndirectObject(direct);
    const QPDFObjGen id(m_next++, 0);
    m_pdf.replaceObject(id, direct);
    return m_pdf.getObject(id);
}

// The stream's data, compressed unless it is short, and the filter that says so in entries.
std::string PdfObjects::compressed(std::string_view data, QPDFObjectHandle& entries)
{
    if (data.size() < smallestCompressed)
        return std::string(data);
    entries.replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
    return m_deflater.compress(data);
}

QPDFObjectHandle PdfObjects::addStream(const QPDFObjectHandle& dictionary, std::string_view data)
{
    QPDFObjectHandle entries = copyOf(dictionary);
    std::string stored = compressed(data, entries);
    keepInsideRun();
    if (m_base) {
        QPDFObjectHandle placeholder = add(entries);
        m_streamData.emplace(placeholder.getObjectID(), std::move(stored));
        return placeholder;
    }
    QPDFObjectHandle stream = m_pdf.newStream();
    stream.replaceStreamData(stored, entries.getKey("/Filter"), QPDFObjectHandle::newNull());
    entries.removeKey("/Filter");
    copyEntries(entries, stream.getDict());
    return stream;
}

QPDFObjectHandle PdfObjects::addStream(const QPDFObjectHandle& dictionary, std::shared_ptr<QPDFObjectHandle::StreamDataProvider> provider)
{
    QPDFObjectHandle entries = copyOf(dictionary);
    keepInsideRun();
    if (m_base) {
        QPDFObjectHandle placeholder = add(entries);
        m_streamProviders.emplace(placeholder.getObjectID(), std::move(provider));
        return placeholder;
    }
    QPDFObjectHandle stream = m_pdf.newStream();
    stream.replaceStreamData(provider, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    copyEntries(entries, stream.getDict());
    return stream;
}

std::string PdfObjects::decodedData(QPDFObjectHandle stream)
{
    const auto stored = m_streamData.find(stream.getObjectID());
    if (stored == m_streamData.end() || !stream.isIndirect()) {
        const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_all);
        return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    if (!stream.getKey("/Filter").isNameAndEquals("/FlateDecode"))
        return stored->second;
    std::string data;
    Pl_String sink("decoded stream", nullptr, data);
    Pl_Flate inflate("inflate", &sink, Pl_Flate::a_inflate);
    inflate.write(reinterpret_cast<const unsigned char*>(stored->second.data()), stored->second.size());
    inflate.finish();
    return data;
}

void PdfObjects::changed(const QPDFObjectHandle& object)
{
    if (m_base && object.isIndirect() && object.getObjectID() < m_base->firstNumber)
        m_changed.insert(object.getObjGen());
}

void PdfObjects::addContent(QPDFObjectHandle page, const QPDFObjectHandle& stream, bool first)
{
    QPDFObjectHandle contents = page.getKey("/Contents");
    std::vector<QPDFObjectHandle> streams;
    if (contents.isArray())
        streams = contents.getArrayAsVector();
    else if (contents.isStream())
        streams.push_back(contents);
    streams.insert(first ? streams.begin() : streams.end(), stream);
    page.replaceKey("/Contents", QPDFObjectHandle::newArray(streams));
    changed(page);
}

// Each new stream's number swaps places with a qpdf stream of the same dictionary and data,
// so that every reference to it now leads to the stream.
void PdfObjects::rewriteWhole()
{
    if (!m_base)
        return;
    m_base.reset();
    const auto replace = [this](int number, const std::function<void(QPDFObjectHandle&, QPDFObjectHandle&)>& fill) {
        const QPDFObjGen id(number, 0);
        QPDFObjectHandle entries = m_pdf.getObject(id).shallowCopy();
        QPDFObjectHandle stream = m_pdf.newStream();
        fill(stream, entries);
        entries.removeKey("/Filter");
        copyEntries(entries, stream.getDict());
        m_pdf.swapObjects(id, stream.getObjGen());
    };
    for (auto& [number, data] : m_streamData) {
        replace(number, [&streamData = data](QPDFObjectHandle& stream, QPDFObjectHandle& entries) {
            stream.replaceStreamData(streamData, entries.getKey("/Filter"), QPDFObjectHandle::newNull());
        });
    }
    for (auto& [number, provider] : m_streamProviders) {
        replace(number, [&streamProvider = provider](QPDFObjectHandle& stream, QPDFObjectHandle&) {
            stream.replaceStreamData(streamProvider, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
        });
    }
    m_streamData.clear();
    m_streamProviders.clear();
    m_changed.clear();
}

void PdfObjects::adoptObjectsMadeByQpdf()
{
    if (!m_base)
        return;
    // qpdf knows the number below the run and those the layer took, so its objects follow them,
    // unless it read a reference past the run: then they may follow that one.
    const std::size_t known = m_pdf.getObjectCount();
    if (known >= std::size_t(m_base->endNumber - 1))
        rewriteWhole();
    else
        m_next = std::max(m_next, int(known) + 1);
}

std::optional<std::string> PdfObjects::newStreamData(int number, QPDFObjectHandle& entries)
{
    if (const auto stored = m_streamData.find(number); stored != m_streamData.end())
        return stored->second;
    const auto provided = m_streamProviders.find(number);
    if (provided == m_streamProviders.end())
        return std::nullopt;
    // Compressed as it is given: the data may inflate to far more than memory should hold,
    // which Deflater, compressing data whole, would need to hold (see Deflater).
    std::string data;
    Pl_String sink("new stream", nullptr, data);
    Pl_Flate deflate("deflate new stream", &sink, Pl_Flate::a_deflate);
    provided->second->provideStreamData(QPDFObjGen(number, 0), &deflate);
    deflate.finish();
    entries.replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
    return data;
}
