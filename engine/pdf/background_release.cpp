#include "engine/pdf/background_release.h"

#include "engine/pdf/worker_pool.h"

#include <qpdf/QPDF.hh>

namespace {

constexpr std::size_t maxDocumentsWaiting = 2;

// The thread that frees documents. Destroyed at the exit of a process that returns from main
// (tests, fuzzing), it frees there the documents still waiting; freeing a document uses a
// static of qpdf's that qpdf makes when it frees its first document. Statics are destroyed in
// the reverse order of their making, so that one is made before the pool (by freeing an empty
// document), or it would be gone when the pool frees the last documents.
WorkerPool& releaser()
{
    [[maybe_unused]] static const bool qpdfStaticsMade = [] {
        QPDF empty;
        empty.emptyPDF();
        empty.getRoot();  // an object read, for the freeing to mark destroyed
        return true;
    }();
    // One thread, so that documents are freed one after the other, never competing with the
    // next document's work for more than one core.
    static WorkerPool pool(1, maxDocumentsWaiting);
    return pool;
}

} // namespace

void releaseInBackground(std::shared_ptr<void> held)
{
    releaser().post([held = std::move(held)]() mutable { held.reset(); });
}
