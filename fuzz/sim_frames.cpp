// The simulated processor's receive path: a client's byte stream, cut into receives, split into
// frames by its frame reader and every processor payload (channel 0x81) answered by the processor.
#include "core/link/codec.h"
#include "core/sim/sim_frame_reader.h"
#include "core/sim/simulated_processor.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dsptune;
    SimulatedProcessor processor;
    processor.SetKeyPresses(false);  // no learned key arrives later from the timer thread
    SimFrameReader reader;
    fuzz::ForEachReceive({data, size}, [&](std::span<const uint8_t> received) {
        for (const Bytes& tcpPayload : reader.Feed(received)) {
            FUZZ_CHECK(!tcpPayload.empty() && tcpPayload.size() <= kMaxTcpPayload);
            if (tcpPayload[0] != kChannelDevice) continue;
            for (const Bytes& reply : processor.Handle(std::span(tcpPayload).subspan(1)))
                // Every reply goes back in one frame.
                FUZZ_CHECK(!reply.empty() && reply.size() < kMaxTcpPayload);
        }
    });
    return 0;
}
