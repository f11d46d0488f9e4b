// Records the seed corpora from real conversations: dsptune-cli reads the simulated processor over
// loopback TCP through a relay that keeps both byte streams, sets a parameter, writes the image back
// and saves the remote block; the streams, their frames and the files the tool wrote become seeds.
//   record_seeds CORPUS_FOLDER
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "core/link/frame_scanner.h"
#include "core/sim/sim_tcp_server.h"
#include "core/sim/simulated_processor.h"
#include "core/state/device_state.h"
#include "support/fault_proxy.h"
#include "support/run_program.h"

namespace {

using namespace dsptune;
namespace fs = std::filesystem;

void Save(const fs::path& file, std::span<const uint8_t> bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<Bytes> Frames(const Bytes& stream) {
    std::vector<Bytes> frames;
    FrameScanner scanner;
    scanner.Feed(stream, [&](const ScannedItem& item) {
        if (item.kind == ScannedItem::Kind::kFrame) frames.emplace_back(item.bytes.begin(), item.bytes.end());
        return true;
    });
    return frames;
}

// The seeds of one direction's stream: whole, cut into receives of 7 and 61 bytes.
void SaveStream(const fs::path& folder, const std::string& name, const Bytes& stream) {
    for (uint8_t piece : {96, 6, 60}) {
        Bytes seed{piece};
        seed.insert(seed.end(), stream.begin(), stream.end());
        Save(folder / (name + "-" + std::to_string(piece % 97 + 1)), seed);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const fs::path corpus = argv[1];
    SimulatedProcessor processor;
    SimTcpServer server(processor);
    if (!server.Start()) return 1;
    std::mutex lock;
    Bytes toHost, toClient;
    testing::FaultProxy proxy(
        server.port(), {}, [&](testing::FaultProxy::Direction d, std::span<const uint8_t> b) {
            std::lock_guard guard(lock);
            Bytes& stream = d == testing::FaultProxy::Direction::kToHost ? toHost : toClient;
            stream.insert(stream.end(), b.begin(), b.end());
        });

    // The command-line tool's conversations, as a technician runs them.
    const std::string port = std::to_string(proxy.port());
    const fs::path modeFile = corpus / "mode_file" / "read.mode";
    const fs::path remoteFile = corpus / "remote_file" / "read.remo";
    fs::create_directories(modeFile.parent_path());
    fs::create_directories(remoteFile.parent_path());
    const std::vector<std::vector<std::string>> commands = {
        {"read", modeFile.string()},
        {"set", "1", "14", "80"},
        {"write", modeFile.string()},
        {"remote", "save", remoteFile.string()},
    };
    for (std::vector<std::string> args : commands) {
        args.insert(args.end(), {"--host", "127.0.0.1", "--port", port});
        if (testing::RunProgram("src/cli/dsptune-cli", args).status != 0) return 1;
    }
    if (testing::RunProgram("src/cli/dsptune-cli",
                            {"default-mode", (corpus / "mode_file" / "default.mode").string()})
            .status != 0)
        return 1;

    Image read;
    std::ifstream(modeFile, std::ios::binary)
        .seekg(kIdentitySize)
        .read(reinterpret_cast<char*>(read.data()), kImageSize);
    const Bytes image(read.begin(), read.end());
    for (const char* model : {"ROWAN", "alder", "NUTMEG", "Unknown"}) {
        Bytes seed = image;
        seed.insert(seed.end(), model, model + std::strlen(model));
        Save(corpus / "image_decode" / model, seed);
    }

    std::lock_guard guard(lock);
    SaveStream(corpus / "tcp_stream", "read-write", toClient);
    SaveStream(corpus / "sim_frames", "read-write", toHost);
    Bytes messages, reports;
    for (const Bytes& frame : Frames(toClient)) {
        messages.push_back(uint8_t(frame.size()));
        messages.insert(messages.end(), frame.begin(), frame.end());
        const Report report = MakeReport(std::span(frame).subspan(1));
        reports.insert(reports.end(), report.begin(), report.end());
    }
    Save(corpus / "dispatcher" / "read-write", messages);
    Save(corpus / "usb_reports" / "read-write", reports);
    return 0;
}
