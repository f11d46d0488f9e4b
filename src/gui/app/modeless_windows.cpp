/*
 * Keeps two tables keyed by dialog id: the factories that can build a window, and guarded pointers
 * to the windows built or adopted so far. Opening looks for a live window first and falls back to
 * the factory. Bulk operations walk the ids or the pointers and skip windows that are gone.
 * Refresh and retranslate are called by name through the meta-object, so the windows need no
 * common base class.
 */
#include "gui/app/modeless_windows.h"

#include "core/dsp/input_source_layout.h"

namespace dsptune {
namespace {

// "refresh" is looked up as "refresh()", so only a parameterless method known to the meta-object
// matches. The check comes first because invoking a missing method makes Qt print a warning.
void CallIfOffered(QWidget* window, const char* slot) {
    const QByteArray signature = QByteArray(slot) + "()";
    if (window->metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(window, slot);
}

}  // namespace

void ModelessWindows::registerFactory(int dialogId, WindowFactory factory) {
    factories_[dialogId] = std::move(factory);
}

std::vector<int> ModelessWindows::offered() const {
    std::vector<int> ids;
    for (const auto& [id, factory] : factories_) ids.push_back(id);
    return ids;
}

// The argument matters only at creation: a window that is already open ignores a new one.
QWidget* ModelessWindows::open(int dialogId, int argument, QWidget* owner) {
    QWidget* window = find(dialogId);
    if (!window) {
        const auto factory = factories_.find(dialogId);
        if (factory == factories_.end()) return nullptr;
        window = factory->second(argument, owner);
        if (!window) return nullptr;
        // Closing destroys the window, which nulls its QPointer; the next open then builds a fresh
        // one.
        window->setAttribute(Qt::WA_DeleteOnClose);
        windows_[dialogId] = window;
    }
    CallIfOffered(window, "refresh");
    CallIfOffered(window, "retranslate");
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void ModelessWindows::adopt(int dialogId, QWidget* window) {
    windows_[dialogId] = window;
}

QWidget* ModelessWindows::find(int dialogId) const {
    const auto it = windows_.find(dialogId);
    return it == windows_.end() ? nullptr : it->second.data();
}

void ModelessWindows::closeDeviceWindows() {
    for (int id : {kMachineSettingsWindow, kRemoteWindow, kInputSourceDialog, kInputSettingsDialog,
                   kFeaturesWindow, kPlugControlWindow, kNetworkWindow})
        if (QWidget* window = find(id)) window->close();
}

void ModelessWindows::refreshAfterSynchronization() {
    for (int id : {kMachineSettingsWindow, kRemoteWindow, kInputSourceDialog, kInputSettingsDialog,
                   kFeaturesWindow, kPlugControlWindow})
        if (QWidget* window = find(id)) CallIfOffered(window, "refresh");
}

void ModelessWindows::retranslateAll() {
    // Entries of destroyed windows stay in the map as null pointers, hence the test.
    for (const auto& [id, window] : windows_)
        if (window) CallIfOffered(window, "retranslate");
}

ModelessWindows& ShellWindows() {
    static ModelessWindows windows;
    return windows;
}

}  // namespace dsptune
