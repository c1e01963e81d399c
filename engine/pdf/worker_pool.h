#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that run posted tasks in the order posted. A task's exception is kept in the
// future that post returns, for whoever waits on it, and the worker goes on with the next task.
// At most maxWaiting tasks wait for a thread: a post beyond that blocks the poster until a
// worker takes one. Destroying the pool drops the tasks not yet begun and waits for the ones
// running. A pool of no threads runs each task within post, on the poster's thread: where the
// process may use one CPU, a worker would only take turns with the poster.
class WorkerPool {
public:
    static constexpr std::size_t Unbounded = std::numeric_limits<std::size_t>::max();

    explicit WorkerPool(unsigned threads, std::size_t maxWaiting = Unbounded);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::future<void> post(std::function<void()> task);

private:
    void work();

    const std::size_t m_maxWaiting;
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::condition_variable m_taken;
    std::deque<std::packaged_task<void()>> m_tasks;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;  // last, so that they start once the rest is ready
};
