#include "engine/pdf/content/balance_prefetch.h"

#include "engine/pdf/content/content_streams.h"
#include "engine/pdf/usable_cpus.h"

#include <qpdf/Buffer.hh>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Inflates one stream into the scanner in pieces of the buffer's size; false unless the data
// inflates without error to the end of its zlib stream (qpdf's Pl_Flate would pass a truncated
// stream, and content that qpdf must report would be taken as read: see Deflater).
bool inflateInto(const std::string& compressed, ContentScan& scan)
{
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    std::array<unsigned char, 64 * 1024> piece;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = piece.data();
        stream.avail_out = uInt(piece.size());
        status = inflate(&stream, Z_NO_FLUSH);
        scan.write(piece.data(), piece.size() - stream.avail_out);
        if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0))
            break;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

// How far ahead content is read: enough pages to keep the workers busy, and a cap on the raw
// bytes read and not yet scanned.
constexpr std::size_t windowPages = 64;
constexpr std::size_t maxBytesInFlight = 64 * 1024 * 1024;

// As many as the CPUs the process may use, up to four: the reading thread waits for scans
// often enough that one worker fewer leaves a core idle (bench/README.md has the figures).
// None on one CPU, where workers would only take turns with the reader, and none for a
// single page, which its caller would only wait for. Beyond four, the reading is the bound.
unsigned workerCount(std::size_t pages)
{
    const unsigned cpus = usableCpuCount();
    return pages > 1 && cpus > 1 ? std::min(cpus, 4u) : 0;
}

// The stream's compressed length, when its data is /FlateDecode alone without parameters.
std::optional<std::size_t> inflatableLength(QPDFObjectHandle stream)
{
    QPDFObjectHandle dictionary = stream.getDict();
    QPDFObjectHandle filter = dictionary.getKey("/Filter");
    if (filter.isArray() && filter.getArrayNItems() == 1)
        filter = filter.getArrayItem(0);
    QPDFObjectHandle length = dictionary.getKey("/Length");
    if (!filter.isNameAndEquals("/FlateDecode") || !dictionary.getKey("/DecodeParms").isNull() || !length.isInteger()
        || length.getIntValue() < 0)
        return std::nullopt;
    return std::size_t(length.getIntValue());
}

} // namespace

std::optional<ContentBalance> measureInflatedBalance(const std::vector<std::string>& compressedStreams)
{
    ContentScan scan;
    for (const std::string& compressed : compressedStreams) {
        scan.startStream();
        if (!inflateInto(compressed, scan))
            return std::nullopt;
    }
    return scan.finish();
}

BalancePrefetch::BalancePrefetch(QPDF& pdf, Scan scan)
    : m_pdf(pdf)
    , m_scan(std::move(scan))
    , m_workerCount(workerCount(pdf.getAllPages().size()))
    , m_workers(m_workerCount)
{
    const std::vector<QPDFObjectHandle>& pages = m_pdf.getAllPages();
    for (std::size_t i = 0; i < pages.size(); ++i)
        m_pageIndex.emplace(pages[i].getObjGen(), i);
}

ContentBalance BalancePrefetch::measure(QPDFPageObjectHelper& page, const std::vector<QPDFObjectHandle>& streams)
{
    const QPDFObjGen id = page.getObjectHandle().getObjGen();
    if (const auto index = m_pageIndex.find(id); index != m_pageIndex.end())
        readAhead(index->second);
    if (const auto pending = m_pending.find(id); pending != m_pending.end()) {
        const std::optional<ContentBalance> balance = pending->second.get();
        m_pending.erase(pending);
        if (balance)
            return *balance;
    }
    return measureContentBalance(streams);
}

void BalancePrefetch::readAhead(std::size_t from)
{
    const std::vector<QPDFObjectHandle>& pages = m_pdf.getAllPages();
    const std::size_t end = std::min(pages.size(), from + windowPages);
    const std::size_t half = from + windowPages / 2;
    if (half < end && m_read.count(pages[half].getObjGen()))
        return;
    Batch batch;
    for (std::size_t i = from; i < end; ++i) {
        if (!m_read.count(pages[i].getObjGen()) && !readPage(pages[i], batch))
            break;
    }
    const std::size_t batches = std::max(1u, m_workerCount);
    const std::size_t perWorker = (batch.size() + batches - 1) / batches;
    while (!batch.empty()) {
        const std::size_t taken = std::min(perWorker, batch.size());
        auto part = std::make_shared<Batch>(std::make_move_iterator(batch.end() - std::ptrdiff_t(taken)),
            std::make_move_iterator(batch.end()));
        batch.resize(batch.size() - taken);
        post(std::move(part));
    }
}

bool BalancePrefetch::readPage(const QPDFObjectHandle& pageObject, Batch& batch)
{
    ReadPage read;
    std::size_t bytes = 0;
    try {
        // Quietly: qpdf warns about damage when the page's isolation lists its streams.
        const PageContentStreams listed = pageContentStreams(pageObject, true);
        if (listed.damaged || listed.streams.empty()) {
            m_read.insert(pageObject.getObjGen());
            return true;
        }
        for (const QPDFObjectHandle& stream : listed.streams) {
            const std::optional<std::size_t> length = inflatableLength(stream);
            if (!length) {
                m_read.insert(pageObject.getObjGen());
                return true;
            }
            bytes += *length;
        }
        if (bytes > maxBytesInFlight) {
            m_read.insert(pageObject.getObjGen());
            return true;
        }
        if (m_bytesInFlight + bytes > maxBytesInFlight)
            return false;
        for (QPDFObjectHandle stream : listed.streams) {
            const std::shared_ptr<Buffer> raw = stream.getRawStreamData();
            read.content.emplace_back(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
        }
    } catch (const std::exception&) {
        // Read again through qpdf when the page comes, which reports what is wrong then.
        m_read.insert(pageObject.getObjGen());
        return true;
    }
    m_read.insert(pageObject.getObjGen());
    m_bytesInFlight += bytes;
    m_pending.emplace(pageObject.getObjGen(), read.balance.get_future());
    batch.push_back(std::move(read));
    return true;
}

void BalancePrefetch::post(std::shared_ptr<Batch> batch)
{
    m_workers.post([this, batch] {
        for (ReadPage& page : *batch) {
            std::size_t bytes = 0;
            for (const std::string& stream : page.content)
                bytes += stream.size();
            try {
                page.balance.set_value(m_scan(page.content));
            } catch (...) {
                page.balance.set_exception(std::current_exception());
            }
            page.content = {};
            m_bytesInFlight -= bytes;
        }
    });
}
