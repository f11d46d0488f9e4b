#pragma once
// dsptune-cli run as a process against processors this test serves: the program, its connection
// options for a loopback host, mode files in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/sim/sim_tcp_server.h"
#include "core/sim/simulated_processor.h"
#include "core/state/default_image.h"
#include "core/state/device_state.h"
#include "e2e_support.h"
#include "support/run_program.h"
#include "support/scratch_folder.h"

namespace dsptune::testing {

namespace fs = std::filesystem;

inline constexpr const char* kCli = "src/cli/dsptune-cli";

inline Image FactoryImage() {
    Image image{};
    BuildDefaultImage(image);
    return image;
}

inline std::string ImageText(const Image& image) {
    return std::string(image.begin(), image.end());
}

class EndToEndCli : public ::testing::Test {
  protected:
    // The CLI's connection options for a host on this machine.
    static std::vector<std::string> Host(uint16_t port) {
        return {"--host", "127.0.0.1", "--port", std::to_string(port)};
    }
    static std::vector<std::string> With(std::vector<std::string> args,
                                         const std::vector<std::string>& more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // A mode file holding image behind the header of a version-20 ROWAN.
    std::string ModeFile(const std::string& name, const Image& image) {
        IdentityRecord header;
        header.setProtocolVersion(kSupportedProtocol);
        header.setModelName("ROWAN");
        const std::string path = (dir / name).string();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(header.bytes.data()), kIdentitySize);
        out.write(reinterpret_cast<const char*>(image.data()), kImageSize);
        return path;
    }

    ScratchFolder scratch;
    const fs::path& dir = scratch.path();
};

// One simulated processor served on a free loopback port; Run starts dsptune-cli against it, with what
// the processor received before cleared.
class ServedCliTest : public EndToEndCli {
  protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    // Returns once the processor has handled everything the program sent: the program may exit
    // before the server has read its last frames.
    ProgramResult Run(const std::vector<std::string>& args) {
        processor.ClearReceived();
        ProgramResult result = RunProgram(kCli, With(args, Host(server.port())));
        EXPECT_TRUE(Eventually([&] { return !server.serving(); })) << "the server still serves the program";
        return result;
    }

    SimulatedProcessor processor;
    WireLog wireLog{processor};
    SimTcpServer server{processor, "127.0.0.1", 0, [](const std::string&) {}};
};

}  // namespace dsptune::testing
