// dsptune-cli input ...: the music input sources of the connected processor (which ones depend on its
// model and device extras), the selected one and each one's level.
#include <algorithm>
#include <cstdio>

#include "cli/device_command.h"
#include "cli/document.h"
#include "core/settings/input_sources.h"
#include "core/state/session.h"

namespace dsptune::cli {
namespace {

constexpr const char* kCommand = "input";

// "0 HDMI1, 1 HDMI2, ...": the sources a processor accepts.
std::string SourceList(const InputSources& sources) {
    // Used in the error for an unknown source, so it lists both forms that the SOURCE argument
    // accepts: index and caption.
    std::string list;
    for (const InputSource& s : sources)
        list += (list.empty() ? "" : ", ") + std::to_string(s.index) + " " + s.caption;
    return list;
}

// The JSON counterpart of PrintSources: the selected source is given once by its index, where the
// text marks its row with '*'.
Node SourcesDocument(const Session& session, const InputSources& sources) {
    Node rows = Node::Array();
    for (const InputSource& s : sources)
        rows.Push(Node::Object()
                      .Add("index", Node::Integer(s.index))
                      .Add("caption", Node::Text(s.caption))
                      .Add("level %", Node::Integer(SourceLevel(session, s.index))));
    return Node::Object()
        .Add("model", Node::Text(session.device.identity.modelName()))
        .Add("selected", Node::Integer(SelectedSource(session)))
        .Add("sources", std::move(rows));
}

void PrintSources(const Session& session, const InputSources& sources, Console& console) {
    console.Printf("model %s\n", session.device.identity.modelName().c_str());
    const int selected = SelectedSource(session);
    for (const InputSource& s : sources)
        console.Printf("%s %2d  %-10s %3d%%\n", s.index == selected ? "*" : " ", s.index, s.caption.c_str(),
                       SourceLevel(session, s.index));
}

int RunList(const ConnectionOptions& options, bool json) {
    // The sources, the selection and the levels all come from the session, so the processor's
    // state has to be read in full before any of them is shown.
    return OnDevice(options, FirstStep::kFullRead, [json](DeviceSession& device) {
        const Session& session = device.core();
        const InputSources sources = ConnectedSources(session);
        // Both forms go through the device's console rather than to stdout, so that in a fleet run
        // the output is kept with its room.
        if (json)
            device.console().Print(SourcesDocument(session, sources).ToJson() + "\n");
        else
            PrintSources(session, sources, device.console());
        return 0;
    });
}

// A SOURCE argument: a number must be an index 0..13; anything else is looked up as a caption.
bool PlausibleSource(const std::string& text) {
    long index = 0;
    // A '-' counts as numeric, so "-1" is refused as an index out of range instead of being looked
    // up as a caption. "HDMI1" contains letters and passes as a possible caption.
    const bool numeric = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '-';
    });
    // This is only a first check, made without a connection. Whether the processor really has the
    // source is decided in WriteSource after the read.
    return !text.empty() && (!numeric || ParseInteger(text, 0, kInputSourceCount - 1, index));
}

// Reads the processor, finds source among the sources it shows and runs write on its index.
template <typename Write>
int WriteSource(const ConnectionOptions& options, const std::string& source, Write write) {
    return OnDevice(options, FirstStep::kFullRead, [&](DeviceSession& device) {
        Session& session = device.core();
        // Which sources exist depends on the connected processor, so the argument can be resolved
        // only here, and in a fleet separately for each room.
        const InputSources sources = ConnectedSources(session);
        const int index = FindSource(sources, source);
        // A negative index means no match. Nothing has been written at this point, and the message
        // lists what this model offers.
        if (index < 0)
            return device.console().Fail(std::string(kCommand) + ": " + session.device.identity.modelName() +
                                         " has no source '" + source + "'; its sources are " +
                                         SourceList(sources));
        // write changes the session first; AwaitWrites then follows, and its result becomes the
        // command's status.
        write(session, index);
        return AwaitWrites(device);
    });
}

}  // namespace

int RunInput(const Args& arguments) {
    // A copy, because TakeConnectionOptions removes the options it recognises; the checks below
    // count only what is left.
    Args args = arguments;
    ConnectionOptions options;
    if (auto bad = TakeConnectionOptions(args, options))
        return UsageFail(std::string(kCommand) + ": " + *bad);
    // json stays valid because args is not changed after this search.
    const auto json = std::find(args.begin(), args.end(), "--json");
    // No argument, or "--json" alone, lists the sources. The flag counts whether it is still among
    // the arguments or was already taken into options.json.
    if (args.empty() || (args.size() == 1 && json != args.end()))
        return RunList(options, json != args.end() || options.json);

    const std::string& action = args[0];
    const bool select = action == "select", level = action == "level";
    if (!select && !level) return UsageFail("input: unknown action '" + action + "' (try --help)");
    // The count includes the action itself: "select SOURCE" is 2 and "level SOURCE PERCENT" is 3.
    // It has to be checked before args[1] and args[2] are read.
    if (args.size() != (select ? 2u : 3u))
        return UsageFail(select ? "input: select takes SOURCE" : "input: level takes SOURCE PERCENT");
    const std::string& source = args[1];
    // The source and the percentage are both checked before WriteSource connects, so a mistyped
    // argument fails without touching a processor.
    if (!PlausibleSource(source)) return UsageFail("input: SOURCE is an index 0..13 or a source's caption");
    if (select) return WriteSource(options, source, [](Session& s, int index) { SelectSource(s, index); });
    long percent = 0;
    // The accepted range also makes the later narrowing from long to int lossless.
    if (!ParseInteger(args[2], 0, kMaxSourceLevel, percent)) return UsageFail("input: PERCENT is 0..100");
    return WriteSource(options, source,
                       [percent](Session& s, int index) { SetSourceLevel(s, index, int(percent)); });
}

}  // namespace dsptune::cli
