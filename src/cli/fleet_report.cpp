/*
 * Builds the fleet report from two vectors that run in parallel: outcomes[i] belongs to rooms[i],
 * so both need the same length. The text form prefixes every output line with its room's name and
 * ends with a status table and a summary; the JSON form builds a Node tree with the same content
 * and prints it once.
 */
#include "cli/fleet_report.h"

#include <algorithm>

#include "cli/document.h"

namespace dsptune::cli {
namespace {

// A final newline adds no empty line, while blank lines inside are kept: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        // Without a further newline find returns npos; min turns that into the end of the text, so
        // the last line is kept and start moves past the end.
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Padded(std::string text, size_t width) {
    // The max keeps a text longer than width whole, as resize would otherwise cut it.
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

std::string Summary(const std::vector<RoomOutcome>& outcomes) {
    const auto ok =
        std::count_if(outcomes.begin(), outcomes.end(), [](const RoomOutcome& o) { return o.ok; });
    return std::to_string(ok) + " ok, " + std::to_string(outcomes.size() - size_t(ok)) + " failed";
}

}  // namespace

std::string ReportText(const std::vector<Room>& rooms, const std::vector<RoomOutcome>& outcomes) {
    std::string report;
    // The column widths are known only after every room has been seen, which is why the status
    // table needs a second loop.
    size_t nameWidth = 0, endpointWidth = 0;
    for (size_t i = 0; i < rooms.size(); ++i) {
        for (const std::string& line : Lines(outcomes[i].output))
            report += rooms[i].name + ": " + line + "\n";
        nameWidth = std::max(nameWidth, rooms[i].name.size());
        endpointWidth = std::max(endpointWidth, rooms[i].Endpoint().size());
    }
    for (size_t i = 0; i < rooms.size(); ++i)
        report += Padded(rooms[i].name, nameWidth) + "  " + Padded(rooms[i].Endpoint(), endpointWidth) +
                  "  " + (outcomes[i].ok ? "ok" : "failed: " + outcomes[i].error) + "\n";
    return report + Summary(outcomes) + "\n";
}

std::string ReportJson(const std::vector<Room>& rooms, const std::vector<RoomOutcome>& outcomes) {
    Node list = Node::Array();
    long long ok = 0;
    for (size_t i = 0; i < rooms.size(); ++i) {
        const RoomOutcome& outcome = outcomes[i];
        Node output = Node::Array();
        // The vector returned by Lines lives until the loop ends, so its strings can be moved into
        // the nodes.
        for (std::string& line : Lines(outcome.output)) output.Push(Node::Text(std::move(line)));
        Node room = Node::Object()
                        .Add("name", Node::Text(rooms[i].name))
                        .Add("address", Node::Text(rooms[i].address))
                        .Add("port", Node::Integer(rooms[i].port))
                        .Add("status", Node::Text(outcome.ok ? "ok" : "failed"));
        // Only failed rooms have an "error" member; a reader of the JSON has to go by "status".
        if (!outcome.ok) room.Add("error", Node::Text(outcome.error));
        list.Push(room.Add("output", std::move(output)));
        // A bool adds 1 or 0. The failed count is derived from it below: 24 rooms with 22 ok leave
        // 2.
        ok += outcome.ok;
    }
    return Node::Object()
               .Add("rooms", std::move(list))
               .Add("ok", Node::Integer(ok))
               .Add("failed", Node::Integer((long long)(rooms.size()) - ok))
               .ToJson() +
           "\n";
}

}  // namespace dsptune::cli
