#pragma once
// The name of an edit step in both languages, from what the step changed: the EQ band, the EQ set,
// the module (microphone, music, a channel, ...) or the speaker placement; several for a step that
// reaches more than one of them.
#include <QString>

#include "core/edit/editable_state.h"

namespace dsptune {

struct StepName {
    QString zh, en;

    // The name in the current language.
    QString text() const;
};

StepName NameOfStep(const EditDifference& difference);

}  // namespace dsptune
