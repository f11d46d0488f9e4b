// The rules of the machine settings record: start volumes within their maxima, the save-mode bytes,
// the HDMI and route nibbles of byte 12, and the models without an HDMI output.
#include "core/settings/machine_settings.h"

#include <gtest/gtest.h>

namespace dsptune::testing {
namespace {

// Each byte tells its own index (byte 3 is 0xA3), so a setter that writes to the wrong place is
// noticed.
MachineRecord Counting() {
    MachineRecord record{};
    for (size_t i = 0; i < record.size(); ++i) record[i] = uint8_t(0xA0 + i);
    return record;
}

TEST(MachineSettings, LoweringAMaximumBringsTheStartVolumeDownToIt) {
    MachineRecord record{};
    SetMaxVolume(record, VolumeChannel::kMicrophone, 40);
    // The maximum has to be set first: the start volume is cut to it when it is written, here from
    // 80 to 40.
    SetStartVolume(record, VolumeChannel::kMicrophone, 80);
    EXPECT_EQ(StartVolume(record, VolumeChannel::kMicrophone), 40);
    SetStartVolume(record, VolumeChannel::kMicrophone, 35);
    // The result tells whether the start volume had to follow. Going to 30 pulls it down from 35,
    // so the result is true; raising the maximum to 60 afterwards returns false and leaves the
    // start volume at 30.
    EXPECT_TRUE(SetMaxVolume(record, VolumeChannel::kMicrophone, 30));
    EXPECT_EQ(record[3], 30);
    EXPECT_EQ(record[5], 30);
    EXPECT_FALSE(SetMaxVolume(record, VolumeChannel::kMicrophone, 60));
    EXPECT_EQ(record[3], 30);
    // The music channel is bytes 4 and 6 and is not touched by the microphone.
    EXPECT_EQ(record[4], 0);
    EXPECT_EQ(record[6], 0);
}

TEST(MachineSettings, MaximaStayWithinOneTo99) {
    MachineRecord record{};
    // Values outside the range are clamped, not refused: 0 becomes 1 and 150 becomes 99.
    for (const auto& [asked, kept] : {std::pair{0, 1}, {1, 1}, {99, 99}, {150, 99}}) {
        SetMaxVolume(record, VolumeChannel::kMusic, asked);
        EXPECT_EQ(MaxVolume(record, VolumeChannel::kMusic), kept) << asked;
    }
}

TEST(MachineSettings, EnablingAStartVolumeTakesThePlayingVolumeWithinTheMaximum) {
    // With a maximum of 50, a playing volume of 70 is cut to 50. A playing volume of 0 becomes 1,
    // whereas SetStartVolume does store 0.
    const struct { int playing, expected; } cases[] = {{25, 25}, {70, 50}, {0, 1}};
    for (const auto& c : cases) {
        MachineRecord record{};
        SetMaxVolume(record, VolumeChannel::kMusic, 50);
        EnableStartVolume(record, VolumeChannel::kMusic, c.playing);
        EXPECT_EQ(record[4], c.expected) << c.playing;
    }
}

TEST(MachineSettings, SaveModeWritesBytesZeroToTwo) {
    MachineRecord record = Counting();
    SetSaveMode(record, SaveMode::kByMode);
    // Byte 3 is compared too, to show that the mode fills three bytes and stops there.
    EXPECT_EQ((std::array{record[0], record[1], record[2], record[3]}),
              (std::array<uint8_t, 4>{1, 1, 1, 0xA3}));
    EXPECT_EQ(GetSaveMode(record), SaveMode::kByMode);
    SetSaveMode(record, SaveMode::kByPower);
    EXPECT_EQ((std::array{record[0], record[1], record[2], record[3]}),
              (std::array<uint8_t, 4>{0, 0, 0, 0xA3}));
    EXPECT_EQ(GetSaveMode(record), SaveMode::kByPower);
}

TEST(MachineSettings, RouteAndHdmiShareByte12) {
    MachineRecord record{};
    // The high nibble is the route and the low one the HDMI state. Each setter must keep the
    // other's nibble: 0x11 becomes 0x21 by the route, then 0x20 and 0x21 again by the mute.
    record[12] = 0x11;  // SBL/SBR, HDMI muted
    EXPECT_TRUE(HdmiMuted(record));
    EXPECT_EQ(Route(record), SurroundRoute::kSblSbr);
    SetRoute(record, SurroundRoute::kBoth);
    EXPECT_EQ(record[12], 0x21);
    SetHdmiMute(record, false);
    EXPECT_EQ(record[12], 0x20);
    SetHdmiMute(record, true);
    EXPECT_EQ(record[12], 0x21);
}

TEST(MachineSettings, Byte12ReadsAsShown) {
    const struct {
        uint8_t byte;
        bool muted;
        std::optional<SurroundRoute> route;
    } cases[] = {{0x00, false, SurroundRoute::kSlSr},
                 {0x01, true, SurroundRoute::kSlSr},
                 {0x02, false, SurroundRoute::kSlSr},  // only 1 in the low bits is muted
                 {0x2F, false, SurroundRoute::kBoth},
                 {0x30, false, std::nullopt},  // route 3 is none the window offers
                 {0x31, true, std::nullopt},
                 {0xF0, false, std::nullopt}};
    for (const auto& c : cases) {
        MachineRecord record{};
        record[12] = c.byte;
        EXPECT_EQ(HdmiMuted(record), c.muted) << int(c.byte);
        EXPECT_EQ(Route(record), c.route) << int(c.byte);
    }
}

TEST(MachineSettings, EditsLeaveTheOtherBytesAsRead) {
    MachineRecord record = Counting();
    // Maxima go before the start volumes, because lowering a maximum also changes a start volume
    // above it: bytes 3 and 4 begin at 0xA3 and 0xA4, far above 60 and 70.
    SetMaxVolume(record, VolumeChannel::kMicrophone, 60);
    SetMaxVolume(record, VolumeChannel::kMusic, 70);
    SetStartVolume(record, VolumeChannel::kMicrophone, 20);
    SetStartVolume(record, VolumeChannel::kMusic, 0);
    SetPanelLock(record, true);
    SetPowerOnMode(record, 3);
    SetHdmiMute(record, true);
    SetRoute(record, SurroundRoute::kSlSr);
    const MachineRecord read = Counting();
    // These seven bytes and the seven compared below cover indices 0 to 13 without overlap. A
    // setter that starts to use another byte has to move it from this list to the other.
    for (size_t i : {0u, 1u, 2u, 8u, 9u, 10u, 13u}) EXPECT_EQ(record[i], read[i]) << i;
    // In order: start volumes 20 and 0, maxima 60 and 70, panel lock 1, power-on mode 3, and byte
    // 12 with route 0 and HDMI muted in place of 0xAC.
    EXPECT_EQ((std::array{record[3], record[4], record[5], record[6], record[7], record[11], record[12]}),
              (std::array<uint8_t, 7>{20, 0, 60, 70, 1, 3, 0x01}));
}

TEST(MachineSettings, ModelsWithoutHdmi) {
    // The whole name decides, not its beginning: OLIVE2 and PINE are hidden while OLIVE and PINE2
    // are not. An empty model name keeps the HDMI settings visible.
    for (const char* model : {"ALDER", "elm", "BIRCH", "Daphne", "PINE", "OLIVE2"})
        EXPECT_TRUE(ModelHidesHdmi(model)) << model;
    for (const char* model : {"ROWAN", "OLIVE", "PINE2", "", "JUNIPER"})
        EXPECT_FALSE(ModelHidesHdmi(model)) << model;
}

}  // namespace
}  // namespace dsptune::testing
