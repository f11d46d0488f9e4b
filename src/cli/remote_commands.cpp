// dsptune-cli remote ...: the processor's learnable remote control. save reads the remote block and
// writes it as a remote file, load writes a file's bytes to the processor, learn has it learn one key.
#include <algorithm>
#include <cstdio>

#include "cli/device_command.h"
#include "cli/file_errors.h"
#include "core/settings/remote_block.h"
#include "core/settings/remote_file.h"
#include "core/settings/remote_keys.h"
#include "core/state/session.h"

namespace dsptune::cli {
namespace {

constexpr long kDefaultLearnSeconds = 30;
constexpr long kMaxLearnSeconds = 3600;

// The processor's block bytes 0..15 (all it reports) into the session's block.
bool ReadBlock(DeviceSession& session, std::string* error) {
    ReadRemoteBlock(session.core());
    return session.AwaitReply(error);
}

int Save(const ConnectionOptions& options, const std::string& file) {
    const std::string path = WithRemoteExtension(file);
    return OnDevice(options, FirstStep::kIdentity, [&](DeviceSession& session) {
        Console& console = session.console();
        if (std::string error; !ReadBlock(session, &error)) return console.Fail("remote save: " + error);
        const auto saved = SaveRemoteFile(session.core().device.remote, path);
        return saved ? 0 : console.Fail(FileErrorText(saved.failure()));
    });
}

int Load(const ConnectionOptions& options, const std::string& file) {
    // The file is read before connecting, so a bad file fails at once.
    const std::string path = WithRemoteExtension(file);
    RemoteBlock bytes{};
    const auto loaded = LoadRemoteFile(bytes, path);
    if (!loaded) return Fail(FileErrorText(loaded.failure()));
    const size_t count = *loaded;
    return OnDevice(options, FirstStep::kIdentity, [&](DeviceSession& session) {
        RemoteBlock& block = session.core().device.remote;
        if (count < block.size()) {
            // The rest of the block stays as the processor reports it (bytes 0..15; it reports no more).
            if (std::string error; !ReadBlock(session, &error))
                return session.console().Fail("remote load: " + error);
            session.console().Note(path + " holds " + std::to_string(count) + " of " +
                                   std::to_string(block.size()) + " bytes; the others are kept as read");
        }
        std::copy_n(bytes.begin(), count, block.begin());
        WriteRemoteBlock(session.core());
        return AwaitWrites(session);
    });
}

int Learn(const ConnectionOptions& options, const RemoteKey& key, long seconds) {
    return OnDevice(options, FirstStep::kIdentity, [&](DeviceSession& session) {
        LearnRemoteKey(session.core(), key.number);
        const std::optional<uint8_t> code = session.AwaitLearnedKey(std::chrono::seconds(seconds));
        if (!code) {
            AbandonRemoteLearning(session.core());
            std::string ignored;
            session.AwaitReply(&ignored);
            return session.console().Fail("remote learn: the processor reported no code for key " +
                                          std::to_string(key.number) + " (" + key.caption[1] + ") within " +
                                          std::to_string(seconds) + " s; learning was cancelled");
        }
        session.console().Printf("%02X\n", unsigned(*code));
        return 0;
    });
}

// KEY is 1..25 or the English caption of the key.
const RemoteKey* ParseKey(const std::string& text) {
    long number = 0;
    if (ParseInteger(text, 1, kRemoteKeyCount, number)) return FindRemoteKey(int(number));
    return FindRemoteKeyByCaption(text);
}

// Takes "--timeout S" out of args; false for a bad value.
bool TakeTimeout(Args& args, long& seconds) {
    const auto found = std::find(args.begin(), args.end(), "--timeout");
    if (found == args.end()) return true;
    if (found + 1 == args.end() || !ParseInteger(*(found + 1), 1, kMaxLearnSeconds, seconds)) return false;
    args.erase(found, found + 2);
    return true;
}

}  // namespace

int RunRemote(const Args& args) {
    Args rest = args;
    ConnectionOptions options;
    if (auto bad = TakeConnectionOptions(rest, options)) return UsageFail("remote: " + *bad);
    long seconds = kDefaultLearnSeconds;
    if (!TakeTimeout(rest, seconds)) return UsageFail("remote: --timeout is SECONDS 1..3600");
    if (rest.empty()) return UsageFail("remote: expected save, load or learn (try --help)");
    const std::string& action = rest[0];
    if (action != "save" && action != "load" && action != "learn")
        return UsageFail("remote: unknown action '" + action + "' (try --help)");
    if (rest.size() != 2) return UsageFail("remote " + action + ": expected one argument (try --help)");
    if (action == "save") return Save(options, rest[1]);
    if (action == "load") return Load(options, rest[1]);
    const RemoteKey* key = ParseKey(rest[1]);
    if (!key) return UsageFail("remote learn: KEY is 1..25 or a key's English caption (try --help)");
    return Learn(options, *key, seconds);
}

}  // namespace dsptune::cli
