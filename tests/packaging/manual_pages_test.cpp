// The manual pages keep up with the programs: every command dsptune-cli lists and every long option a
// program's help prints (for dsptune-cli, each command's help too) stands in bold in the program's
// page source under packaging/man.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "e2e/cli_fixture.h"

namespace dsptune::testing {
namespace {

struct ManualPage {
    const char* program;  // in the build tree
    const char* page;     // under packaging/man
    bool listsCommands;   // its help has a "commands:" section
};

std::vector<ManualPage> ManualPages() {
    std::vector<ManualPage> pages = {
        {kCli, "dsptune-cli.1.scd", true},
        {kSimProgram, "dsptune-sim.1.scd", false},
    };
#ifdef DSPTUNE_EDITOR_BUILT
    pages.push_back({"src/gui/dsptune", "dsptune.1.scd", false});
#endif
    return pages;
}

std::string HelpText(const std::string& program, const std::vector<std::string>& args) {
    const ProgramResult help = RunProgram(program, args);
    EXPECT_EQ(help.status, 0) << program << " " << args[0] << ": " << help.err;
    return help.out;
}

// The names in the "commands:" section of an overview: its lines that start with a name after two
// spaces (the others continue the line before).
std::vector<std::string> CommandNames(const std::string& overview) {
    std::vector<std::string> names;
    const size_t from = overview.find("\ncommands:\n");
    if (from == std::string::npos) return names;
    const std::string section = overview.substr(from, overview.find("\n\n", from) - from);
    const std::regex name(R"(\n  ([a-z][a-z-]*) )");
    for (auto it = std::sregex_iterator(section.begin(), section.end(), name); it != std::sregex_iterator();
         ++it)
        names.push_back((*it)[1]);
    return names;
}

std::set<std::string> LongOptions(const std::string& help) {
    std::set<std::string> options;
    const std::regex option(R"(--[a-z][a-z0-9-]*)");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    return options;
}

TEST(ManualPages, NameEveryCommandAndLongOption) {
    for (const ManualPage& manual : ManualPages()) {
        std::ifstream in(std::string(DSPTUNE_SOURCE_DIR) + "/packaging/man/" + manual.page);
        const std::string page(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(page.empty()) << manual.page;

        const std::string overview = HelpText(manual.program, {"--help"});
        std::set<std::string> terms = LongOptions(overview);
        ASSERT_TRUE(terms.contains("--help")) << manual.program << " --help printed:\n" << overview;
        const std::vector<std::string> commands = CommandNames(overview);
        EXPECT_EQ(commands.empty(), !manual.listsCommands) << manual.program << " --help printed:\n"
                                                           << overview;
        for (const std::string& command : commands) {
            terms.insert(command);
            terms.merge(LongOptions(HelpText(manual.program, {command, "--help"})));
        }

        std::vector<std::string> missing;
        for (const std::string& term : terms)
            if (page.find("*" + term + "*") == std::string::npos) missing.push_back(term);
        EXPECT_THAT(missing, ::testing::IsEmpty()) << manual.page << " names these nowhere in bold";
    }
}

}  // namespace
}  // namespace dsptune::testing
