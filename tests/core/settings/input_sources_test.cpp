/*
 * Checks that choosing an input source and setting its level each send one write to the processor
 * and change the device image, and that the getters return the value just set. Writes() reduces
 * the captured payloads to module, address and first word, so a test can compare the whole traffic
 * with a short list. Without a connection the image and the getters must still follow. The last
 * test covers how the list of connected sources changes with the identity and the extras.
 */
#include "core/settings/input_sources.h"

#include <gtest/gtest.h>

#include "core/dsp/bytes.h"
#include "core/link/opcodes.h"
#include "core/state/parameter_table.h"
#include "support/captured_link.h"

namespace dsptune::testing {
namespace {

class InputSourcesTest : public CoreTest {
  protected:
    static constexpr size_t kPayload = 60;

    // The one opcode-9 payload sent: module, address and its first word.
    struct Write {
        int module, address;
        uint32_t word;
        bool operator==(const Write&) const = default;
    };
    // Bytes 2 and 3 are module and address, and the word starts at byte 5. Payloads with another
    // opcode are left out.
    std::vector<Write> Writes() const {
        std::vector<Write> writes;
        for (const Bytes& p : usb.Payloads(kPayload))
            if (p[0] == op::kDspWrite) writes.push_back({p[2], p[3], GetU32(&p[5])});
        return writes;
    }
};

TEST_F(InputSourcesTest, SelectingAux1WritesItsIndexAsAByte) {
    SelectSource(session, 11);
    EXPECT_EQ(Writes(), (std::vector<Write>{{4, 23, 11}}));
    EXPECT_EQ(SelectedSource(session), 11);
    EXPECT_EQ(GetU32(&session.device.image[2014]), 11u);
}

TEST_F(InputSourcesTest, ALevelGoesToItsSourcesWordAsAHundredth) {
    // Addresses run as 24 + index and image offsets as 2021 + 7 * index: source 5 gives 29 and
    // 2056, source 13 gives 37 and 2112.
    const struct {
        int index, percent;
        uint8_t address;
        size_t offset;
    } cases[] = {{0, 37, 24, 2021}, {5, 0, 29, 2056}, {13, 100, 37, 2112}};
    for (const auto& c : cases) {
        // Drops the writes of the previous case, so the comparison below sees this one alone.
        usb.Clear();
        SetSourceLevel(session, c.index, c.percent);
        const uint32_t word = EncodeParameterWord(1, c.percent);
        EXPECT_EQ(Writes(), (std::vector<Write>{{4, c.address, word}})) << c.index;
        EXPECT_EQ(GetU32(&session.device.image[c.offset]), word) << c.index;
        EXPECT_EQ(SourceLevel(session, c.index), c.percent) << c.index;
    }
}

TEST_F(InputSourcesTest, WithoutADeviceTheWritesStillReachImageAndShadows) {
    session.link.connected = false;
    SelectSource(session, 3);
    SetSourceLevel(session, 3, 42);
    EXPECT_EQ(GetU32(&session.device.image[2014]), 3u);
    EXPECT_EQ(SelectedSource(session), 3);
    EXPECT_EQ(SourceLevel(session, 3), 42);
}

TEST_F(InputSourcesTest, TheConnectedSourcesFollowModelVersionAndExtras) {
    session.device.identity.setModelName("JUNIPER");
    session.device.identity.setProtocolVersion(20);
    EXPECT_EQ(ConnectedSources(session).back().index, 5);
    session.device.extras = {0x55, 0x02, 0x00, 0, 0, 0};
    // Must stop the test on failure, because the next line indexes the second entry.
    ASSERT_EQ(ConnectedSources(session).size(), 2u);
    EXPECT_EQ(ConnectedSources(session)[1].caption, "HDMI2");
}

}  // namespace
}  // namespace dsptune::testing
