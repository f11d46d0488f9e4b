#pragma once
// The microphone page on its own (or hosted by a main view) against the capturing USB device, with the
// one-word DSP writes it sent.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <vector>

#include "core/link/codec.h"
#include "gui/inputs/dialog_music.h"
#include "gui/shared/language.h"
#include "support/captured_link.h"

namespace dsptune::testing {

struct DspWrite {
    int module, address;
    uint32_t word;
    bool operator==(const DspWrite&) const = default;
};

inline void PrintTo(const DspWrite& w, std::ostream* os) {
    *os << "(" << w.module << ", " << w.address << ", 0x" << std::hex << w.word << std::dec << ")";
}

class MusicPageTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        SetLanguageIndex(0);
    }
    void TearDown() override {
        page.reset();
        SetLanguageIndex(0);
        CoreTest::TearDown();
    }

    // A page on the channel, laid out at the size it has in the editor window, writes cleared.
    void Open(int channel) {
        page = std::make_unique<CDialogMusic>(session, channel, nullptr);
        page->resize(1280, 640);
        page->show();
        usb.Clear();
    }

    template <class T = QWidget>
    T* Control(int id) const {
        T* control = page->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }

    void Click(int id) {
        QWidget* control = Control(id);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }

    // Every opcode-9 write of one word, in order.
    std::vector<DspWrite> Writes() const {
        std::vector<DspWrite> writes;
        for (const Bytes& p : usb.Payloads(9))
            if (p[0] == 0x09 && p[4] == 1) writes.push_back({p[2], p[3], GetU32(&p[5])});
        return writes;
    }

    std::unique_ptr<CDialogMusic> page;
};

}  // namespace dsptune::testing
