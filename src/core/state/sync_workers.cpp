/*
 * Keeps a locked list of threads, each paired with a shared flag that its body's wrapper sets
 * last, so finished workers can be told from running ones without blocking. Joins happen outside
 * the lock, so a worker being joined can still call Start.
 */
#include "core/state/sync_workers.h"

#include <algorithm>

namespace dsptune {

SyncWorkers::~SyncWorkers() {
    JoinAll();
}

bool SyncWorkers::Start(std::function<void()> body, bool onlyWhenIdle) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::thread> finished;
    {
        std::lock_guard guard(lock_);
        auto running = std::partition(workers_.begin(), workers_.end(),
                                      [](const Worker& worker) { return !*worker.done; });
        for (auto it = running; it != workers_.end(); ++it) finished.push_back(std::move(it->thread));
        workers_.erase(running, workers_.end());
        if (onlyWhenIdle && !workers_.empty()) return false;
        workers_.push_back({std::thread([body = std::move(body), done] {
                                body();
                                *done = true;
                            }),
                            done});
    }
    // These threads have already set their flag, so the join waits only for their last
    // instructions.
    for (std::thread& thread : finished) thread.join();
    return true;
}

void SyncWorkers::JoinAll() {
    // A worker may start another while it is joined; that one lands in the emptied list and the
    // next pass takes it.
    for (;;) {
        std::vector<Worker> taken;
        {
            std::lock_guard guard(lock_);
            taken.swap(workers_);
        }
        if (taken.empty()) return;
        for (Worker& worker : taken) worker.thread.join();
    }
}

}  // namespace dsptune
