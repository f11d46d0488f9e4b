#pragma once
// An output page (the output channel page or the record page) on its own against the capturing USB
// device, with the link flags all on in memory and what the page sent, as DSP writes.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <vector>

#include "core/link/codec.h"
#include "core/state/parameter_table.h"
#include "gui/shared/editor_page.h"
#include "gui/shared/language.h"
#include "gui/shared/output_link_store.h"
#include "support/captured_link.h"

namespace dsptune::testing {

// One opcode-9 write: its target and its words.
struct DspWrite {
    int module, address;
    std::vector<uint32_t> words;
    bool operator==(const DspWrite&) const = default;
};

inline void PrintTo(const DspWrite& w, std::ostream* os) {
    *os << "(" << w.module << "." << w.address << std::hex;
    for (uint32_t word : w.words) *os << " 0x" << word;
    *os << std::dec << ")";
}

// A type-1 (percent) word.
inline uint32_t Percent(int value) {
    return EncodeParameterWord(1, value);
}

class OutputPageTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        SetLanguageIndex(0);
        OutputLinks().Write(ChannelLinks{});
    }
    void TearDown() override {
        page.reset();
        SetLanguageIndex(0);
        OutputLinks().Write(ChannelLinks{});
        CoreTest::TearDown();
    }

    // Shows the page at the size it has in the editor window; writes cleared.
    template <class Page, class... Arguments>
    Page* Open(Arguments... arguments) {
        page.reset();
        auto* shown = new Page(session, arguments..., nullptr);
        page.reset(shown);
        page->resize(1264, 640);
        page->show();
        usb.Clear();
        return shown;
    }

    template <class T = QWidget>
    T* Control(int id) const {
        T* control = page->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }

    void Click(int id) {
        QWidget* control = Control(id);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
    }

    // Every opcode-9 write, in order.
    std::vector<DspWrite> Writes() const {
        std::vector<DspWrite> writes;
        for (const Bytes& p : usb.Payloads(60)) {
            if (p[0] != 0x09) continue;
            DspWrite w{p[2], p[3], {}};
            for (int i = 0; i < p[4]; ++i) w.words.push_back(GetU32(&p[5 + 4 * size_t(i)]));
            writes.push_back(w);
        }
        return writes;
    }
    // The modules written at an address, in order.
    std::vector<int> ModulesWritten(int address) const {
        std::vector<int> modules;
        for (const DspWrite& w : Writes())
            if (w.address == address) modules.push_back(w.module);
        return modules;
    }

    std::unique_ptr<CEditorPage> page;
};

}  // namespace dsptune::testing
