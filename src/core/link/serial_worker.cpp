/*
 * Runs posted jobs in turn on a thread started on demand. Posters, waiters and the thread share
 * one lock and one condition variable, hence notify_all throughout. Stop retires the thread by
 * raising the generation, and a later Post starts another under the new number.
 */
#include "core/link/serial_worker.h"

namespace dsptune {

SerialWorker::~SerialWorker() {
    Stop(false);
}

void SerialWorker::Post(std::function<void()> job) {
    std::lock_guard guard(lock_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this, generation = generation_] { Run(generation); });
    changed_.notify_all();
}

bool SerialWorker::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, timeout, [this] { return jobs_.empty() && !running_; });
}

void SerialWorker::WaitIdle() {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [this] { return jobs_.empty() && !running_; });
}

void SerialWorker::Stop(bool finishQueued) {
    std::thread ending;
    {
        std::unique_lock guard(lock_);
        changed_.wait(guard, [&] { return !running_ && (!finishQueued || jobs_.empty()); });
        jobs_.clear();
        ++generation_;
        // Moved out under the lock, so a Post from now on starts a new thread, and joined after
        // unlocking, because the old thread needs the lock to see the new generation.
        ending = std::move(thread_);
    }
    changed_.notify_all();
    if (ending.joinable()) ending.join();
}

void SerialWorker::Run(unsigned generation) {
    std::unique_lock guard(lock_);
    for (;;) {
        changed_.wait(guard, [&] { return generation != generation_ || !jobs_.empty(); });
        // Checked before the queue is touched: jobs posted after a Stop belong to the next thread.
        if (generation != generation_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        // Unlocked during the job, so Post does not block meanwhile.
        guard.unlock();
        job();
        guard.lock();
        running_ = false;
        changed_.notify_all();
    }
}

}  // namespace dsptune
