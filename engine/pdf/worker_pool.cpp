/*
 * Runs posted tasks on a fixed set of threads fed from one queue under m_mutex. post waits on
 * m_taken for room, pushes the task and signals m_posted; each worker waits on m_posted, pops the
 * front task and signals m_taken.
 */
#include "engine/pdf/worker_pool.h"

WorkerPool::WorkerPool(unsigned threads, std::size_t maxWaiting)
    : m_maxWaiting(maxWaiting == 0 ? 1 : maxWaiting)
{
    for (unsigned i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // The tasks cleared here are destroyed unrun, so their futures report a broken promise.
        m_tasks.clear();
    }
    m_posted.notify_all();
    // Wakes posters blocked on a full queue as well as idle workers.
    m_taken.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

std::future<void> WorkerPool::post(std::function<void()> task)
{
    std::packaged_task<void()> packaged(std::move(task));
    std::future<void> done = packaged.get_future();
    if (m_threads.empty()) {
        packaged();
        return done;
    }
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_taken.wait(lock, [this] { return m_stopping || m_tasks.size() < m_maxWaiting; });
        m_tasks.push_back(std::move(packaged));
    }
    m_posted.notify_one();
    return done;
}

void WorkerPool::work()
{
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_posted.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_stopping)
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // Frees a poster that is waiting for room.
        m_taken.notify_one();
        // A packaged task keeps what its function throws for the future.
        task();
    }
}
