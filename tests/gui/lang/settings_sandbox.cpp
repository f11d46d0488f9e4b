// Every test of this program keeps its profile values in a temporary folder, never in the user's.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace {

class SettingsSandbox : public ::testing::Environment {
  public:
    void SetUp() override {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, folder_.path());
    }

  private:
    QTemporaryDir folder_;
};

[[maybe_unused]] ::testing::Environment* const g_sandbox =
    ::testing::AddGlobalTestEnvironment(new SettingsSandbox);

}  // namespace
