#include "engine/pdf/worker_pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// Guards against a task's exception ending the program (std::terminate on the worker) instead
// of reaching the one who waits for the task, and against the worker stopping after it.
TEST(WorkerPoolTest, ATasksExceptionReachesItsFutureAndTheWorkerGoesOn)
{
    WorkerPool pool(1);
    std::future<void> failed = pool.post([] { throw std::runtime_error("scan failed"); });
    int ran = 0;
    std::future<void> next = pool.post([&ran] { ran = 1; });
    EXPECT_THROW(
        try { failed.get(); } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "scan failed");
            throw;
        },
        std::runtime_error);
    next.get();
    EXPECT_EQ(ran, 1);
}

// Guards against an unbounded queue: with one task running and maxWaiting tasks waiting, a
// further post waits until the worker takes a task, then goes through.
TEST(WorkerPoolTest, APostBeyondTheWaitingBoundWaitsForTheWorker)
{
    WorkerPool pool(1, 1);
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::promise<void> started;
    pool.post([&started, opened] {
        started.set_value();
        opened.wait();
    });
    started.get_future().wait();
    pool.post([] {});  // waits for the worker, within the bound
    std::future<void> third = std::async(std::launch::async, [&pool] { pool.post([] {}).get(); });
    // A slow machine can only make this pass where it should fail, never the other way.
    EXPECT_EQ(third.wait_for(100ms), std::future_status::timeout);
    gate.set_value();
    third.get();
}

// Guards against a pool of no threads (a process on one CPU) leaving its tasks unrun, and a
// waiter on them waiting for ever.
TEST(WorkerPoolTest, APoolOfNoThreadsRunsEachTaskInPost)
{
    WorkerPool pool(0);
    int ran = 0;
    std::future<void> done = pool.post([&ran] { ran = 1; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(done.wait_for(0s), std::future_status::ready);
    std::future<void> failed = pool.post([] { throw std::runtime_error("scan failed"); });
    ASSERT_EQ(failed.wait_for(0s), std::future_status::ready);
    EXPECT_THROW(failed.get(), std::runtime_error);
}

}  // namespace
