/*
 * Hands out the link store in use, falling back to one kept in memory. The choice is made at each
 * OutputLinks call, so a reference held across an installation still names the earlier store.
 */
#include "gui/shared/output_link_store.h"

namespace dsptune {
namespace {

class MemoryLinkStore : public OutputLinkStore {
  public:
    ChannelLinks Read() const override { return links_; }
    bool Write(const ChannelLinks& links) override {
        links_ = links;
        return true;
    }

  private:
    ChannelLinks links_;
};

MemoryLinkStore& MemoryStore() {
    static MemoryLinkStore store;
    return store;
}

// Returns the pointer by reference so that InstallOutputLinkStore can assign through it.
OutputLinkStore*& Installed() {
    static OutputLinkStore* store = nullptr;
    return store;
}

}  // namespace

OutputLinkStore& OutputLinks() {
    return Installed() ? *Installed() : MemoryStore();
}

void InstallOutputLinkStore(OutputLinkStore* store) {
    Installed() = store;
}

}  // namespace dsptune
