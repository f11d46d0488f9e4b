// Records the seed corpora from real conversations: dsptune-cli reads the simulated processor over
// loopback TCP through a relay that keeps both byte streams, sets a parameter, writes the image back
// and saves the remote block, then lists, switches, adds, removes and teaches the plugs behind its plug
// controller; the streams, their frames, the command lines and the files the tool wrote (mode files,
// the remote block, an IR key file, exported filter texts) become seeds.
//   record_seeds CORPUS_FOLDER
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "core/link/frame_scanner.h"
#include "core/plugs/ir_key_file.h"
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

void Save(const fs::path& file, const std::string& text) {
    Save(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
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
    // Each command line also seeds the command-line parser, its words separated by NUL.
    int commandLines = 0;
    const auto run = [&](std::vector<std::string> args, bool connects = true) {
        if (connects) args.insert(args.end(), {"--host", "127.0.0.1", "--port", port});
        std::string seed;
        for (const std::string& word : args) seed += (seed.empty() ? "" : std::string(1, '\0')) + word;
        Save(corpus / "cli_connection" / ("line-" + std::to_string(++commandLines)), seed);
        return testing::RunProgram("src/cli/dsptune-cli", args);
    };
    for (const std::vector<std::string>& args : commands)
        if (run(args).status != 0) return 1;
    if (run({"default-mode", (corpus / "mode_file" / "default.mode").string()}, false).status != 0) return 1;
    // The filter texts of a speaker, a music and a channel EQ set, behind the byte that picks the set.
    for (const char* set : {"0", "6", "10"}) {
        const testing::ProgramResult exported = run({"export-eq", modeFile.string(), set}, false);
        if (exported.status != 0) return 1;
        Save(corpus / "filter_text" / ("set-" + std::string(set)), char(std::stoi(set)) + exported.out);
    }
    const auto [deviceStream, deviceRequests] = [&] {
        std::lock_guard guard(lock);
        return std::pair(toClient, toHost);
    }();

    // The plug controller's conversations; the learnt key leaves node 7's IR key file behind.
    const fs::path plugFolder = fs::temp_directory_path() / ("dsptune-seeds-" + std::to_string(getpid()));
    processor.plugController()->SetButtonPress(0, std::chrono::milliseconds(50));
    const std::vector<std::vector<std::string>> plugCommands = {
        {"plugs"},
        {"plug", "5", "on"},
        {"plug", "add", "dimmer", "台灯"},
        {"plug", "7", "learn", "3"},
        {"scene", "4", "run"},
        {"plug", "remove"},
    };
    for (size_t i = 0; i < plugCommands.size(); ++i) {
        if (plugCommands[i][0] == "plug" && plugCommands[i][1] == "remove")
            processor.plugController()->SetButtonPress(5, std::chrono::milliseconds(50));
        const size_t from = [&] {
            std::lock_guard guard(lock);
            return toClient.size();
        }();
        std::vector<std::string> args = plugCommands[i];
        args.insert(args.end(), {"--plug-folder", plugFolder.string()});
        if (run(args).status != 0) return 1;
        std::lock_guard guard(lock);
        Bytes bodies;  // channel 0x80 frames after their channel and opcode bytes
        for (const Bytes& frame : Frames(Bytes(toClient.begin() + std::ptrdiff_t(from), toClient.end()))) {
            if (frame.size() < 2 || frame[0] != kChannelPlug) continue;
            bodies.push_back(uint8_t(frame.size() - 2));
            bodies.insert(bodies.end(), frame.begin() + 2, frame.end());
        }
        Save(corpus / "plug_frames" / (plugCommands[i][0] + "-" + std::to_string(i)), bodies);
    }
    fs::create_directories(corpus / "ir_key_file");
    fs::copy_file(IrKeyFilePath(plugFolder, 7), corpus / "ir_key_file" / "learnt.xml",
                  fs::copy_options::overwrite_existing);
    fs::remove_all(plugFolder);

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
    SaveStream(corpus / "tcp_stream", "read-write", deviceStream);
    SaveStream(corpus / "sim_frames", "read-write", deviceRequests);
    Bytes messages, reports;
    for (const Bytes& frame : Frames(deviceStream)) {
        messages.push_back(uint8_t(frame.size()));
        messages.insert(messages.end(), frame.begin(), frame.end());
        const Report report = MakeReport(std::span(frame).subspan(1));
        reports.insert(reports.end(), report.begin(), report.end());
    }
    Save(corpus / "dispatcher" / "read-write", messages);
    Save(corpus / "usb_reports" / "read-write", reports);
    return 0;
}
