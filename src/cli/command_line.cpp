/*
 * Builds a CLI11 parser from the command table, turns argv into one of three results (run, print,
 * usage failure) and renders the help texts from the same table. ParseCommandLine registers a
 * subcommand per table entry, bound to its own Parsed, while the connection options sit on the
 * top-level app in CommonOptions. After the parse both are written back as one flat argument list:
 * the words, the command's options, then the connection options. Nothing is run or printed until
 * RunCommandLine acts on the result.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <map>
#include <memory>

#include "core/release.h"

namespace dsptune::cli {
namespace {

constexpr const char* kConnectionText =
    "CONNECTION: USB by default; --host ADDR [--port N] for TCP (ADDR a name, an IPv4 or an IPv6\n"
    "  address, port 30303 unless given); --simulate for the built-in simulated processor; --hosts FILE\n"
    "  (NAME ADDRESS[:PORT] a line) or several --host ADDR[:PORT] for many processors at once, --jobs N\n"
    "  at a time (default 16), one report line per room, --json for the report as JSON; read then takes\n"
    "  a folder\n";

// The options every command takes; each is handed on to the command as given.
struct CommonOptions {
    bool simulate = false;
    std::vector<std::string> hosts;
    // Kept as typed: neither the port nor the job count is checked as a number here, and an empty
    // string stands for an option not given.
    std::string port, hostsFile, jobs;
    bool json = false;

    // CLI11 keeps references to these members and fills them during the parse, so the object must
    // stay in place until app.parse has returned.
    void Add(CLI::App& app) {
        app.add_flag("--simulate", simulate, "the built-in simulated processor");
        // One value per --host: the words after it are the command's.
        app.add_option("--host", hosts, "the processor at ADDR[:PORT] over TCP; several for many")
            ->allow_extra_args(false);
        app.add_option("--port", port, "TCP port (default 30303)");
        app.add_option("--hosts", hostsFile, "a hosts file: every room in it");
        app.add_option("--jobs", jobs, "rooms at a time (default 16)");
        app.add_flag("--json", json, "print the data as JSON");
    }
    void AppendTo(Args& args) const {
        if (simulate) args.push_back("--simulate");
        for (const std::string& host : hosts) args.insert(args.end(), {"--host", host});
        if (!port.empty()) args.insert(args.end(), {"--port", port});
        if (!hostsFile.empty()) args.insert(args.end(), {"--hosts", hostsFile});
        if (!jobs.empty()) args.insert(args.end(), {"--jobs", jobs});
        if (json) args.push_back("--json");
    }
};

// One command's words and its own options, as parsed.
struct Parsed {
    Args words;
    // The parser writes through references to these entries; a std::map keeps them valid while
    // further options are inserted.
    std::map<std::string, std::string> values;
    std::map<std::string, bool> flags;
    // The option's count tells a bare --watch from one not given, as both leave an empty value.
    std::map<std::string, const CLI::Option*> optional;  // the options whose value may be left out

    // Writes the options in table order, not in the order typed. The at() calls rely on
    // ParseCommandLine having made an entry for each option of this command.
    void AppendTo(const Command& command, Args& args) const {
        for (const CommandOption& option : command.options) {
            if (!option.value && flags.at(option.name)) args.push_back(option.name);
            // "--watch 5" gives two arguments and a bare "--watch" gives one; an option that needs
            // its value, such as --count, takes the branch below.
            if (option.value && optional.contains(option.name) && optional.at(option.name)->count() > 0) {
                args.push_back(option.name);
                if (!values.at(option.name).empty()) args.push_back(values.at(option.name));
            } else if (option.value && !values.at(option.name).empty()) {
                args.insert(args.end(), {option.name, values.at(option.name)});
            }
        }
    }
};

std::string Synopsis(const Command& command) {
    return std::string("dsptune-cli ") + command.name + " " + command.usage;
}

// The usage text alone decides whether a command's help carries the connection text. It restricts
// nothing: the parser accepts --host for decode too.
bool TakesConnection(const Command& command) {
    return std::string(command.usage).find("CONNECTION") != std::string::npos;
}

// The parser answers help itself; it has an entry here for its lines in the overview and its own help.
const Command kHelpCommand{
    "help",
    "[COMMAND] [--markdown]",
    "print the overview of every command, COMMAND's help, or with --markdown the command list in "
    "Markdown",
    nullptr,
    nullptr,
    {{"--markdown", nullptr, "the command list in Markdown, as the README shows it"}}};

// Every command's entry, help's last.
std::vector<const Command*> CommandsAndHelp() {
    std::vector<const Command*> all;
    for (const Command& c : Commands()) all.push_back(&c);
    // The help entry has no run function, so this list serves the printed texts and must not be
    // used to run a command.
    all.push_back(&kHelpCommand);
    return all;
}

}  // namespace

std::string OverviewText() {
    std::string text = "usage: dsptune-cli COMMAND [ARGS] [OPTIONS]\n\ncommands:\n";
    // snprintf cuts an entry at 511 characters, which would also lose its final newline, so usage
    // and summary together must stay below that.
    char line[512];
    for (const Command* c : CommandsAndHelp()) {
        // Names are padded to 13 characters, so usages start 16 characters in; the empty name pads
        // the second line, which puts the summary two further, at 18.
        std::snprintf(line, sizeof line, "  %-13s %s\n  %-13s   %s\n", c->name, c->usage, "", c->summary);
        text += line;
    }
    return text + "\n" + kConnectionText +
           "Options stand before or after the command, as --opt VALUE or --opt=VALUE.\n"
           "'dsptune-cli COMMAND --help' describes one command; --version prints the version.\n"
           "Exit status: 0 done, 1 failed, 2 a wrong command line.\n";
}

std::string CommandHelpText(const Command& command) {
    std::string text = "usage: " + Synopsis(command) + "\n  " + command.summary + "\n";
    for (const CommandOption& option : command.options) {
        const std::string name =
            std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
        char line[256];
        // An option with its placeholder longer than 26 characters is not cut; it pushes its help
        // text to the right.
        std::snprintf(line, sizeof line, "  %-26s %s\n", name.c_str(), option.help);
        text += line;
    }
    if (TakesConnection(command)) text += kConnectionText;
    if (command.details) text += command.details;
    return text;
}

std::string CommandListMarkdown() {
    std::string text = "```\n";
    for (const Command* c : CommandsAndHelp()) text += Synopsis(*c) + "\n    " + c->summary + "\n";
    // --version is a flag of the program, not a table entry, so its line is added by hand.
    text += "dsptune-cli --version\n```\n";
    return text;
}

namespace {

ParsedCommandLine Print(std::string text) {
    return {ParsedCommandLine::Action::kPrint, nullptr, {}, std::move(text)};
}
ParsedCommandLine Wrong(std::string message) {
    return {ParsedCommandLine::Action::kUsageFailure, nullptr, {}, std::move(message)};
}

// "help", "help --markdown" and "help --help" (COMMAND's help the parser finds).
ParsedCommandLine HelpTopic(const std::vector<std::string>& words) {
    if (words.empty()) return Print(OverviewText());
    if (words.size() == 1 && words[0] == "--markdown") return Print(CommandListMarkdown());
    if (words.size() == 1 && words[0] == "--help") return Print(CommandHelpText(kHelpCommand));
    return Wrong("help takes a command's name or --markdown (try help)");
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app("dsptune-cli", "dsptune-cli");
    // Removes CLI11's own help flag, which would end the parse with an exception and so come back
    // as a usage failure. It has to go before the subcommands are added, because they inherit it
    // from the app.
    app.set_help_flag();
    bool help = false, version = false;
    app.add_flag("-h,--help", help);
    app.add_flag("--version", version);
    CommonOptions common;
    common.Add(app);
    std::string unknown;
    // Catches a word that names no subcommand, so that the message below can quote it.
    app.add_option("command", unknown);

    // CLI11 holds references into each Parsed; the separate allocations keep them in place when
    // the vector grows. Entries stand in the order of Commands(), which the index below depends
    // on.
    std::vector<std::unique_ptr<Parsed>> parsed;
    std::map<const CLI::App*, const Command*> commandOf;
    for (const Command& command : Commands()) {
        CLI::App* sub = app.add_subcommand(command.name, command.summary);
        // Options the subcommand does not know go up to the app, which is what lets --host follow
        // the command.
        sub->fallthrough();
        auto& state = *parsed.emplace_back(std::make_unique<Parsed>());
        sub->add_option("words", state.words);
        for (const CommandOption& option : command.options) {
            // The bracket in the placeholder is what makes a value optional: "[SECONDS]" accepts
            // none or one, "N" needs one.
            if (option.value && option.value[0] == '[')
                state.optional[option.name] =
                    sub->add_option(option.name, state.values[option.name], option.help)->expected(0, 1);
            else if (option.value)
                sub->add_option(option.name, state.values[option.name], option.help);
            else
                sub->add_flag(option.name, state.flags[option.name], option.help);
        }
        commandOf[sub] = &command;
    }
    // A prefix command leaves what it does not parse in remaining(). It is in neither commandOf
    // nor parsed, so it must be dealt with before the lookups for table commands.
    CLI::App* helpCommand = app.add_subcommand("help", "describe the commands")->prefix_command();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return Wrong(std::string(error.what()) + " (try --help)");
    }
    // Tested first, so --version wins over --help, an unknown command word or no command at all.
    if (version) return Print(std::string("dsptune-cli ") + kVersion + "\n");
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    const bool helpChosen = !chosen.empty() && chosen[0] == helpCommand;
    // "help help": the parser takes the second help for the command word.
    const bool helpAsWord = helpChosen && unknown == "help";
    if (!unknown.empty() && !helpAsWord) return Wrong("unknown command '" + unknown + "' (try --help)");
    if (chosen.empty()) return help ? Print(OverviewText()) : Wrong("no command given (try --help)");
    if (helpChosen) {
        // "help COMMAND": the parser takes COMMAND for that command, chosen after help.
        if (chosen.size() > 1) return Print(CommandHelpText(*commandOf.at(chosen[1])));
        std::vector<std::string> topic = helpCommand->remaining();
        // "help help" and "--help help" ask what "help --help" asks.
        if (helpAsWord || help) topic.insert(topic.begin(), "--help");
        return HelpTopic(topic);
    }
    const Command& command = *commandOf.at(chosen[0]);
    if (help) return Print(CommandHelpText(command));
    // commandOf points into the vector Commands() returns, so the distance from its start is the
    // table position: "read", the fourth entry, gives 3 and finds parsed[3].
    const size_t index = size_t(&command - Commands().data());
    // The order is fixed however the line was typed: "--simulate status --watch 2" runs status
    // with "--watch", "2", "--simulate".
    ParsedCommandLine run{ParsedCommandLine::Action::kRun, &command, parsed[index]->words, {}};
    parsed[index]->AppendTo(command, run.args);
    common.AppendTo(run.args);
    return run;
}

int RunCommandLine(int argc, char** argv) {
    const ParsedCommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
        case ParsedCommandLine::Action::kRun:
            return line.command->run(line.args);
        case ParsedCommandLine::Action::kPrint:
            std::fputs(line.text.c_str(), stdout);
            return 0;
        case ParsedCommandLine::Action::kUsageFailure:
            // Leaves the switch for the return below, which sends the message to standard error
            // with status 2; help and version texts go to standard output with status 0.
            break;
    }
    return UsageFail(line.text);
}

}  // namespace dsptune::cli
