#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class Network;

// Networks let go of whole, destroyed on a thread of their own: freeing a network of a million
// routers takes longer than a window may keep its user waiting. Destroying the disposer waits
// until every network handed to it is gone.
class NetworkDisposer {
public:
    NetworkDisposer() = default;
    ~NetworkDisposer();

    NetworkDisposer(const NetworkDisposer&) = delete;
    NetworkDisposer& operator=(const NetworkDisposer&) = delete;

    // Takes the network over and destroys it soon on the disposer's thread. Nothing else may
    // refer to the network or its objects any more (no view, search or edit history).
    void Dispose(std::unique_ptr<Network> network);
    // Returns once every network handed over so far is destroyed.
    void Wait();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Network>> m_queue;
    bool m_destroying = false; // the thread has taken a network from the queue
    bool m_stopping = false;
    std::thread m_thread;
};
