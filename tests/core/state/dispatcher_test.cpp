/*
 * Feeds raw inbound messages to Session::OnMessage() and checks what they change. The main test
 * captures the watched state as a Mirrors value, applies a case's expected change to that copy,
 * dispatches the message and compares the copy with a second capture, so a stray write shows as
 * well as a missing one. The fixture first fills the mirrors with patterns, because zeros written
 * over zeros would go unseen. The remaining tests cover effects outside the mirrors: events sent
 * to the owner, the parameter error report and the delayed full read.
 */
#include "core/state/dispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dsp/room_model.h"
#include "core/link/codec.h"
#include "core/state/decode_image.h"
#include "core/state/device_state.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"
#include "support/captured_link.h"

namespace dsptune {
namespace {

using namespace std::chrono_literals;

// Every mirror the dispatcher may write, copied out so that a whole state can be compared.
struct Mirrors {
    Image image;
    std::array<uint8_t, kEqBlockSize> eqBlock;
    std::array<uint8_t, kIdentitySize> identity;
    std::array<uint8_t, kDeviceExtrasSize> extras;
    std::array<uint8_t, kStatusSize> status;
    int pitch;
    std::array<uint8_t, kMachineSettingsSize> machineApplied, machineEdited;
    std::array<uint8_t, kRemoteBlockSize> remote;
    std::array<uint8_t, kPlugMemorySize> plugMemory;
    int slot;
    bool modified;
    // Width, length, listener and speaker positions flattened into one list, so a single ==
    // compares the whole decoded geometry.
    std::vector<float> room;

    void SetRoom(const RoomGeometry& r) {
        room = {float(r.width), float(r.length), r.listenerX, r.listenerY};
        room.insert(room.end(), r.speakerX.begin(), r.speakerX.end());
        room.insert(room.end(), r.speakerY.begin(), r.speakerY.end());
    }
    void SetModel(const std::string& text) { SetText(&IdentityRecord::setModelName, text); }
    void SetMcu(const std::string& text) { SetText(&IdentityRecord::setMcuVersion, text); }
    void SetDsp(const std::string& text) { SetText(&IdentityRecord::setDspVersion, text); }
    // Runs the given IdentityRecord setter on a copy of the captured bytes, so the rest of the
    // identity stays as it was and an unwanted change to it by the dispatcher shows up.
    void SetText(void (IdentityRecord::*setter)(const std::string&), const std::string& text) {
        IdentityRecord record;
        record.bytes = identity;
        (record.*setter)(text);
        identity = record.bytes;
    }
    void SetVersion(uint32_t version) {
        IdentityRecord record;
        record.bytes = identity;
        record.setProtocolVersion(version);
        identity = record.bytes;
    }

    static Mirrors Capture(const Session& session) {
        const DeviceState& d = session.device;
        // The initialisers follow the declaration order of the fields, so a new field needs its
        // value at the same position. The room starts empty and is filled by SetRoom() below.
        Mirrors m{d.image,
                  d.eqBlock,
                  d.identity.bytes,
                  d.extras,
                  d.status.Snapshot(),
                  d.pitchDisplay,
                  d.machineApplied,
                  d.machineEdited,
                  d.remote,
                  session.plugs.memory.Snapshot(),
                  session.link.currentModeSlot,
                  session.link.parametersModified,
                  {}};
        m.SetRoom(session.working.room);
        return m;
    }
};

// Returns the names of the mirrors that differ, so a failed comparison tells which one was hit
// instead of printing thousands of bytes.
std::vector<std::string> Differences(const Mirrors& a, const Mirrors& b) {
    std::vector<std::string> out;
    auto check = [&](const char* name, const auto& x, const auto& y) {
        if (!(x == y)) out.push_back(name);
    };
    check("image", a.image, b.image);
    check("eqBlock", a.eqBlock, b.eqBlock);
    check("identity", a.identity, b.identity);
    check("extras", a.extras, b.extras);
    check("status", a.status, b.status);
    check("pitch", a.pitch, b.pitch);
    check("machineApplied", a.machineApplied, b.machineApplied);
    check("machineEdited", a.machineEdited, b.machineEdited);
    check("remote", a.remote, b.remote);
    check("plugMemory", a.plugMemory, b.plugMemory);
    check("slot", a.slot, b.slot);
    check("modified", a.modified, b.modified);
    check("room", a.room, b.room);
    return out;
}

// One inbound buffer and the number of its bytes that count as received.
struct Inbound {
    Bytes bytes;
    // Counts from the channel byte. It may be smaller than bytes.size(), as in the case where
    // ABCXYZ must be read as ABC because 5 covers the channel byte, the opcode and three letters.
    size_t length;
};

Inbound Usb(const Bytes& payload) {
    // A report has a fixed size, so even a one-byte payload arrives as kReportSize bytes; the
    // cases for too short messages use Tcp() for that reason.
    const Report report = MakeReport(payload);
    return {Bytes(report.begin(), report.end()), kReportSize};
}

Inbound Tcp(const Bytes& payload) {
    Bytes bytes = WithChannel(kChannelDevice, payload);
    return {bytes, bytes.size()};
}

// Hands the buffer over in an allocation of exactly its size, so a read past it is a real overrun.
void DispatchInbound(Session& session, const Inbound& in) {
    // For an empty message this is a zero-length allocation: the pointer is not null, but no byte
    // behind it may be read.
    auto exact = std::make_unique<uint8_t[]>(in.bytes.size());
    std::copy(in.bytes.begin(), in.bytes.end(), exact.get());
    // The buffer is freed when this function returns, so whatever a handler needs later, for
    // instance in a worker, has to be copied out during the call.
    session.OnMessage(exact.get(), in.length);
}

Bytes Seq(size_t count, uint8_t first = 1) {
    Bytes out(count);
    for (size_t i = 0; i < count; ++i) out[i] = uint8_t(first + i);
    return out;
}

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Block reply [opcode, high, low, n, data]; n need not match the data.
Bytes Block(uint8_t opcode, uint16_t address, uint8_t n, const Bytes& data) {
    return Cat({opcode, uint8_t(address >> 8), uint8_t(address), n}, data);
}

template <class Array>
void Put(Array& dest, size_t at, const Bytes& data) {
    // Does no bounds check: at plus the data size must stay within dest, as with 1350 + 72 = 1422,
    // the end of the EQ block.
    std::copy(data.begin(), data.end(), dest.begin() + at);
}

template <size_t N>
void FillPattern(std::array<uint8_t, N>& bytes, uint8_t salt) {
    // Seven is odd, so 256 neighbouring bytes all differ, and the salt sets the mirrors apart;
    // data put at the wrong offset or in the wrong mirror is therefore likely to show.
    for (size_t i = 0; i < N; ++i) bytes[i] = uint8_t(i * 7 + salt);
}

class DispatcherTest : public testing::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Recognisable contents everywhere, so that clearing and stray writes show.
        DeviceState& d = session.device;
        FillPattern(d.image, 0x11);
        FillPattern(d.eqBlock, 0x22);
        FillPattern(d.extras, 0x33);
        StatusReport::Bytes status;
        FillPattern(status, 0x44);
        d.status.Store(status);
        FillPattern(d.machineApplied, 0x55);
        FillPattern(d.machineEdited, 0x66);
        FillPattern(d.remote, 0x77);
        std::array<uint8_t, kPlugMemorySize> plug;
        FillPattern(plug, 0x88);
        // Plug memory is filled through its record and scene setters, so the pattern is laid out
        // in a flat array first and handed over piece by piece from the matching addresses.
        for (int n = 0; n < kNodeCount; ++n) {
            PlugRecordBytes record;
            std::copy_n(plug.begin() + PlugRecordAddress(n), kPlugRecordSize, record.begin());
            session.plugs.memory.SetRecord(n, record);
        }
        for (size_t s = 0; s < kSceneCount; ++s) {
            SceneBytes scene;
            std::copy_n(plug.begin() + SceneAddress(s), kSceneSize, scene.begin());
            session.plugs.memory.SetScene(s, scene);
        }
        session.working.room = RoomGeometry{.width = 9, .length = 7, .listenerX = 1.5f, .listenerY = -2.5f};
    }
    void TearDown() override {
        // A worker started by a message may still be using the session, so it is joined before the
        // base class tears down.
        JoinSynchronizationWorkers(session);
        CoreTest::TearDown();
    }
};

struct Case {
    const char* name;
    Inbound message;
    std::function<void(Mirrors&)> expect;  // the change the message makes
};

TEST_F(DispatcherTest, EachMessageChangesOnlyItsTargetAndSetsReplyEvent) {
    const Bytes status = [] {
        Bytes s = Seq(kStatusSize);
        s[7] = 0x20;  // message byte 9: pitch code 2
        return s;
    }();
    const Bytes geometry = Seq(kRoomGeometrySize, 3);
    const Bytes full = Seq(kMaxBlockData);  // a full 56-byte block
    const Bytes noZero = Text("ABCXYZ");
    const auto nothing = [](Mirrors&) {};

    // Plug replies are placed by slot, not by raw address. Records are 28 bytes apart, so address
    // 60 gives 60 / 28 = 2 and lands at 56; scenes are 56 bytes apart from 6524, so 6850 falls
    // into scene 5 at 6524 + 5 * 56 = 6804. Opcode 48 writes at the raw address and takes the
    // least of n, what arrived and the space up to 3518. The cases share one session, and their
    // order matters where one clears what an earlier one stored, as with the extras.
    const std::vector<Case> cases = {
        {"7 current slot", Usb({7, 3}), [](Mirrors& m) { m.slot = 3; }},
        {"9 echo marks the parameters modified", Usb({9, 0, 1, 14}), [](Mirrors& m) { m.modified = true; }},
        {"14 status report and pitch", Usb(Cat({14}, status)),
         [&](Mirrors& m) {
             Put(m.status, 0, status);
             // The display value is the code minus 5, so code 2 gives -3.
             m.pitch = -3;
         }},
        {"20 plug record at its address", Usb(Block(20, 28, 3, {1, 2, 3})),
         [](Mirrors& m) { Put(m.plugMemory, 28, {1, 2, 3}); }},
        {"20 plug data at 60 lands at node 2's record", Usb(Block(20, 60, 3, {1, 2, 3})),
         [](Mirrors& m) { Put(m.plugMemory, 56, {1, 2, 3}); }},
        {"20 plug data at 6530 lands at scene 0", Usb(Block(20, 6530, 4, Seq(4))),
         [](Mirrors& m) { Put(m.plugMemory, 6524, Seq(4)); }},
        {"20 plug data at 6850 lands at scene 5", Usb(Block(20, 6850, 20, Seq(20))),
         [](Mirrors& m) { Put(m.plugMemory, 6804, Seq(20)); }},
        {"20 a record reply stays among the records", Usb(Block(20, 6500, 56, full)),
         [&](Mirrors& m) { Put(m.plugMemory, 6496, Bytes(full.begin(), full.begin() + 28)); }},
        {"20 plug data beyond the memory", Usb(Block(20, 6860, 4, Seq(4))), nothing},
        {"48 last chunk fills to 3517", Usb(Block(48, 3472, 46, Seq(46))),
         [](Mirrors& m) { Put(m.image, 3472, Seq(46)); }},
        {"48 at 3518 is ignored", Usb(Block(48, 3518, 4, Seq(4))), nothing},
        {"48 at 0xFFFF is ignored", Usb(Block(48, 0xFFFF, 56, full)), nothing},
        {"48 crossing the end is clipped", Usb(Block(48, 3500, 56, full)),
         [&](Mirrors& m) { Put(m.image, 3500, Bytes(full.begin(), full.begin() + 18)); }},
        {"48 n beyond the report copies the report", Usb(Block(48, 0, 200, full)),
         [&](Mirrors& m) { Put(m.image, 0, full); }},
        {"48 n beyond a TCP message copies what arrived", Tcp(Block(48, 100, 50, {1, 2, 3})),
         [](Mirrors& m) { Put(m.image, 100, {1, 2, 3}); }},
        {"48 without its header", Tcp({48, 0, 1}), nothing},
        {"96 progress", Usb({96, 5, 7, 9}),
         [](Mirrors& m) {
             // The byte after the opcode goes to index 0; the next one, 7, is the index at which
             // the last one, 9, is stored.
             m.remote[0] = 5;
             m.remote[7] = 9;
         }},
        {"96 index beyond the remote block", Usb({96, 5, 30, 9}), [](Mirrors& m) { m.remote[0] = 5; }},
        {"96 too short", Tcp({96, 5}), nothing},
        {"98 remote bytes 0..15", Usb(Cat({98}, Seq(16))), [](Mirrors& m) { Put(m.remote, 0, Seq(16)); }},
        {"98 too short", Tcp(Cat({98}, Seq(15))), nothing},
        {"126 DSP version", Usb(Cat(Cat({126}, Text("V1.2")), {0, 'X'})), [](Mirrors& m) { m.SetDsp("V1.2"); }},
        {"128 model of 40 characters cut to 31", Usb(Cat({128}, Text(std::string(40, 'A')))),
         [](Mirrors& m) { m.SetModel(std::string(31, 'A')); }},
        {"129 MCU version cut to 10", Usb(Cat({129}, Text("2024-01-02-rc"))),
         [](Mirrors& m) { m.SetMcu("2024-01-02"); }},
        {"128 without zero stops at the end of the message", {Cat({0x81, 128}, noZero), 5},
         [](Mirrors& m) { m.SetModel("ABC"); }},
        {"128 empty text clears the model", Tcp({128}), [](Mirrors& m) { m.SetModel(""); }},
        {"127 USB with extras", Usb({127, 20, 0, 1, 2, 3, 4, 5, 6}),
         [](Mirrors& m) {
             m.SetVersion(20);
             // The extras start after the byte that follows the version, so the 0 in front of them
             // is skipped.
             Put(m.extras, 0, Seq(6));
         }},
        {"127 TCP with only the version clears the extras", Tcp({127, 20, 0xAA}),
         [](Mirrors& m) {
             m.SetVersion(20);
             m.extras.fill(0);
         }},
        {"127 TCP with all six extras", Tcp({127, 18, 0, 1, 2, 3, 4, 5, 6}),
         [](Mirrors& m) {
             m.SetVersion(18);
             Put(m.extras, 0, Seq(6));
         }},
        {"127 TCP one extras byte short clears the extras", Tcp({127, 18, 0, 1, 2, 3, 4, 5}),
         [](Mirrors& m) {
             // Five of the six extras count as none: a partial set clears the block instead of
             // being copied.
             m.SetVersion(18);
             m.extras.fill(0);
         }},
        {"127 without a version", Tcp({127}), nothing},
        {"134 FF FF at 0 clears the EQ sets", Usb(Block(134, 0, 7, {0xFF, 0xFF, 1, 2, 3, 4, 5})),
         [](Mirrors& m) { std::fill_n(m.eqBlock.begin(), kEqSetsSize, 0); }},
        {"134 FF FF at 1358 is stored as record A", Usb(Block(134, 1358, 32, Cat({0xFF, 0xFF}, Seq(30)))),
         [](Mirrors& m) { Put(m.eqBlock, 1358, Cat({0xFF, 0xFF}, Seq(30))); }},
        {"134 band at its address", Usb(Block(134, 700, 7, Seq(7))),
         [](Mirrors& m) { Put(m.eqBlock, 700, Seq(7)); }},
        {"134 below 1358 runs on into record A", Usb(Block(134, 1350, 20, Seq(20))),
         [](Mirrors& m) { Put(m.eqBlock, 1350, Seq(20)); }},
        {"134 below 1358 clipped at the end of the EQ block", Tcp(Block(134, 1350, 100, Seq(100))),
         [](Mirrors& m) { Put(m.eqBlock, 1350, Seq(72)); }},
        {"134 record A clipped to 32 bytes", Usb(Block(134, 1358, 56, full)),
         [&](Mirrors& m) { Put(m.eqBlock, 1358, Bytes(full.begin(), full.begin() + 32)); }},
        {"134 record B is stored and decoded", Usb(Block(134, 1390, 20, geometry)),
         [&](Mirrors& m) {
             // A write at 1390 updates two places, the raw bytes and the decoded room, and both
             // must come from the same 20 bytes.
             Put(m.eqBlock, 1390, geometry);
             m.SetRoom(DecodeRoomGeometry(geometry.data()));
         }},
        {"134 record B clipped to 20 bytes", Usb(Block(134, 1390, 56, full)),
         [&](Mirrors& m) {
             Put(m.eqBlock, 1390, Bytes(full.begin(), full.begin() + 20));
             m.SetRoom(DecodeRoomGeometry(full.data()));
         }},
        {"134 at 1410 clipped at the end of the EQ block", Usb(Block(134, 1410, 56, full)),
         [&](Mirrors& m) { Put(m.eqBlock, 1410, Bytes(full.begin(), full.begin() + 12)); }},
        {"134 other address above 1358 ignored", Usb(Block(134, 1400, 4, Seq(4))), nothing},
        {"146 both machine settings copies", Usb(Cat({146}, Seq(14))),
         [](Mirrors& m) {
             Put(m.machineApplied, 0, Seq(14));
             Put(m.machineEdited, 0, Seq(14));
         }},
        {"146 too short", Tcp(Cat({146}, Seq(13))), nothing},
        {"14 too short", Tcp(Cat({14}, Seq(29))), nothing},
        {"7 without a slot", Tcp({7}), nothing},
        {"7 slot 4 is no slot", Usb({7, 4}), nothing},
        {"7 slot 9 is no slot", Tcp({7, 9}), nothing},
        {"18 plug-controller frame", Usb({18, 3, 1, 2, 3}), nothing},
        {"49", Usb({49, 0, 0, 56}), nothing},
        {"50", Usb({50}), nothing},
        {"unknown opcode", Usb({0xEE, 1, 2, 3}), nothing},
        {"only the channel byte", {{0x81}, 1}, nothing},
        {"nothing at all", {{}, 0}, nothing},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mirrors expected = Mirrors::Capture(session);
        c.expect(expected);
        // Clears any signal left over from earlier dispatches; otherwise the check at the end of
        // the loop could pass on an old one.
        session.link.replyEvent.Reset();
        DispatchInbound(session, c.message);
        EXPECT_EQ(Differences(expected, Mirrors::Capture(session)), std::vector<std::string>{});
        // With a zero timeout the event must already be set when OnMessage() returns, and that
        // holds for ignored and too short messages as well.
        EXPECT_TRUE(session.link.replyEvent.Wait(0ms));
    }
}

TEST_F(DispatcherTest, RemoteProgressIsSentToTheOwner) {
    DispatchInbound(session, Usb({96, 5, 7, 9}));
    // Index 40 lies outside the remote block, yet the value 11 is still reported; the third
    // message is too short and reports nothing.
    DispatchInbound(session, Usb({96, 5, 40, 11}));
    DispatchInbound(session, Tcp({96, 5}));
    using Event = std::tuple<int, intptr_t, intptr_t>;
    EXPECT_EQ(events.Events(), (std::vector<Event>{{1001, 9, 0}, {1001, 11, 0}}));
}

TEST_F(DispatcherTest, OnlyTheFirstParameterErrorOfTheRunIsShown) {
    DispatchInbound(session, Usb({10, 0, 7, 7}));  // code 0: no error
    DispatchInbound(session, Usb({10, 0x1A, 0x09, 0x85}));
    DispatchInbound(session, Usb({10, 0x02, 0x30, 0x31}));
    // The three bytes after the opcode make up the report. The third message also carries an error
    // but is not listed, because the first error of the run has been reported already.
    EXPECT_EQ(events.errors, (std::vector<ParameterErrorReport>{{0x1A, 0x09, 0x85}}));
    EXPECT_TRUE(session.link.parameterError);
}

TEST_F(DispatcherTest, SlotLoadAndResetStartTheDelayedFullRead) {
    session.link.connected = false;  // the read then ends at once and still reports its end
    for (uint8_t opcode : {5, 6}) {
        session.link.replyEvent.Reset();
        DispatchInbound(session, Usb({opcode, 1}));
        // The reply event does not wait for the full read: it is set by the time the dispatch
        // returns, before the worker is joined.
        EXPECT_TRUE(session.link.replyEvent.Wait(0ms));
        JoinSynchronizationWorkers(session);  // one procedure at a time, as behind the synchronisation dialog
    }
    using Event = std::tuple<int, intptr_t, intptr_t>;
    // Each opcode gives one end event. The list is read after the workers are joined, since a read
    // still running might not have reported its end yet.
    EXPECT_EQ(events.Events(), (std::vector<Event>{{1002, 0, 0}, {1002, 0, 0}}));
}

}  // namespace
}  // namespace dsptune
