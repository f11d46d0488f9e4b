#pragma once
// The processor's four mode slots from the ribbon's Load and Save menus and the machine settings
// window: load (opcode 5), store (opcode 4) and reset (opcode 6); and the machine reset (opcode 104).
// All of them act only while a device is connected.
class QWidget;

namespace dsptune {

class CModeSlotCommands {
  public:
    explicit CModeSlotCommands(QWidget* owner) : owner_(owner) {}

    // Handles 32910..32917, 32823..32826 and 32811; false for any other id.
    bool handle(int id);

    void loadSlot(int slot);
    void storeSlot(int slot);
    void resetSlot(int slot);
    void resetMachine();

  private:
    QWidget* owner_;
};

}  // namespace dsptune
