// dsptune-cli list on the simulated processor's USB device: listed with its strings, as JSON, and as a
// device this user may not open (DSPTUNE_SIMULATE_ACCESS_DENIED), with the fix; also a device command
// on that device fails with the same fix.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "cli_fixture.h"
#include "core/sim/simulated_hid_backend.h"
#include "support/json_check.h"
#include "texts/usb_access_text.h"

namespace dsptune::testing {
namespace {

// The access-denied switch of --simulate for the runs made while it lives.
class AccessDenied {
  public:
    AccessDenied() { setenv("DSPTUNE_SIMULATE_ACCESS_DENIED", "1", 1); }
    ~AccessDenied() { unsetenv("DSPTUNE_SIMULATE_ACCESS_DENIED"); }
};

TEST(CliList, ListsTheSimulatedProcessor) {
    const ProgramResult text = RunProgram(kCli, {"list", "--simulate"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, std::string(kSimulatedDevicePath) + "  " + kSimulatedProductString + "\n");
    EXPECT_EQ(text.err, "");

    const ProgramResult json = RunProgram(kCli, {"--json", "list", "--simulate"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(JsonCheck::Valid(json.out)) << json.out;
    EXPECT_EQ(json.out, std::string("[{\"path\":\"") + kSimulatedDevicePath + "\",\"product\":\"" +
                            kSimulatedProductString + "\",\"serial\":\"\",\"access\":\"ok\"}]\n");
}

TEST(CliList, AccessDeniedNamesTheFix) {
    const AccessDenied denied;
    const std::string fix = "dsptune-cli: " + UsbAccessText(EACCES) + "\n";
    const ProgramResult list = RunProgram(kCli, {"list", "--simulate"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out,
              std::string(kSimulatedDevicePath) + "  " + kSimulatedProductString + "  access denied\n");
    EXPECT_EQ(list.err, fix);
    EXPECT_NE(list.err.find("70-dsptune.rules"), std::string::npos);

    const ProgramResult json = RunProgram(kCli, {"list", "--simulate", "--json"});
    EXPECT_NE(json.out.find("\"access\":\"denied\",\"error\":\"" + UsbAccessText(EACCES) + "\""),
              std::string::npos)
        << json.out;

    const ProgramResult info = RunProgram(kCli, {"info", "--simulate"});
    EXPECT_EQ(info.status, 1);
    EXPECT_EQ(info.err, fix);
}

TEST(CliList, RefusesNetworkConnections) {
    const ProgramResult result = RunProgram(kCli, {"list", "--host", "127.0.0.1"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("list: lists the processors on USB; --host and --hosts do not apply"),
              std::string::npos)
        << result.err;
}

}  // namespace
}  // namespace dsptune::testing
