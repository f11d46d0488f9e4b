// dsptune-cli against a host whose answers are scripted: replies cut short, sent to the wrong address,
// repeated, joined by unasked slot changes or parameter errors, or missing; and against hosts that
// are silent, busy, drop the line or speak another protocol version. Each failure must be reported
// as what it is, and a read that failed writes no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>

#include "core/link/opcodes.h"
#include "core/sim/sim_tcp_server.h"
#include "e2e/cli_fixture.h"
#include "e2e/scripted_host.h"
#include "e2e_support.h"

namespace dsptune::testing {
namespace {

// A script sits between the client and a simulated processor and decides, request by request,
// which replies go back. Except builds most scripts by taking the processor's true replies and
// changing them for the first few arrivals of one chosen request. The tests then compare the
// client's status and error text with the requests the host recorded, which shows whether
// something was repeated, skipped or stopped. Reads are also judged by the file they leave, and
// writes by the image the processor ends up with. Another test uses plain simulator servers in
// place of scripts.
constexpr size_t kChunk10 = 0x0230;  // image chunk 10
// Chunks are 56 bytes, so chunk 10 starts at 560 = 0x0230 and chunk 11 at 616 = 0x0268.
constexpr size_t kChunk11 = 0x0268;

using Replies = std::vector<Bytes>;

// Reply edits a script applies to the processor's answer of one request.
Bytes Readdressed(Bytes reply, size_t address) {
    reply[1] = uint8_t(address >> 8);
    reply[2] = uint8_t(address);
    return reply;
}
// Takes the last data byte and leaves the address alone, so only the length can give the reply
// away. The reply must not be empty.
Bytes OneByteShort(Bytes reply) {
    reply.pop_back();
    return reply;
}

// The processor's replies, except that the first `times` arrivals of the request matching `which`
// get edit's replies instead.
ScriptedHost::Script Except(std::function<bool(const Bytes&)> which, int times,
                            std::function<std::vector<Bytes>(std::vector<Bytes>)> edit) {
    // The captures are copies, since the script outlives this call and is run later by the host.
    return [=](const Bytes& request, int seen, SimulatedProcessor& processor) {
        // The processor handles the request even if its replies are then thrown away. A write
        // without an answer has therefore still reached it.
        std::vector<Bytes> replies = Answered(request, processor);
        // seen counts from 0: with times = 1 the first arrival is edited and the repeat gets the
        // true reply.
        return which(request) && seen < times ? edit(std::move(replies)) : replies;
    };
}

// The check for an empty payload has to stand before the look at its first byte.
size_t Count(const std::vector<Bytes>& requests, uint8_t opcode) {
    return size_t(std::count_if(requests.begin(), requests.end(),
                                [&](const Bytes& r) { return !r.empty() && r[0] == opcode; }));
}

// Not endless, just far more arrivals than the client's repeats of one request are expected to
// reach.
constexpr int kAlways = 1000;

// One scripted read and its outcome. The error text is the part that names the cause, such as the
// address of the chunk that is missing.
struct ReadCase {
    const char* name;
    ScriptedHost::Script script;
    const char* error;  // nullptr: the read succeeds with the processor's image
};

const auto chunk10 = [](const Bytes& r) { return IsImageRead(r, kChunk10); };
// Chunk 20 starts at 20 * 56 = 1120 = 0x0460.
const auto chunk20 = [](const Bytes& r) { return IsImageRead(r, 20 * kMaxBlockData); };

class ScriptedRead : public EndToEndCli {
  protected:
    void Run(const std::vector<ReadCase>& cases);
};

// Each case reads from its own scripted host.
void ScriptedRead::Run(const std::vector<ReadCase>& cases) {
    const Image image = DistinctImage();
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host(c.script);
        // Port 0 means that the host is not listening, and running the client would then tell
        // nothing about the case.
        ASSERT_NE(host.port(), 0);
        GiveProcessorImage(host.processor, image);
        const std::string file = (dir / "read.mode").string();

        const ProgramResult result = RunProgram(kCli, With({"read", file}, Host(host.port())));
        if (c.error) {
            EXPECT_NE(result.status, 0);
            EXPECT_NE(result.err.find("incomplete"), std::string::npos) << result.err;
            EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
            EXPECT_FALSE(fs::exists(file));
        } else {
            ASSERT_EQ(result.status, 0) << result.err;
            // The identity at the head of the file is cut off, because only the image is compared.
            const std::string got = ReadWholeFile(file).substr(kIdentitySize);
            // Comparing inside EXPECT_TRUE keeps a failure from printing both images in full. The
            // message gives the offset of the first difference instead.
            EXPECT_TRUE(got == ImageText(image))
                << "first difference at "
                << std::mismatch(got.begin(), got.end(), ImageText(image).begin()).first - got.begin();
            // All cases use the same file name, so a file left here would make the check for no
            // file fail in a later case.
            fs::remove(file);
        }
        // One procedure at a time: a single identity round, however the replies came.
        EXPECT_EQ(Count(host.Received(), op::kProtocolVersion), 1u);
    }
}

// A single bad or missing answer has to be made good by asking again, and a lasting one has to
// fail with the address of the chunk that was asked for, not the one in the reply. Chunk 0's
// address is tried as well, because that chunk lies before chunk 10. Extra messages must neither
// fill another chunk nor end the read.
TEST_F(ScriptedRead, OnlyChunksThatArriveWholeAtTheirAddressCount) {
    Run({
        {"chunk 10 once answered at chunk 11's address",
         Except(chunk10, 1, [](Replies replies) { return Replies{Readdressed(replies[0], kChunk11)}; }),
         nullptr},
        {"chunk 10 always answered at chunk 11's address",
         Except(chunk10, kAlways, [](Replies replies) { return Replies{Readdressed(replies[0], kChunk11)}; }),
         "0x0230"},
        {"chunk 10 always answered at chunk 0's address",
         Except(chunk10, kAlways, [](Replies replies) { return Replies{Readdressed(replies[0], 0)}; }),
         "0x0230"},
        {"chunk 10 once without an answer", Except(chunk10, 1, [](Replies) { return Replies{}; }), nullptr},
        {"chunk 10 never answered", Except(chunk10, kAlways, [](Replies) { return Replies{}; }), "0x0230"},
        {"chunk 20 answered twice",
         Except(chunk20, 1,
                [](Replies replies) {
                    // The second copy arrives when the client may already be waiting for another
                    // chunk, and it must not be counted as that one.
                    return Replies{replies[0], replies[0]};
                }),
         nullptr},
        {"an unasked slot change after chunk 20",
         Except(chunk20, 1,
                [](Replies replies) {
                    return Replies{replies[0], Bytes{op::kLoadSlot, 1}};
                }),
         nullptr},
    });
}

// A reply one byte short of its chunk is no reply to it.
TEST_F(ScriptedRead, AChunkOneByteShortIsAskedForAgainAndNamedWhenItStaysShort) {
    Run({
        {"chunk 10 once 55 bytes of 56",
         Except(chunk10, 1, [](Replies replies) { return Replies{OneByteShort(replies[0])}; }), nullptr},
        {"chunk 10 always 55 bytes of 56",
         Except(chunk10, kAlways, [](Replies replies) { return Replies{OneByteShort(replies[0])}; }),
         "0x0230"},
    });
}

// A processor that answers with a slot change while the read runs starts no second read.
TEST_F(EndToEndCli, SlotChangeDuringTheReadStartsNoSecondRead) {
    ScriptedHost host([](const Bytes& request, int, SimulatedProcessor& processor) {
        std::vector<Bytes> replies = Answered(request, processor);
        // Every chunk is followed by a slot change, so the client meets the message all through
        // the read and not just once.
        if (request[0] == op::kImageRead) replies.push_back({op::kResetSlot, 0});
        return replies;
    });
    const std::string file = (dir / "read.mode").string();
    const ProgramResult result = RunProgram(kCli, With({"read", file}, Host(host.port())));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<Bytes> received = host.Received();
    EXPECT_EQ(Count(received, op::kModelName), 1u);
    // One pass over the image takes 63 requests, so a second read would show here as more than 63,
    // and as a second model name request above.
    EXPECT_EQ(Count(received, op::kImageRead), 63u);
}

TEST_F(EndToEndCli, FailedReadsSayWhatWentWrong) {
    // The processors and the flag are declared before the servers that use them. Locals are
    // destroyed in reverse order, so the servers go first.
    SimulatedProcessor silent, dropping, older, busy;
    silent.SetFault(SimFault::kSilent);
    dropping.SetFault(SimFault::kDrop);
    older.SetProtocolVersion(17);
    // Atomic because the server's log callback sets it while the test polls it.
    std::atomic<bool> busyAccepted = false;
    const auto quiet = [](const std::string&) {};
    SimTcpServer silentHost(silent, "127.0.0.1", 0, quiet), droppingHost(dropping, "127.0.0.1", 0, quiet),
        olderHost(older, "127.0.0.1", 0, quiet), busyHost(busy, "127.0.0.1", 0, [&](const std::string&line) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // test for the prefix.
            if (line.rfind("accepted", 0) == 0) busyAccepted = true;
        });
    for (SimTcpServer* host : {&silentHost, &droppingHost, &olderHost, &busyHost}) ASSERT_TRUE(host->Start());
    // This connection takes the busy host's place for a client and is held open until all runs are
    // over.
    const int firstClient = ConnectToLoopback(busyHost.port());
    ASSERT_GE(firstClient, 0);
    // Without this wait the program might be accepted first, and the busy case would then read
    // normally.
    ASSERT_TRUE(Eventually([&] { return busyAccepted.load(); }));

    const struct {
        const char* name;
        uint16_t port;
        const char* error;
    } cases[] = {
        {"silent", silentHost.port(), "no reply from the processor"},
        {"drops the line", droppingHost.port(), "the connection to the processor was lost"},
        {"another protocol version", olderHost.port(),
         "the processor speaks protocol version 17 (ROWAN), this program version 20"},
        {"busy with another client", busyHost.port(),
         "the processor is busy with another client (ISCONNECTED)"},
    };
    // The runs overlap, so the test waits about as long as the slowest one and not for the sum of
    // their timeouts. Each run needs its own file name for that.
    std::vector<std::future<ProgramResult>> runs;
    for (const auto& c : cases) {
        const std::string file = (dir / (std::string(c.name) + ".mode")).string();
        runs.push_back(std::async(std::launch::async, RunProgram, kCli, With({"read", file}, Host(c.port))));
    }
    // Results are collected in the order of the cases, so index i means the same in both lists,
    // whichever run ends first.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const ProgramResult result = runs[i].get();
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.err.find(cases[i].error), std::string::npos) << result.err;
        // A processor that gives no usable answer must not be reported as one with another
        // version. Only the case that expects the version text may contain it.
        if (std::string(cases[i].error).find("protocol version") == std::string::npos) {
            EXPECT_EQ(result.err.find("protocol version"), std::string::npos) << result.err;
        }
    }
    // Every get above has returned by now, so no run can still find the place free.
    close(firstClient);
    // The directory is shared by all four runs, so one check covers every file that a failed read
    // could have left.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(EndToEndCli, SetAndSetBandCheckTheVersionAndFailOnAParameterError) {
    // Both kinds of write are refused, and everything else is answered as usual, so the identity
    // check passes and the error meets the write itself. The second byte of the reply, 0x1A, is
    // the code that the message shows as 1A.
    const auto refuseDspWrites = [](const Bytes& request, int, SimulatedProcessor& processor) {
        if (request[0] != op::kDspWrite && request[0] != op::kEqBlockWrite)
            return Answered(request, processor);
        return std::vector<Bytes>{{op::kParameterError, 0x1A, request[0], 0x00}};
    };
    // The version is set before each answer, so the very first identity round already reports 17.
    const auto older = [](const Bytes& request, int, SimulatedProcessor& processor) {
        processor.SetProtocolVersion(17);
        return Answered(request, processor);
    };
    const std::vector<std::string> set = {"set", "1", "14", "100"};
    const std::vector<std::string> setBand = {"set-band", "0", "3", "1", "1000", "3", "1.41"};
    const struct {
        const char* name;
        ScriptedHost::Script script;
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {"set on version 17", older, set,
         "the processor speaks protocol version 17 (ROWAN), this program version 20"},
        {"set-band on version 17", older, setBand,
         "the processor speaks protocol version 17 (ROWAN), this program version 20"},
        {"set refused", refuseDspWrites, set, "参数错误,代码0x:1A"},
        {"set-band refused", refuseDspWrites, setBand, "参数错误,代码0x:1A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host(c.script);
        const ProgramResult result = RunProgram(kCli, With(c.args, Host(host.port())));
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        const std::vector<Bytes> received = host.Received();
        // Has to be an ASSERT, since the next line takes four elements from the front.
        ASSERT_GE(received.size(), 4u);
        // Both commands must ask for the identity before anything else, even though they change
        // only a few bytes.
        EXPECT_EQ(std::vector<Bytes>(received.begin(), received.begin() + 4), IdentityRequests());
        // Another protocol version: two identity rounds, nothing written.
        if (std::string(c.error).find("protocol version") != std::string::npos) {
            EXPECT_EQ(Count(received, op::kDspWrite), 0u);
            EXPECT_EQ(Count(received, op::kEqBlockWrite), 0u);
        }
    }
}

// A pass code keeps no gain and a Q of at most 2, as the editors commit it.
TEST_F(EndToEndCli, SetBandAppliesTheEditorsBandRules) {
    ScriptedHost host([](const Bytes& request, int, SimulatedProcessor& processor) {
        return Answered(request, processor);
    });
    const struct {
        std::vector<std::string> args;
        Bytes record;  // gain (150 + 10 per dB), frequency, Q * 1000, code at EQ-block offset 21
    } cases[] = {
        {{"0", "3", "2", "1000", "6", "5"}, {0x00, 0x96, 0x03, 0xE8, 0x07, 0xD0, 0x02}},
        {{"0", "3", "1", "1000", "3", "25"}, {0x00, 0xB4, 0x03, 0xE8, 0x61, 0xA8, 0x01}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"set-band"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramResult result = RunProgram(kCli, With(args, Host(host.port())));
        ASSERT_EQ(result.status, 0) << result.err;
        const Image image = host.processor.image();
        EXPECT_EQ(Bytes(image.begin() + 21, image.begin() + 28), c.record) << c.args[2];
    }
}

// A request without an answer is sent a second time, and after that the write gives up. One lost
// answer is therefore harmless, although the block goes out twice. A lasting failure must name the
// request that stayed unanswered.
TEST_F(EndToEndCli, WriteNeedsEveryRequestAcknowledged) {
    const Image image = DistinctImage();
    const std::string file = ModeFile("party.mode", image);
    const auto block10 = [](const Bytes& r) { return IsImageWrite(r, kChunk10); };
    const auto silence = [](Replies) { return Replies{}; };
    const struct {
        const char* name;
        ScriptedHost::Script script;
        const char* error;  // nullptr: the write succeeds
        size_t block10Sent;
    } cases[] = {
        {"block 10 unanswered once", Except(block10, 1, silence), nullptr, 2},
        {"block 10 never answered", Except(block10, kAlways, silence), "image block at 0x0230", 2},
        {"the store never answered",
         Except([](const Bytes& r) { return r[0] == op::kImageStore; }, kAlways, silence), "image store", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host(c.script);
        const std::vector<std::string> args = With({"write", file}, Host(host.port()));
        const ProgramResult result = RunProgram(kCli, args);
        const std::vector<Bytes> received = host.Received();
        EXPECT_EQ(size_t(std::count_if(received.begin(), received.end(), block10)), c.block10Sent);
        if (!c.error) {
            EXPECT_EQ(result.status, 0) << result.err;
            // Block 10 was handled twice here, and the image must still come out equal.
            EXPECT_TRUE(host.processor.image() == image);
            continue;
        }
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        // The user has to learn that the processor may now hold a mixture, and the next check
        // wants the full command for repeating the write, with file, host and port.
        EXPECT_NE(result.err.find("partly written"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("dsptune-cli write " + file + " --host 127.0.0.1 --port " +
                                  std::to_string(host.port())),
                  std::string::npos)
            << result.err;
        // Nothing after the request that stayed unanswered.
        EXPECT_EQ(Count(received, op::kImageStore), c.block10Sent == 2 ? 0u : 2u);
    }
}

// An acknowledgement alone does not prove that a block was stored, and only reading back can show
// it. This works because the image differs from what the processor held in block 10 before the
// write.
TEST_F(EndToEndCli, WriteVerifyReadsTheImageBackAndNamesTheFirstDifference) {
    const Image image = DistinctImage();
    const std::string file = ModeFile("party.mode", image);
    const struct {
        const char* name;
        bool dropBlock10;  // the processor acknowledges block 10 without storing it
        int status;
    } cases[] = {{"every block stored", false, 0}, {"block 10 not stored", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host([&](const Bytes& request, int, SimulatedProcessor& processor) {
            // Answers in the processor's place and never passes the block on, so the client sees a
            // normal acknowledgement.
            if (c.dropBlock10 && IsImageWrite(request, kChunk10))
                return std::vector<Bytes>{{op::kImageWrite}};
            return Answered(request, processor);
        });
        const ProgramResult result = RunProgram(kCli, With({"write", file, "--verify"}, Host(host.port())));
        EXPECT_EQ(result.status, c.status) << result.err;
        if (c.status != 0) {
            // The text stops after three digits, so it fits 0x0230 to 0x023F. The first bytes of
            // the block may happen to equal the old ones.
            EXPECT_NE(result.err.find("offset 0x023"), std::string::npos) << result.err;
        }
        // The full read before the write and the one after it.
        EXPECT_EQ(Count(host.Received(), op::kImageRead), 126u);
    }
}

}  // namespace
}  // namespace dsptune::testing
