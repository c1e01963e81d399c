#include "engine/pdf/background_release.h"

#include "engine/pdf/worker_pool.h"

void releaseInBackground(std::shared_ptr<void> held)
{
    // One thread, so that documents are freed one after the other, never competing with the
    // next document's work for more than one core.
    static WorkerPool releaser(1);
    releaser.post([held = std::move(held)]() mutable { held.reset(); });
}
