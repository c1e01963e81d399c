#include "engine/pdf/background_release.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

class Releaser {
public:
    Releaser()
        : m_thread([this] { run(); })
    {
    }

    ~Releaser()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    void hand(std::shared_ptr<void> held)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(held));
        }
        m_wake.notify_one();
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            std::shared_ptr<void> held = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            held.reset();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<void>> m_queue;
    bool m_stopping = false;
    std::thread m_thread;  // last, so that it starts once the rest is ready
};

} // namespace

void releaseInBackground(std::shared_ptr<void> held)
{
    static Releaser releaser;
    releaser.hand(std::move(held));
}
