/*
 * Makes new indirect objects and streams in a QPDF in one of two modes. By default qpdf numbers
 * the objects and streams are made at once. In appending mode, new objects take numbers counting
 * up from firstOwn, and a stream is at first only its dictionary, with its bytes held in
 * m_streamData under its number. While appending, changed() records the objects below firstNew
 * that were edited. rewriteWhole leaves appending mode by turning each held dictionary into a real
 * stream and dropping both records.
 */
#include "engine/pdf/pdf_objects.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Below this size a compressed stream is hardly smaller and costs a filter to read.
constexpr std::size_t smallestCompressed = 100;

// Each key of from is written into to, replacing any entry of the same name there.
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

// firstNew is the lowest number counted as new, so objects below it are recorded when changed;
// firstOwn is the first number add hands out.
PdfObjects::PdfObjects(QPDF& pdf, int firstNew, int firstOwn)
    : m_pdf(pdf)
    , m_appending(true)
    , m_first(firstNew)
    , m_next(firstOwn)
{
}

QPDFObjectHandle PdfObjects::add(const QPDFObjectHandle& direct)
{
    if (!m_appending)
        return m_pdf.makeIndirectObject(direct);
    // Generation 0 and a number that only counts up, so no two objects added while appending share
    // an id.
    const QPDFObjGen id(m_next++, 0);
    m_pdf.replaceObject(id, direct);
    return m_pdf.getObject(id);
}

QPDFObjectHandle PdfObjects::addStream(const QPDFObjectHandle& dictionary, std::string_view data)
{
    QPDFObjectHandle source = dictionary;
    // A dictionary that is not one becomes an empty dictionary; the shallow copy leaves the
    // caller's dictionary untouched when /Filter is added.
    QPDFObjectHandle entries = source.isDictionary() ? source.shallowCopy() : QPDFObjectHandle::newDictionary();
    std::string stored;
    // For example, 99 bytes are stored as they are, while 100 bytes are deflated and marked
    // /FlateDecode.
    if (data.size() >= smallestCompressed) {
        stored = m_deflater.compress(data);
        entries.replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
    } else {
        stored = std::string(data);
    }
    // The placeholder is a plain dictionary object; newStreamData and rewriteWhole find its bytes
    // by its object number.
    if (m_appending) {
        QPDFObjectHandle placeholder = add(entries);
        m_streamData.emplace(placeholder.getObjectID(), std::move(stored));
        return placeholder;
    }
    QPDFObjectHandle stream = m_pdf.newStream();
    // The filter goes with the data into replaceStreamData (null means none), and is taken out of
    // entries so the copy brings only the other keys.
    stream.replaceStreamData(stored, entries.getKey("/Filter"), QPDFObjectHandle::newNull());
    entries.removeKey("/Filter");
    copyEntries(entries, stream.getDict());
    return stream;
}

void PdfObjects::changed(const QPDFObjectHandle& object)
{
    // Only source objects are recorded: nothing is recorded outside appending mode, or for numbers
    // at or above m_first.
    if (m_appending && object.isIndirect() && object.getObjectID() < m_first)
        m_changed.insert(object.getObjGen());
}

void PdfObjects::addContent(QPDFObjectHandle page, const QPDFObjectHandle& stream, bool first)
{
    // A page whose /Contents is neither an array nor a stream ends up with the new stream alone.
    QPDFObjectHandle contents = page.getKey("/Contents");
    std::vector<QPDFObjectHandle> streams;
    if (contents.isArray())
        streams = contents.getArrayAsVector();
    else if (contents.isStream())
        streams.push_back(contents);
    // Content is painted in order, so a stream put first lies beneath the page's own content, and
    // one put last lies on top of it.
    streams.insert(first ? streams.begin() : streams.end(), stream);
    page.replaceKey("/Contents", QPDFObjectHandle::newArray(streams));
    changed(page);
}

// Each new stream's number swaps places with a qpdf stream of the same dictionary and data,
// so that every reference to it now leads to the stream.
void PdfObjects::rewriteWhole()
{
    // A second call does nothing, since the held data is gone after the first.
    if (!m_appending)
        return;
    m_appending = false;
    for (auto& [number, data] : m_streamData) {
        const QPDFObjGen id(number, 0);
        QPDFObjectHandle entries = m_pdf.getObject(id);
        // The new stream takes a number qpdf picks; after the swap, that number holds the old
        // placeholder dictionary.
        QPDFObjectHandle stream = m_pdf.newStream();
        stream.replaceStreamData(data, entries.getKey("/Filter"), QPDFObjectHandle::newNull());
        QPDFObjectHandle rest = entries.shallowCopy();
        rest.removeKey("/Filter");
        copyEntries(rest, stream.getDict());
        m_pdf.swapObjects(id, stream.getObjGen());
    }
    // From here, newStreamData returns null for every number, and changed() records nothing.
    m_streamData.clear();
    m_changed.clear();
}

// The pointer points into m_streamData and holds only until rewriteWhole clears it; a number with
// no held bytes gives null.
const std::string* PdfObjects::newStreamData(int number) const
{
    const auto found = m_streamData.find(number);
    return found == m_streamData.end() ? nullptr : &found->second;
}

// Collects the pages and then every /Parent ancestor, each only once, since the seen set stops the
// climb at an ancestor already met. It returns that list only if some ancestor holds /MediaBox,
// /CropBox, /Rotate or /Resources, and an empty list otherwise. For example, two pages under one
// root with a /MediaBox give [page1, page2, root].
std::vector<QPDFObjectHandle> nodesChangedByPushingDown(QPDF& pdf)
{
    static constexpr std::array<const char*, 4> inheritable {"/MediaBox", "/CropBox", "/Rotate", "/Resources"};
    std::vector<QPDFObjectHandle> nodes = pdf.getAllPages();
    std::set<QPDFObjGen> seen;
    bool inherits = false;
    // count is fixed before the loop, so the ancestors pushed onto nodes are never climbed from as
    // pages.
    for (std::size_t page = 0, count = nodes.size(); page < count; ++page) {
        for (QPDFObjectHandle node = nodes[page].getKey("/Parent"); node.isDictionary() && seen.insert(node.getObjGen()).second;
             node = node.getKey("/Parent")) {
            nodes.push_back(node);
            inherits = inherits || std::any_of(inheritable.begin(), inheritable.end(), [&node](const char* key) { return node.hasKey(key); });
        }
    }
    return inherits ? nodes : std::vector<QPDFObjectHandle>();
}
