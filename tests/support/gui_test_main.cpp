// GUI test programs: GoogleTest inside one QApplication on the offscreen platform, with the profile
// in a temporary folder of the program's own.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/temporary_profile.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    dsptune::testing::UseTemporaryProfile();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
