#pragma once
// Test fixtures for the core: a USB report writer that records every report and answers it at once
// (it sets the reply event, as a device reply would), and an owner that records link events.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "core/link/link_state.h"
#include "core/state/device_state.h"

namespace dsptune::testing {

class CapturedUsb : public ReportWriter {
  public:
    int WriteReport(const Report& report) override {
        {
            std::lock_guard guard(lock_);
            reports_.push_back(report);
        }
        if (answer_) Link().replyEvent.Set();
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
    mutable std::mutex lock_;
    std::vector<Report> reports_;
    bool answer_ = true;
};

class RecordedEvents : public LinkEvents {
  public:
    void Post(int message, intptr_t wParam, intptr_t lParam) override { Add(message, wParam, lParam); }
    void Send(int message, intptr_t wParam, intptr_t lParam) override { Add(message, wParam, lParam); }
    void ShowParameterError(const std::string& text) override {
        std::lock_guard guard(lock_);
        errors.push_back(text);
    }
    std::vector<std::tuple<int, intptr_t, intptr_t>> Events() const {
        std::lock_guard guard(lock_);
        return events_;
    }
    std::vector<std::string> errors;

  private:
    void Add(int message, intptr_t wParam, intptr_t lParam) {
        std::lock_guard guard(lock_);
        events_.emplace_back(message, wParam, lParam);
    }
    mutable std::mutex lock_;
    std::vector<std::tuple<int, intptr_t, intptr_t>> events_;
};

// Fresh link flags and device state, a connected capturing USB device and a recording owner.
class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetLinkFlags();
        InitialiseDeviceState();
        Link().usb = &usb;
        Link().events = &events;
        Link().connected = true;
    }
    void TearDown() override {
        Link().connected = false;
        Link().usb = nullptr;
        Link().net = nullptr;
        Link().events = nullptr;
        ResetLinkFlags();
    }
    CapturedUsb usb;
    RecordedEvents events;
};

}  // namespace dsptune::testing
