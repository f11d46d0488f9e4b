#pragma once
// Test fixtures for the core: a USB report writer that records every report and answers it at once
// (it sets the session's reply event, as a device reply would), and an owner that records the
// session's events as (message number, value, 0), the numbers the editor knows them by.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "core/link/usb_transport.h"
#include "core/state/session.h"

namespace dsptune::testing {

class CapturedUsb : public ReportWriter {
  public:
    explicit CapturedUsb(LinkState& link) : link_(link) {}

    int WriteReport(const Report& report) override {
        {
            std::lock_guard guard(lock_);
            reports_.push_back(report);
        }
        if (answer_) link_.replyEvent.Set();
        return int(report.size());
    }

    // The first n bytes after the report id of every report written.
    std::vector<Bytes> Payloads(size_t n) const {
        std::lock_guard guard(lock_);
        std::vector<Bytes> out;
        for (const Report& r : reports_) out.emplace_back(r.begin() + 1, r.begin() + 1 + n);
        return out;
    }
    std::vector<Report> Reports() const {
        std::lock_guard guard(lock_);
        return reports_;
    }
    void Clear() {
        std::lock_guard guard(lock_);
        reports_.clear();
    }
    void SetAnswering(bool answer) { answer_ = answer; }

  private:
    LinkState& link_;
    mutable std::mutex lock_;
    std::vector<Report> reports_;
    std::atomic<bool> answer_{true};
};

// Notes whether write coalescing was on for every report written.
class CoalesceWatch : public CapturedUsb {
  public:
    explicit CoalesceWatch(LinkState& link) : CapturedUsb(link), link_(link) {}
    int WriteReport(const Report& report) override {
        coalescing.push_back(link_.coalesceWrites);
        return CapturedUsb::WriteReport(report);
    }
    std::vector<bool> coalescing;

  private:
    LinkState& link_;
};

// 1001 remote progress, 1002 sync finished (0 read, 1 write), 1003 host timeout, 1007 host busy.
enum LinkMessage : int {
    kMsgRemoteProgress = 1001,
    kMsgSyncDone = 1002,
    kMsgHostTimeout = 1003,
    kMsgHostBusy = 1007,
};

class RecordedEvents : public SessionEvents {
  public:
    void SyncFinished(const SyncFinishedEvent& event) override {
        {
            std::lock_guard guard(lock_);
            outcomes_.push_back(event.outcome);
        }
        Add(kMsgSyncDone, event.direction == SyncDirection::kWrite ? 1 : 0);
    }
    void HostTimeout() override { Add(kMsgHostTimeout, 0); }
    void HostBusy() override { Add(kMsgHostBusy, 0); }
    void RemoteProgress(uint8_t value) override { Add(kMsgRemoteProgress, value); }
    void ParameterError(const ParameterErrorReport& report) override {
        std::lock_guard guard(lock_);
        errors.push_back(report);
    }
    std::vector<std::tuple<int, intptr_t, intptr_t>> Events() const {
        std::lock_guard guard(lock_);
        return events_;
    }
    // The outcome every SyncFinished carried, in order.
    std::vector<SyncOutcome> Outcomes() const {
        std::lock_guard guard(lock_);
        return outcomes_;
    }
    std::vector<ParameterErrorReport> errors;

  protected:
    void Add(int message, intptr_t value) {
        std::lock_guard guard(lock_);
        events_.emplace_back(message, value, 0);
    }

  private:
    mutable std::mutex lock_;
    std::vector<std::tuple<int, intptr_t, intptr_t>> events_;
    std::vector<SyncOutcome> outcomes_;
};

// A fresh session with a connected capturing USB device and a recording owner.
class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.usb().AttachWriter(&usb);
        session.SetEvents(&events);
        session.link.connected = true;
    }
    void TearDown() override {
        session.link.connected = false;
        session.usb().AttachWriter(nullptr);
        session.tcp().AttachWriter(nullptr);
        session.SetEvents(nullptr);
    }
    Session session;
    CapturedUsb usb{session.link};
    RecordedEvents events;
};

}  // namespace dsptune::testing
