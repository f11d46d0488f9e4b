#pragma once
// The processor's four mode slots from the ribbon's Load and Save menus and the machine settings
// window: load (opcode 5), store (opcode 4) and reset (opcode 6); and the machine reset (opcode 104).
// All of them act only while a device is connected. Where the device needs time, the next step
// follows on a timer; the event loop never waits.

class QWidget;

namespace dsptune {

class Session;

class CModeSlotCommands {
  public:
    // The owner hosts the boxes and the timers; both it and the session outlive the commands.
    CModeSlotCommands(Session& session, QWidget* owner) : session_(session), owner_(owner) {}

    // Handles 32910..32917, 32823..32826 and 32811; false for any other id.
    bool handle(int id);

    void loadSlot(int slot);
    void storeSlot(int slot);
    void resetSlot(int slot);
    void resetMachine();

  private:
    // The slot's load or restore (send) once the status poll has paused, then the sync dialog.
    void switchSlot(void (*send)(Session&, int), int slot);

    Session& session_;
    QWidget* owner_;
};

}  // namespace dsptune
