#pragma once
// Points the user's settings at a folder of the test program's own, so tests never read or change the
// real profile.
#include <QSettings>
#include <QTemporaryDir>

namespace dsptune::testing {

inline void UseTemporaryProfile() {
    static QTemporaryDir profile;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, profile.path());
}

}  // namespace dsptune::testing
