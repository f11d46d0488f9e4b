#include "core/settings/input_sources.h"

#include <cmath>

#include "core/state/session.h"

namespace dsptune {

InputSources ConnectedSources(const Session& session) {
    const IdentityRecord& identity = session.device.identity;
    return DeviceSources(session.device.extras, identity.modelName(), identity.protocolVersion());
}

int SelectedSource(const Session& session) {
    return int(std::lround(session.shadows.Get(kInputModule, kSelectedSourceAddress)));
}

int SourceLevel(const Session& session, int index) {
    return int(std::lround(session.shadows.Get(kInputModule, SourceLevelAddress(index))));
}

void SelectSource(Session& session, int index) {
    SetParameter(session, kInputModule, kSelectedSourceAddress, index);
}

void SetSourceLevel(Session& session, int index, int percent) {
    SetParameter(session, kInputModule, SourceLevelAddress(index), percent);
}

}  // namespace dsptune
