/*
 * Hands networks to a worker thread that starts on first use and frees them one at a time. One
 * mutex guards the queue and both flags, and the worker lets go of it while destroying a network,
 * so callers can keep queueing.
 */
#include "NetworkDisposer.h"

#include "model/Network.h"

#include <system_error>
#include <utility>

NetworkDisposer::~NetworkDisposer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void NetworkDisposer::Dispose(std::unique_ptr<Network> network)
{
    if (!network)
        return;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                // No thread to be had: the network is freed here, below.
            }
        }
        if (m_thread.joinable())
            m_queue.push_back(std::move(network));
    }
    // Wait sleeps on the same condition variable, so waking just one sleeper could miss the
    // worker.
    m_changed.notify_all();
}

void NetworkDisposer::Wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_destroying; });
}

void NetworkDisposer::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        if (m_queue.empty())
            return; // stopping, with nothing left to destroy
        std::unique_ptr<Network> network = std::move(m_queue.front());
        m_queue.pop_front();
        // Set before the lock is released: otherwise Wait could see an empty queue while the last
        // network is still being freed.
        m_destroying = true;
        lock.unlock();
        network.reset();
        lock.lock();
        m_destroying = false;
        m_changed.notify_all();
    }
}
