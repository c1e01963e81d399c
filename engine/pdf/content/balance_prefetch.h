#pragma once

#include "engine/pdf/content/content_balance.h"
#include "engine/pdf/worker_pool.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The balance of content given as the raw data of its streams, each compressed with
// /FlateDecode alone, inflated with zlib in bounded pieces and scanned as one content, as
// measureContentBalance joins a page's streams. It touches no qpdf object, so it can run on
// any thread. Nothing when a stream does not inflate cleanly to its end: the caller then
// decodes through qpdf, which reports the damage as it always does.
std::optional<ContentBalance> measureInflatedBalance(const std::vector<std::string>& compressedStreams);

// Measures the balance of pages' content ahead of their isolation, on worker threads, so that
// balancing every page of a long document costs little more than reading it. Measuring a page
// reads the raw content of the pages that follow it in the document (a window of pages and of
// raw bytes in flight, so memory stays bounded however large the file) on the calling thread,
// since qpdf's objects are not thread-safe, and the workers inflate and scan it in bounded
// pieces (on one CPU there are no workers: the calling thread scans the content as it reads
// it). Only content whose every stream is compressed with /FlateDecode alone and no
// /DecodeParms is taken ahead; other content, and content that does not inflate cleanly, is
// measured through qpdf when its page comes, which reports damage as it always does. qpdf's
// warnings while reading ahead stay with the document, for the step that read it to report.
// What a scan throws on a worker is thrown by measure for that page, on the calling thread.
class BalancePrefetch {
public:
    // How the workers measure a page's raw content: measureInflatedBalance, or a stand-in.
    using Scan = std::function<std::optional<ContentBalance>(const std::vector<std::string>&)>;

    explicit BalancePrefetch(QPDF& pdf, Scan scan = measureInflatedBalance);

    // The balance of the page whose content streams are streams (see pageContentStreams), as
    // measureContentBalance gives it (and throwing as it does).
    ContentBalance measure(QPDFPageObjectHelper& page, const std::vector<QPDFObjectHandle>& streams);

private:
    // The raw content of one page read ahead, and where its balance goes.
    struct ReadPage {
        std::vector<std::string> content;
        std::promise<std::optional<ContentBalance>> balance;
    };
    using Batch = std::vector<ReadPage>;

    // Once less than half the window lies read ahead of the page at the index, reads pages
    // from it on, as far as the window allows, and posts their scans in a few batches (one
    // wake-up of a worker per batch, not per page).
    void readAhead(std::size_t from);
    // False when the page's content is not to be taken ahead now; true when it was read into
    // the batch, or never will be.
    bool readPage(const QPDFObjectHandle& page, Batch& batch);
    void post(std::shared_ptr<Batch> batch);

    QPDF& m_pdf;
    const Scan m_scan;
    std::map<QPDFObjGen, std::size_t> m_pageIndex;
    std::set<QPDFObjGen> m_read;  // pages read ahead, or left for qpdf: never read ahead again
    std::map<QPDFObjGen, std::future<std::optional<ContentBalance>>> m_pending;
    std::atomic<std::size_t> m_bytesInFlight {0};  // raw content read and not yet scanned
    const unsigned m_workerCount;  // the CPUs the process may use, at most 4; none on one
    WorkerPool m_workers;  // last: destroyed first, so no scan outlives the rest
};
