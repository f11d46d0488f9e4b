/*
 * Implements the plumbing that lets the end-to-end tests drive a session or a child process
 * against the simulated processor and check the bytes that arrive. One chunk walker produces both
 * the read and the write requests, so expected sequences and seeded images share the same block
 * boundaries. The fixture connects its session over USB or TCP, remembers which, and uses that to
 * shape expected payloads. Waits for the other side's traffic go through polling or socket
 * timeouts, and teardown stops the session before its transports are destroyed.
 */
#include "e2e_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "core/link/codec.h"
#include "core/link/opcodes.h"
#include "core/link/trace.h"
#include "core/state/default_image.h"
#include "core/state/synchronize.h"

namespace dsptune::testing {
namespace {

constexpr size_t kInputSourceRecordOffset = 2014;  // module 4 address 23

// Calls emit with the address and length of consecutive chunks that cover the image without gap or
// overlap. The last chunk is shortened to what remains.
template <class Emit>
void ForEachImageChunk(Emit emit) {
    for (size_t address = 0; address < kImageSize; address += kMaxBlockData)
        emit(address, std::min(kMaxBlockData, kImageSize - address));
}

}  // namespace

bool Eventually(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    // The condition is tested before the clock, so one that becomes true during the last sleep
    // still counts. It runs on the calling thread, about every 2 ms, and at least once.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

Image DistinctImage() {
    Image image{};
    BuildDefaultImage(image);
    const Image factory = image;
    // The pattern wraps at 256: byte 0 is 3, byte 36 is 255 and byte 37 is 6. Since 7 is odd, a
    // value repeats only after 256 bytes.
    for (size_t i = 0; i < kDspRecordsOffset; ++i) image[i] = uint8_t(i * 7 + 3);
    // The counter runs on across records, so words at the same place in two records differ: word 0
    // is 0.01, word 1 is 0.02, word 250 is 2.51.
    size_t word = 0;
    for (const DspRecordRef& record : DefaultRecordLayout())
        for (size_t w = 0; w < record.count; ++w, ++word)
            PutFloat(&image[record.wordOffset() + 4 * w], float(word) / 100.0f + 0.01f);
    // Must come after the loop, which may have overwritten this word.
    std::copy_n(&factory[kInputSourceRecordOffset], 4, &image[kInputSourceRecordOffset]);
    return image;
}

void GiveProcessorImage(SimulatedProcessor& processor, const Image& image) {
    for (const Bytes& write : FullWriteRequests(image)) processor.Handle(write);
    // Drops the seeding writes, and anything recorded earlier, so that a test counts the traffic
    // that follows.
    processor.ClearReceived();
}

std::vector<Bytes> IdentityRequests() {
    return {{op::kModelName}, {op::kProtocolVersion}, {op::kMcuVersion}, {op::kDspVersion}};
}

// The order matters as much as the content, because tests compare the received list with this one
// element by element.
std::vector<Bytes> FullReadRequests() {
    std::vector<Bytes> requests = IdentityRequests();
    requests.push_back({op::kGetSlot});
    ForEachImageChunk([&](size_t address, size_t length) {
        // The address goes high byte first: 0x0123 is sent as 01 23.
        requests.push_back({op::kImageRead, uint8_t(address >> 8), uint8_t(address), uint8_t(length)});
    });
    requests.push_back({op::kReadMachine});
    requests.push_back({op::kReadRemote});
    return requests;
}

std::vector<Bytes> FullWriteRequests(const Image& image) {
    std::vector<Bytes> writes;
    ForEachImageChunk([&](size_t address, size_t length) {
        writes.push_back(MakeBlock(op::kImageWrite, uint16_t(address), {&image[address], length}));
    });
    writes.push_back({op::kImageStore});
    return writes;
}

std::vector<Bytes> Concat(std::initializer_list<std::vector<Bytes>> parts) {
    std::vector<Bytes> all;
    for (const std::vector<Bytes>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

WireLog::WireLog(SimulatedProcessor& processor) : processor_(processor) {
    const char* dir = std::getenv("DSPTUNE_WIRE_LOG");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // An empty path_ tells the destructor that no observer was installed and no file is due.
    if (!dir || !test) return;
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Names of parameterized tests contain slashes, as in Transports/EndToEndTransport, which
    // would otherwise be taken for directories.
    std::replace(name.begin(), name.end(), '/', '_');
    path_ = std::string(dir) + "/" + name + ".txt";
    processor_.SetReceiveObserver([this](const Bytes& payload) {
        std::lock_guard guard(lock_);
        lines_.push_back(HexBytes(payload.data(), payload.size()));
    });
}

WireLog::~WireLog() {
    if (path_.empty()) return;
    // The observer holds a pointer to this log, so it is removed before the lines are read and
    // destroyed.
    processor_.SetReceiveObserver({});
    std::ofstream out(path_);
    for (const std::string& line : lines_) out << line << "\n";
}

// Also used as the suffix of parameterized test names, so it has to stay plain letters, digits or
// underscores.
std::string TransportName(Transport transport) {
    return transport == Transport::kUsb ? "Usb" : "Tcp";
}

void EndToEndFixture::SetUp() {
    session.SetEvents(&events);
}

// The order matters: the link is closed and the workers joined while the server, the HID backend
// and the event recorder still exist, and those go afterwards.
void EndToEndFixture::TearDown() {
    Disconnect(false);
    JoinSynchronizationWorkers(session);
    server.reset();
    // The session keeps a plain pointer to the backend, so it is detached before the backend is
    // destroyed.
    session.usb().SetHidBackend(nullptr);
    hid.reset();
    session.SetEvents(nullptr);
}

bool EndToEndFixture::Connect(Transport chosen) {
    transport = chosen;
    if (transport == Transport::kUsb) {
        hid = std::make_unique<SimulatedHidBackend>(processor);
        session.usb().SetHidBackend(hid.get());
        return bool(session.ConnectUsb());
    }
    // Port 0 lets the system choose a free port, which is known once Start() has succeeded.
    // Parallel test runs therefore do not collide.
    server = std::make_unique<SimTcpServer>(processor, "127.0.0.1", 0, [](const std::string&) {});
    if (!server->Start()) return false;
    session.link.networkMode = true;
    return bool(session.ConnectTcp({"127.0.0.1", server->port()}));
}

void EndToEndFixture::Disconnect(bool notifyDevice) {
    session.Close(notifyDevice);
}

Bytes EndToEndFixture::OnWire(Bytes payload) const {
    // Fills the payload with zeros to the fixed USB length, so a one-byte request is expected as
    // its opcode and zeros.
    if (transport == Transport::kUsb) payload.resize(kMaxUsbPayload);
    return payload;
}

std::vector<Bytes> EndToEndFixture::OnWire(std::vector<Bytes> payloads) const {
    for (Bytes& payload : payloads) payload = OnWire(std::move(payload));
    return payloads;
}

std::vector<Bytes> EndToEndFixture::ReceivedAtLeast(size_t count) const {
    // The wait's outcome is ignored: after a timeout the shorter list is returned and the caller's
    // comparison reports what is missing. Extra payloads already there are returned too.
    Eventually([&] { return processor.Received().size() >= count; });
    return processor.Received();
}

bool EndToEndFixture::Posted(int message, intptr_t wParam) const {
    const auto all = events.Events();
    return std::any_of(all.begin(), all.end(),
                       [&](const auto& e) { return std::get<0>(e) == message && std::get<1>(e) == wParam; });
}

LoopbackPort::LoopbackPort(bool listening) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Without listen() the port stays reserved by the bind, yet a connection to it is refused.
    if (listening) listen(fd_, 1);
    socklen_t size = sizeof address;
    // The bind asked for port 0, so the port actually assigned has to be read back.
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
}

LoopbackPort::~LoopbackPort() {
    close(fd_);
}

// The caller owns the returned descriptor and closes it.
int ConnectToLoopback(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    close(fd);
    return -1;
}

std::string FirstWords(int fd) {
    const timeval patience{kPatience.count(), 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const std::string_view busy = kBusyMarker;
    std::string heard;
    char buffer[64];
    // Reads on while the bytes so far are a proper prefix of the busy marker, since TCP may split
    // it. The first differing byte, a closed line, an error or a timeout ends the loop. The
    // timeout applies to each recv, not to the sum.
    for (ssize_t n; heard.size() < busy.size() && busy.starts_with(heard) &&
                    (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        heard.append(buffer, size_t(n));
    return heard;
}

SimProcess::SimProcess(const std::vector<std::string>& args) {
    const std::string path = std::string(DSPTUNE_BINARY_DIR) + "/src/sim/dsptune-sim";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> all = {path, "--port", "0"};
    all.insert(all.end(), args.begin(), args.end());
    // The pointers refer into the strings of all, which must not change until the spawn has
    // returned.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool spawned = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, a child that exits early gives end of file
    // instead of a wait until the deadline.
    close(pipeFds[1]);
    output_ = pipeFds[0];
    if (!spawned) {
        // Keeps the destructor from signalling a process that was never started.
        pid_ = -1;
        return;
    }
    // The first line names the port: "dsptune-sim: ROWAN listening on 127.0.0.1:40000".
    std::string line;
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd ready{output_, POLLIN, 0};
        char chunk[256];
        if (poll(&ready, 1, 100) <= 0) continue;
        const ssize_t n = read(output_, chunk, sizeof chunk);
        if (n <= 0) break;
        line.append(chunk, size_t(n));
    }
    const size_t listening = line.find(" listening on ");
    // The program name is followed by a colon too, so the search starts at the listening phrase;
    // the example line gives 40000. Without the phrase it starts at the end, finds nothing and
    // leaves the port 0.
    const size_t colon = line.find(':', listening == std::string::npos ? line.size() : listening);
    if (colon != std::string::npos) port_ = uint16_t(std::stoi(line.substr(colon + 1)));
}

SimProcess::~SimProcess() {
    // The guard matters because kill() with -1 would signal every process the user may signal.
    // Waiting afterwards reaps the child.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (output_ >= 0) close(output_);
}

}  // namespace dsptune::testing
