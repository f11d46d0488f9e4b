// dsptune-cli plugs / plug / scene: the smart plugs behind the processor's plug controller. Every
// command first synchronises the plug data as the plug window does (node list, records, scenes); a
// processor whose controller sends no node list within 6 s fails the command.
#include <algorithm>
#include <optional>

#include "cli/device_command.h"
#include "cli/document.h"
#include "core/link/zwave_frame.h"
#include "core/platform/documents_folder.h"
#include "core/platform/utf8_path.h"
#include "core/plugs/ir_key_file.h"
#include "core/plugs/plug_control.h"
#include "core/plugs/plug_memory.h"
#include "core/plugs/plug_record.h"
#include "core/plugs/plug_workers.h"
#include "core/plugs/scene_editor.h"
#include "core/state/session.h"
#include "texts/plug_texts.h"

namespace dsptune::cli {
namespace {

// The error text in TakePlugOptions spells this limit out as 3600, so the two have to change
// together.
constexpr long kMaxTimeoutSeconds = 3600;

// What the plug commands take beyond the connection options. The folder holds the IR key files,
// and the timeout limits the wait for one plug operation, not the first synchronisation.
struct PlugOptions {
    bool json = false;
    std::filesystem::path folder;
    std::chrono::seconds timeout = kPlugOperationTimeout;
};

// Takes "--name VALUE" out of args into value; false when the value is missing.
bool TakeValue(Args& args, const char* name, std::optional<std::string>& value) {
    // Takes the first occurrence; a repeated option stays in args and is then met by the command's
    // own argument check.
    const auto found = std::find(args.begin(), args.end(), name);
    // An absent option counts as success and leaves value empty, which is how the caller knows to
    // use its default.
    if (found == args.end()) return true;
    if (found + 1 == args.end()) return false;
    value = *(found + 1);
    // Removes the name and its value together, after the value has been copied out, because the
    // erase invalidates found.
    args.erase(found, found + 2);
    return true;
}

// Without a documents folder the plug folder is looked for under the current directory.
std::filesystem::path DefaultPlugFolder() {
    return PlugFolder(DocumentsFolder().value_or(std::filesystem::path(".")));
}

// The connection options and the plug options out of args; an error text for a bad one.
std::optional<std::string> TakePlugOptions(Args& args, ConnectionOptions& connection, PlugOptions& options) {
    if (auto bad = TakeConnectionOptions(args, connection)) return bad;
    // The erase stands on the left of || so that it runs even when connection.json is already set;
    // otherwise a leftover --json would be taken for a command argument.
    options.json = std::erase(args, std::string("--json")) > 0 || connection.json;
    std::optional<std::string> folder, timeout;
    if (!TakeValue(args, "--plug-folder", folder)) return "--plug-folder needs a folder";
    options.folder = folder ? PathFromUtf8(*folder) : DefaultPlugFolder();
    if (!TakeValue(args, "--timeout", timeout)) return "--timeout needs SECONDS";
    long seconds = 0;
    // An absent --timeout skips the parse, and options.timeout then keeps its default; seconds is
    // used after a successful parse and at no other time.
    if (timeout && !ParseInteger(*timeout, 1, kMaxTimeoutSeconds, seconds))
        return "--timeout is SECONDS 1..3600";
    if (timeout) options.timeout = std::chrono::seconds(seconds);
    return std::nullopt;
}

// Takes the raw kind byte of a plug record, so a value that is neither switch nor dimmer has to be
// expected and shows as "other".
const char* KindName(uint8_t kind) {
    switch (PlugKind(kind)) {
        case PlugKind::kSwitch:
            return "switch";
        case PlugKind::kDimmer:
            return "dimmer";
        default:
            return "other";
    }
}

std::string PlugName(const Session& session, int node) {
    return Utf8FromUtf16(MirroredPlugRecord(session.plugs, node).name);
}

// The node list, then the records and scenes; false with the failure printed.
bool SynchronizePlugs(DeviceSession& device, const char* command) {
    // The failure is printed here, so callers just return 1. It has to come before the first use
    // of session.plugs in a command, since the node list, records and scenes read there come from
    // this step.
    if (SynchronizeReadZWAVEThreadProc(device.core())) return true;
    device.console().Fail(
        std::string(command) +
        ": the processor's plug controller sent no node list within 6 s (no plug controller?)");
    return false;
}

// The name and value columns of a scene row, as the editor's scene page shows them (English).
std::pair<std::string, std::string> RowTexts(const Session& session, const PlugOptions& options,
                                             const SceneCommand& c) {
    // The delay target is a pseudo target, not a node, so its name comes from the fixed text and
    // not from a plug record.
    const bool delay = c.target == kDelayTarget;
    // A scene stores an IR key as kTransmitKeyBase plus the key number, so subtracting the base
    // gives the number to look up: base + 3 is key 3 of that plug. For other kinds of value the
    // key name stays empty.
    const std::string key = DescribeSceneValue(c).kind == SceneValueKind::kIrKey
                                ? IrKeyName(options.folder, c.target, c.value - zwave::kTransmitKeyBase)
                                : std::string();
    return {delay ? SceneDelayName()[kEnglishText] : PlugName(session, c.target),
            SceneValueText(c, kEnglishText, key)};
}

// Passes the scene through SceneEditor, as PrintScene does, so that the JSON and the text output
// show the same rows. The raw target and value stand beside the readable texts for scripts that
// need the numbers.
Node SceneDocument(const Session& session, const PlugOptions& options, size_t scene) {
    SceneEditor rows;
    rows.Show(session.plugs.memory.Scene(scene), session.plugs.nodes);
    Node commands = Node::Array();
    for (const SceneRow& row : rows.rows()) {
        const auto [name, text] = RowTexts(session, options, row.command());
        commands.Push(Node::Object()
                          .Add("target", Node::Integer(row.target()))
                          .Add("name", Node::Text(name))
                          .Add("value", Node::Integer(row.value()))
                          .Add("text", Node::Text(text)));
    }
    return Node::Object()
        .Add("scene", Node::Integer(int(scene)))
        .Add("name", Node::Text(SceneNameText(scene)[kEnglishText]))
        .Add("commands", std::move(commands));
}

void PrintScene(const Session& session, const PlugOptions& options, size_t scene, Console& console) {
    SceneEditor rows;
    rows.Show(session.plugs.memory.Scene(scene), session.plugs.nodes);
    console.Printf("scene %zu %s:", scene, SceneNameText(scene)[kEnglishText]);
    if (rows.rows().empty()) console.Print(" (empty)");
    for (const SceneRow& row : rows.rows()) {
        const auto [name, text] = RowTexts(session, options, row.command());
        // Row numbers start at 1, so the first row gets no comma and the later ones do: "scene 0
        // NAME: A x, B y".
        console.Printf("%s %s %s", row.number == 1 ? "" : ",", name.c_str(), text.c_str());
    }
    console.Print("\n");
}

int List(const ConnectionOptions& connection, const PlugOptions& options) {
    return OnDevice(connection, FirstStep::kIdentity, [&](DeviceSession& device) {
        if (!SynchronizePlugs(device, "plugs")) return 1;
        const Session& session = device.core();
        if (options.json) {
            Node plugs = Node::Array();
            // Kind and name come from the mirrored plug record, whereas the value is the last one
            // the node list holds; listing does not query the plugs one by one.
            for (int node : session.plugs.nodes.Plugs())
                plugs.Push(
                    Node::Object()
                        .Add("node", Node::Integer(node))
                        .Add("kind", Node::Text(KindName(MirroredPlugRecord(session.plugs, node).kind)))
                        .Add("name", Node::Text(PlugName(session, node)))
                        .Add("value", Node::Integer(session.plugs.nodes.lastValue(node))));
            Node scenes = Node::Array();
            // Scenes go out in index order, empty ones included, so a scene's place in the array
            // equals its number.
            for (size_t s = 0; s < kSceneCount; ++s) scenes.Push(SceneDocument(session, options, s));
            device.console().Print(
                Node::Object().Add("plugs", std::move(plugs)).Add("scenes", std::move(scenes)).ToJson() +
                "\n");
            return 0;
        }
        for (int node : session.plugs.nodes.Plugs())
            device.console().Printf(
                "%3d  %-6s  %-12s  %3u\n", node, KindName(MirroredPlugRecord(session.plugs, node).kind),
                PlugName(session, node).c_str(), unsigned(session.plugs.nodes.lastValue(node)));
        for (size_t s = 0; s < kSceneCount; ++s) PrintScene(session, options, s, device.console());
        return 0;
    });
}

// Waits for the end of the operation just started, printing its prompts; 0 when it ended well.
int Await(DeviceSession& device, const PlugOptions& options, PlugOperationContext context,
          const std::string& what) {
    Console& console = device.console();
    // Set here for both callers, so that AddOrRemove can pass an empty context and SetPlug fills
    // in no more than the key to learn.
    context.dialogOpen = true;
    context.plugFolder = options.folder;
    PlugPrompt shown = PlugPrompt::kNone;
    const PlugOperationEnd end = AwaitPlugOperation(
        device.core(), device.plugEvents(), context, options.timeout, [&](const PlugEventAction& a) {
            // Drops events without a prompt, repeats of the prompt last shown, and success, which
            // the caller reports in its own line.
            if (a.prompt == PlugPrompt::kNone || a.prompt == shown || Succeeded(a)) return;
            shown = a.prompt;
            // A prompt that ends the operation is not printed here, because it becomes the failure
            // text below and would otherwise appear twice.
            if (!a.endsOperation) console.Printf("%s\n", PlugPromptText(a.prompt)[kEnglishText]);
        });
    // The failures are told apart in this order: no end within the timeout, an end that carries
    // the set timeout notice, and any other end that is not a success. Callers take a nonzero
    // result as failure and return it as the exit code.
    if (end.timedOut)
        return console.Fail(what + ": no answer within " + std::to_string(options.timeout.count()) +
                            " s; the operation was stopped");
    if (end.action.timeoutNotice) return console.Fail(what + ": " + PlugSetTimeoutText()[kEnglishText]);
    if (!Succeeded(end.action))
        return console.Fail(what + ": " + PlugPromptText(end.action.prompt)[kEnglishText]);
    return 0;
}

// The node that joined (added) or left (removed) the plug list.
int ChangedNode(const std::vector<int>& before, const std::vector<int>& after) {
    // set_symmetric_difference needs both lists in ascending order. With {2, 3, 5} before and {2,
    // 3, 4, 5} after, it leaves {4}, so 4 is returned; a removal works the same way round. Equal
    // lists give 0, which is not a valid plug number, and with several differences the lowest one
    // is returned.
    std::vector<int> changed;
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                  std::back_inserter(changed));
    return changed.empty() ? 0 : changed.front();
}

// A record in added means add, nullopt means remove. Neither takes a node number: the node is
// found afterwards by comparing the plug lists from before and after the operation.
int AddOrRemove(const ConnectionOptions& connection, const PlugOptions& options,
                std::optional<PlugRecord> added) {
    return OnDevice(connection, FirstStep::kIdentity, [&](DeviceSession& device) {
        const char* what = added ? "plug add" : "plug remove";
        if (!SynchronizePlugs(device, what)) return 1;
        Session& session = device.core();
        // A copy, because the session's own list changes while the operation runs.
        const std::vector<int> before = session.plugs.nodes.Plugs();
        // Events left from the synchronisation must not be taken for answers to this operation, so
        // the queue is emptied before the start, never after it.
        device.plugEvents().Clear();
        if (added)
            StartAddPlug(session, EncodePlugRecord(*added));
        else
            StartRemovePlug(session);
        if (int failed = Await(device, options, {}, what)) return failed;
        const int node = ChangedNode(before, session.plugs.nodes.Plugs());
        device.console().Printf("%s node %d\n", added ? "added" : "removed", node);
        // Success of the operation does not mean that the messages sent along with it were
        // answered, so the exit code comes from waiting for those writes.
        return AwaitWrites(device);
    });
}

// on | off | LEVEL | send KEY | learn KEY: the value sent with Basic Set, nullopt for a bad action.
std::optional<uint8_t> PlugValue(const Args& action, int& learnKey) {
    long number = 0;
    // The one-word forms come first; a single word that is neither on, off nor a level falls
    // through to the size test below and is refused.
    if (action.size() == 1 && action[0] == "on") return zwave::kValueSwitchOn;
    if (action.size() == 1 && action[0] == "off") return zwave::kValueOff;
    if (action.size() == 1 && ParseInteger(action[0], 0, zwave::kValueMaxLevel, number))
        return uint8_t(number);
    // The key number is parsed before the verb is looked at, so from here on number is a valid key
    // for both send and learn.
    if (action.size() != 2 || !ParseInteger(action[1], 0, zwave::kIrKeyCount - 1, number))
        return std::nullopt;
    if (action[0] == "send") return uint8_t(zwave::kTransmitKeyBase + number);
    if (action[0] != "learn") return std::nullopt;
    // Set for learn alone; for the other actions the caller's -1 stays and tells SetPlug that no
    // key is being learned. Key 3 is sent as kLearnKeyBase + 3.
    learnKey = int(number);
    return uint8_t(zwave::kLearnKeyBase + number);
}

int SetPlug(const ConnectionOptions& connection, const PlugOptions& options, int node, uint8_t value,
            int learnKey) {
    return OnDevice(connection, FirstStep::kIdentity, [&](DeviceSession& device) {
        if (!SynchronizePlugs(device, "plug")) return 1;
        Session& session = device.core();
        // This can be judged only after the synchronisation, which brings the node list. The
        // controller is itself a node in that list but cannot be switched, so it is refused as
        // well.
        if (!session.plugs.nodes.present(node) || node == kControllerNode)
            return device.console().Fail("plug: node " + std::to_string(node) +
                                         " is not a plug of this processor");
        // The key file is made before anything is sent, so a folder that cannot be written fails
        // the command before the plug starts learning.
        if (learnKey >= 0 && !EnsureIrKeyFile(options.folder, node))
            return device.console().Fail("plug: cannot create the IR key file " +
                                         Utf8FromPath(IrKeyFilePath(options.folder, node)));
        // Emptied right before sending, so that an earlier event cannot end the wait for this
        // value.
        device.plugEvents().Clear();
        set_plug(session, uint8_t(node), value);
        PlugOperationContext context;
        context.learnKey = learnKey;
        if (int failed = Await(device, options, context, "plug " + std::to_string(node))) return failed;
        // Prints the byte that was sent, so for send and learn the number includes the key base.
        device.console().Printf("node %d: %u\n", node, unsigned(value));
        return 0;
    });
}

}  // namespace

int RunPlugs(const Args& args) {
    Args rest = args;
    ConnectionOptions connection;
    PlugOptions options;
    if (auto bad = TakePlugOptions(rest, connection, options)) return UsageFail("plugs: " + *bad);
    // The options were taken out above, so whatever is left is an argument this command does not
    // know.
    if (!rest.empty()) return UsageFail("plugs: unexpected argument '" + rest[0] + "' (try --help)");
    return List(connection, options);
}

// Checks the whole command line before connecting, so a typing error never reaches the processor.
// The words remove and add are tried first; anything else has to be a node number followed by an
// action.
int RunPlug(const Args& args) {
    Args rest = args;
    ConnectionOptions connection;
    PlugOptions options;
    if (auto bad = TakePlugOptions(rest, connection, options)) return UsageFail("plug: " + *bad);
    if (rest.empty()) return UsageFail("plug: expected NODE, add or remove (try --help)");
    if (rest[0] == "remove") {
        if (rest.size() != 1) return UsageFail("plug remove: takes no argument");
        return AddOrRemove(connection, options, std::nullopt);
    }
    if (rest[0] == "add") {
        // NAME has to be a single argument, so a name with spaces needs quotes in the shell.
        if (rest.size() != 3 || (rest[1] != "switch" && rest[1] != "dimmer") || rest[2].empty())
            return UsageFail("plug add: expected switch|dimmer NAME");
        const uint8_t kind = uint8_t(rest[1] == "switch" ? PlugKind::kSwitch : PlugKind::kDimmer);
        return AddOrRemove(connection, options, PlugRecord{kind, Utf16FromUtf8(rest[2])});
    }
    long node = 0;
    if (!ParseInteger(rest[0], kFirstPlugNode, kLastPlugNode, node)) return UsageFail("plug: NODE is 2..232");
    // -1 means no key to learn, since 0 is a valid key number.
    int learnKey = -1;
    const std::optional<uint8_t> value = PlugValue(Args(rest.begin() + 1, rest.end()), learnKey);
    if (!value) return UsageFail("plug: expected on, off, LEVEL 0..99, send KEY or learn KEY (KEY 0..31)");
    return SetPlug(connection, options, int(node), *value, learnKey);
}

int RunScene(const Args& args) {
    Args rest = args;
    ConnectionOptions connection;
    PlugOptions options;
    if (auto bad = TakePlugOptions(rest, connection, options)) return UsageFail("scene: " + *bad);
    long scene = 0;
    if (rest.empty() || !ParseInteger(rest[0], 0, long(kSceneCount) - 1, scene))
        return UsageFail("scene: N is 0..5 (try --help)");
    // True for exactly "N run"; the next line refuses another second word and anything beyond two
    // arguments.
    const bool run = rest.size() == 2 && rest[1] == "run";
    if (rest.size() > 2 || (rest.size() == 2 && !run)) return UsageFail("scene: expected N [run]");
    return OnDevice(connection, FirstStep::kIdentity, [&](DeviceSession& device) {
        if (!SynchronizePlugs(device, "scene")) return 1;
        Session& session = device.core();
        if (run) {
            // Running comes before the choice of output format, so --json has an effect only when
            // the scene is shown.
            RunSceneThreadProc(session, size_t(scene));
            device.console().Printf("ran scene %ld %s\n", scene, SceneNameText(size_t(scene))[kEnglishText]);
            return 0;
        }
        if (options.json)
            device.console().Print(SceneDocument(session, options, size_t(scene)).ToJson() + "\n");
        else
            PrintScene(session, options, size_t(scene), device.console());
        return 0;
    });
}

}  // namespace dsptune::cli
