#pragma once
// One thread that runs posted jobs one at a time, in the order they were posted. The USB transport
// writes the reports of a ready session on it, so that the caller never waits for a reply.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace dsptune {

class SerialWorker {
  public:
    SerialWorker() = default;
    ~SerialWorker();  // Stop(false)
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Queues a job; the thread starts with the first one.
    void Post(std::function<void()> job);
    // True once no job is queued or running, within timeout; without one, waits until then.
    bool WaitIdle(std::chrono::milliseconds timeout);
    void WaitIdle();
    // Waits for the running job (and, with finishQueued, every queued one), drops the rest and ends the
    // thread; a later Post starts it again. Never called from a job.
    void Stop(bool finishQueued);

  private:
    void Run(unsigned generation);

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;     // a job is being run
    unsigned generation_ = 0;  // a thread runs while its generation is the current one
    std::thread thread_;
};

}  // namespace dsptune
