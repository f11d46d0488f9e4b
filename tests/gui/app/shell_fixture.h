#pragma once
// The whole editor shell (frame, ribbon, view) against the in-process simulated processor, presented
// as the USB device of the fixture's session. Message boxes and file dialogs are answered by the
// fixture and recorded.
#include <gtest/gtest.h>

#include <QSlider>
#include <QTest>
#include <deque>
#include <memory>
#include <vector>

#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"
#include "gui/app/main_frame.h"
#include "gui/app/tuner_view.h"
#include "gui/shared/user_prompts.h"
#include "gui/shared/language.h"
#include "gui/widgets/ribbon_bar.h"

namespace dsptune::testing {

inline constexpr int kSyncWaitMs = 20000;

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        OverrideLanguageSetting(-1);
        SetLanguageIndex(0);
        session.usb().SetHidBackend(&hid);
        SetPromptResponder([this](const PromptRequest& request) {
            prompts.push_back(request);
            if (onPrompt) onPrompt(request);
            if (answers.empty()) return QMessageBox::No;
            const QMessageBox::StandardButton answer = answers.front();
            answers.pop_front();
            return answer;
        });
        SetFileResponder([this](const FileRequest& request) {
            fileRequests.push_back(request);
            return chosenFile;
        });
    }

    // Builds the frame and waits for the start-up connect and the first full read.
    void StartShell(bool waitForSync = true) {
        frame = std::make_unique<CMainFrame>(session);
        QObject::connect(&frame->view(), &CTunerView::synchronized, [this] { ++synchronizations; });
        frame->show();
        if (waitForSync) {
            ASSERT_TRUE(WaitForSync());
            ClearSent();
        }
    }

    bool WaitForSync() {
        const int target = synchronizations + 1;
        return QTest::qWaitFor([&] { return synchronizations >= target; }, kSyncWaitMs);
    }

    void TearDown() override {
        frame.reset();
        JoinSynchronizationWorkers(session);
        SetPromptResponder({});
        SetFileResponder({});
        SetLanguageIndex(0);
    }

    CRibbonBar& ribbon() { return frame->ribbon(); }
    CTunerView& view() { return frame->view(); }
    QSlider* slider(int id) { return ribbon().elementAs<QSlider>(id); }

    // Forgets what the processor received, once what the session queued before has gone out: a later
    // check sees only what came after.
    void ClearSent() {
        session.WaitUntilSent(kReplyWait);
        sim.ClearReceived();
    }

    // The first length bytes of the received payloads with this opcode (USB payloads arrive padded
    // with zeros to 60 bytes), once what the session queued has gone out.
    std::vector<Bytes> Sent(uint8_t opcode, size_t length) {
        session.WaitUntilSent(kReplyWait);
        std::vector<Bytes> out;
        for (const Bytes& payload : sim.Received())
            if (!payload.empty() && payload[0] == opcode) out.push_back(Head(payload, length));
        return out;
    }
    // The same for every payload but the status polls that run meanwhile.
    std::vector<Bytes> SentWithoutPolls(size_t length) {
        session.WaitUntilSent(kReplyWait);
        std::vector<Bytes> out;
        for (const Bytes& payload : sim.Received())
            if (!payload.empty() && payload[0] != 0x0E) out.push_back(Head(payload, length));
        return out;
    }
    static Bytes Head(const Bytes& payload, size_t length) {
        return Bytes(payload.begin(), payload.begin() + std::min(length, payload.size()));
    }

    // The opcode-9 payload that SetParameter sends for one integer value.
    static Bytes ParameterWrite(uint8_t module, uint8_t address, int value) {
        const uint32_t word = EncodeParameterWord(FindParameter(module, address)->type, value);
        return {0x09,
                0x00,
                module,
                address,
                1,
                uint8_t(word >> 24),
                uint8_t(word >> 16),
                uint8_t(word >> 8),
                uint8_t(word)};
    }

    SimulatedProcessor sim;
    SimulatedHidBackend hid{sim};
    Session session;  // after the device it reads, before the frame that uses it
    std::unique_ptr<CMainFrame> frame;
    int synchronizations = 0;
    std::vector<PromptRequest> prompts;
    std::deque<QMessageBox::StandardButton> answers;
    std::function<void(const PromptRequest&)> onPrompt;
    std::vector<FileRequest> fileRequests;
    QString chosenFile;
};

}  // namespace dsptune::testing
