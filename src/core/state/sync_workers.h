#pragma once
// The worker threads of one session's synchronisation procedures. Finished workers are joined when
// the next one starts; JoinAll joins the rest (the session does so before it goes away).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace dsptune {

class SyncWorkers {
  public:
    SyncWorkers() = default;
    ~SyncWorkers();  // JoinAll
    SyncWorkers(const SyncWorkers&) = delete;
    SyncWorkers& operator=(const SyncWorkers&) = delete;

    // Starts body on its own thread; with onlyWhenIdle, not while another worker still runs. Returns
    // true when it started.
    bool Start(std::function<void()> body, bool onlyWhenIdle = false);
    // Joins until no worker is left, including workers started while joining.
    void JoinAll();

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex lock_;
    std::vector<Worker> workers_;
};

}  // namespace dsptune
