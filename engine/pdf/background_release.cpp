#include "engine/pdf/background_release.h"

#include "engine/pdf/worker_pool.h"

namespace {

constexpr std::size_t maxDocumentsWaiting = 2;

} // namespace

void releaseInBackground(std::shared_ptr<void> held)
{
    // One thread, so that documents are freed one after the other, never competing with the
    // next document's work for more than one core.
    static WorkerPool releaser(1, maxDocumentsWaiting);
    releaser.post([held = std::move(held)]() mutable { held.reset(); });
}
