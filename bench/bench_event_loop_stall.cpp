// How long the editor's event loop stalls while the user drags microphone 1's volume slider on the
// start page, connected over USB to the simulated processor with every input report held back 20 ms.
// A 1 ms precise timer on the UI thread records the gaps between its firings; a stall is a gap minus
// that interval. The drag (a press, a move every 16 ms for 2 s, a release) is posted by a thread of its
// own, as a pointer delivers its events whatever the UI is doing. An idle second before the drag is
// measured the same way; both are given against the 16 ms of one 60 Hz frame.
#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/event_loop_stalls.h"
#include "core/link/codec.h"
#include "core/link/hid_backend.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"
#include "gui/inputs/dialog_music.h"
#include "gui/widgets/bmp_slider.h"

namespace {

using namespace dsptune;
using namespace dsptune::bench;

constexpr std::chrono::milliseconds kReplyDelay{20};
constexpr std::chrono::milliseconds kMoveInterval{16};
constexpr int kMoves = 125;    // 2 s of moves
constexpr int kSweepStep = 3;  // pixels per move
constexpr std::chrono::milliseconds kIdleTime{1000};
constexpr std::chrono::milliseconds kSyncWait{10000};
// From the press on; mouse events the event loop comes to later are dropped.
constexpr std::chrono::milliseconds kDragWait = kMoves * kMoveInterval + std::chrono::milliseconds(3000);
constexpr int kSliderId = CDialogMusic::kVolumeSliderFirst;

// The devices of another HID layer, each input report readable no earlier than kReplyDelay after it
// became available there.
class DelayedHidBackend : public HidBackend {
  public:
    explicit DelayedHidBackend(HidBackend& inner) : inner_(inner) {}

    std::optional<std::vector<std::string>> Enumerate() override { return inner_.Enumerate(); }
    std::unique_ptr<HidDevice> Open(const std::string& path) override {
        std::unique_ptr<HidDevice> device = inner_.Open(path);
        return device ? std::make_unique<Device>(std::move(device)) : nullptr;
    }

  private:
    // A pump thread takes every report off the inner device as soon as it is there and queues it with
    // the time it may be read. Closing the inner device ends the pump, which then fails every read.
    class Device : public HidDevice {
      public:
        explicit Device(std::unique_ptr<HidDevice> inner)
            : inner_(std::move(inner)), pump_([this] { Pump(); }) {}
        ~Device() override {
            Close();
            pump_.join();
        }

        std::optional<HidAttributes> Attributes() override { return inner_->Attributes(); }
        int Write(std::span<const uint8_t> report) override { return inner_->Write(report); }
        void Close() override { inner_->Close(); }
        void CancelReads() override {
            std::lock_guard guard(lock_);
            cancelled_ = true;
            changed_.notify_all();
        }

        int Read(std::span<uint8_t> report, std::chrono::milliseconds timeout) override {
            const Clock::time_point deadline = Clock::now() + timeout;
            std::unique_lock guard(lock_);
            for (;;) {
                if (failed_) return -1;
                if (cancelled_) return 0;
                const Clock::time_point now = Clock::now();
                if (!held_.empty() && held_.front().due <= now) {
                    const Held next = held_.front();
                    held_.pop_front();
                    const size_t n = std::min(report.size(), next.length);
                    std::copy_n(next.report.begin(), n, report.begin());
                    return int(n);
                }
                if (now >= deadline) return 0;
                changed_.wait_until(guard, held_.empty() ? deadline : std::min(deadline, held_.front().due));
            }
        }

      private:
        struct Held {
            Report report{};
            size_t length = 0;
            Clock::time_point due;
        };

        void Pump() {
            for (int n = 0; n >= 0;) {
                Held next;
                n = inner_->Read(next.report, std::chrono::milliseconds(100));
                if (n == 0) continue;
                std::lock_guard guard(lock_);
                failed_ = n < 0;
                if (!failed_) held_.push_back({next.report, size_t(n), Clock::now() + kReplyDelay});
                changed_.notify_all();
            }
        }

        const std::unique_ptr<HidDevice> inner_;
        std::mutex lock_;
        std::condition_variable changed_;
        std::deque<Held> held_;
        bool failed_ = false;
        bool cancelled_ = false;
        std::thread pump_;
    };

    HidBackend& inner_;
};

// The mouse events a pointer thread posts for the slider: each is handed to the slider when the event
// loop comes to it, and timed; those the loop comes to after the deadline are dropped. The release,
// handled or dropped, quits the loop.
class DragDriver : public QObject {
  public:
    DragDriver(CXBmpSlider& slider, QEventLoop& loop, Clock::time_point deadline)
        : slider_(slider), loop_(loop), deadline_(deadline) {}

    // Any thread.
    void Post(QEvent::Type type, QPoint at) {
        QCoreApplication::postEvent(this, new PointerEvent(type, at));
        ++posted_;
    }

    int posted() const { return posted_; }
    Figures handling() const { return Summarise(handling_); }
    Figures lag() const { return Summarise(lag_); }

  protected:
    bool event(QEvent* event) override {
        if (event->type() != PointerEvent::kType) return QObject::event(event);
        const auto& pointer = static_cast<const PointerEvent&>(*event);
        if (Clock::now() <= deadline_) Deliver(pointer);
        if (pointer.mouse == QEvent::MouseButtonRelease) loop_.quit();
        return true;
    }

  private:
    struct PointerEvent : QEvent {
        static inline const Type kType = Type(registerEventType());
        PointerEvent(Type type, QPoint point) : QEvent(kType), mouse(type), at(point) {}
        const Type mouse;
        const QPoint at;
        const Clock::time_point posted = Clock::now();
    };

    void Deliver(const PointerEvent& pointer) {
        const Qt::MouseButton button = pointer.mouse == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons =
            pointer.mouse == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent mouse(pointer.mouse, pointer.at, slider_.mapToGlobal(pointer.at), button, buttons,
                          Qt::NoModifier);
        const Clock::time_point start = Clock::now();
        QApplication::sendEvent(&slider_, &mouse);
        const Clock::time_point end = Clock::now();
        handling_.push_back(Ms(end - start).count());
        lag_.push_back(Ms(end - pointer.posted).count());
    }

    CXBmpSlider& slider_;
    QEventLoop& loop_;
    const Clock::time_point deadline_;
    std::atomic<int> posted_{0};
    std::vector<double> handling_;  // ms, from delivery to the slider until it returned
    std::vector<double> lag_;       // ms, from posting until the slider returned
};

// Press in the middle of the track, then a sweep up and down it of kSweepStep pixels a move.
void Drag(DragDriver& driver, const QSize& size) {
    const int x = size.width() / 2, top = 10, span = size.height() - 2 * top;
    const auto sweep = [&](int i) {
        const int k = (span / 2 + i * kSweepStep) % (2 * span);
        return QPoint(x, top + (k < span ? k : 2 * span - k));
    };
    const Clock::time_point start = Clock::now();
    driver.Post(QEvent::MouseButtonPress, sweep(0));
    for (int i = 1; i <= kMoves; ++i) {
        std::this_thread::sleep_until(start + i * kMoveInterval);
        driver.Post(QEvent::MouseMove, sweep(i));
    }
    std::this_thread::sleep_until(start + (kMoves + 1) * kMoveInterval);
    driver.Post(QEvent::MouseButtonRelease, sweep(kMoves));
}

int Measure(Session& session) {
    CMainFrame frame(session);
    if (!ShowSynchronised(frame, kSyncWait)) return 1;
    auto* page = qobject_cast<CDialogMusic*>(frame.view().editor());
    auto* slider = page ? page->findChild<CXBmpSlider*>(QStringLiteral("ctrl%1").arg(kSliderId)) : nullptr;
    if (!slider || !slider->isVisible()) {
        std::fprintf(stderr, "the start page shows no slider %d\n", kSliderId);
        return 1;
    }

    StallRecorder recorder;
    recorder.Start();
    {
        QEventLoop loop;
        RunLoop(loop, kIdleTime);
    }
    const Phase idle = recorder.Stop();

    QEventLoop loop;
    DragDriver driver(*slider, loop, Clock::now() + kDragWait);
    recorder.Start();
    std::thread pointer([&] { Drag(driver, slider->size()); });
    RunLoop(loop, kDragWait);
    const Phase drag = recorder.Stop();
    pointer.join();

    std::printf("event-loop stalls dragging slider %d over USB, every reply %lld ms late (times in ms)\n",
                kSliderId, (long long)kReplyDelay.count());
    PrintStallHeader();
    PrintStallRow("idle", idle);
    PrintStallRow("drag", drag);
    const Figures handling = driver.handling(), lag = driver.lag();
    std::printf(
        "mouse events handled in time %zu of %d; one event at most %.2f ms (median %.2f); pointer "
        "lag at most %.2f ms\n",
        handling.count, driver.posted(), handling.longest, handling.median, lag.longest);
    return 0;
}

// The editor on the delayed simulated device.
int Run() {
    const EditorEnvironment environment;
    SimulatedProcessor processor;
    SimulatedHidBackend simulated(processor);
    DelayedHidBackend delayed(simulated);
    Session session;
    session.usb().SetHidBackend(&delayed);
    const int status = Measure(session);
    JoinSynchronizationWorkers(session);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return Run();
}
