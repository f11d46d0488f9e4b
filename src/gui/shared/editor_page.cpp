/*
 * Maps editor kinds to page factories in one process-wide map; registering a kind again replaces
 * its factory.
 */
#include "gui/shared/editor_page.h"

#include <map>

namespace dsptune {
namespace {

std::map<int, EditorFactory>& Factories() {
    static std::map<int, EditorFactory> factories;
    return factories;
}

}  // namespace

void RegisterEditorPage(int kind, EditorFactory factory) {
    Factories()[kind] = std::move(factory);
}

// The pointer stays valid while other kinds are added, since map nodes do not move.
const EditorFactory* FindEditorFactory(int kind) {
    const auto it = Factories().find(kind);
    return it == Factories().end() ? nullptr : &it->second;
}

std::vector<int> RegisteredEditorKinds() {
    std::vector<int> kinds;
    for (const auto& [kind, factory] : Factories()) kinds.push_back(kind);
    return kinds;
}

}  // namespace dsptune
