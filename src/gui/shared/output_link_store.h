#pragma once
// Where the output pages find the link flags of the three speaker pairs. The application keeps them
// in its settings and installs a store that reads and writes them there; until it does, the flags
// live in memory, all on.
#include "core/output/channel_links.h"

namespace dsptune {

class OutputLinkStore {
  public:
    virtual ~OutputLinkStore() = default;
    virtual ChannelLinks Read() const = 0;
    // False when the flags could not be stored.
    virtual bool Write(const ChannelLinks& links) = 0;
};

// The installed store, or the in-memory one.
OutputLinkStore& OutputLinks();
// The store outlives its installation; nullptr returns to the in-memory store.
void InstallOutputLinkStore(OutputLinkStore* store);

}  // namespace dsptune
