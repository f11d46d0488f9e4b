/*
 * Maps menu ids to commands on the processor's mode slots and to the machine reset. Loading and
 * resetting a slot share one path: prepare the session, pause on a timer, then send the request
 * and open the sync dialog. Storing goes through StoreModeSlot instead and follows up with a
 * delayed notice. Slots are counted from 0 in the code and from 1 in the texts the user sees.
 */
#include "gui/app/mode_slot_commands.h"

#include <QTimer>
#include <array>

#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/settings/machine_link.h"
#include "core/state/session.h"
#include "gui/app/app_settings.h"
#include "gui/app/master_table.h"
#include "gui/app/notice_window.h"
#include "gui/app/sync_dialog.h"
#include "gui/shared/language.h"
#include "gui/shared/user_prompts.h"

namespace dsptune {
namespace {

constexpr std::array<const char*, kSlotCount> kChineseNumerals{"一", "二", "三", "四"};
constexpr TextPair kSlotTitle{"信息", "Information"};

// "一?" .. "四?" in Chinese, "1?" .. "4?" in English.
QString SlotQuestionSuffix(int slot) {
    // Slot 2 gives "3?" in English and "三?" otherwise. The slot indexes the numeral array
    // unchecked, so it must lie in 0..3.
    return LanguageIndex() == 1 ? QStringLiteral("%1?").arg(slot + 1)
                                : QString::fromUtf8(kChineseNumerals[size_t(slot)]) + QLatin1Char('?');
}

// The notice of a store follows this long after opcode 4.
constexpr int kStoreNoticeDelayMs = 500;

}  // namespace

// True means the id was recognised, not that the command was carried out: it is also returned when
// no device is connected or the user answers No.
bool CModeSlotCommands::handle(int id) {
    if (id >= kLoadSlotFirst && id < kLoadSlotFirst + kSlotCount) {
        loadSlot(id - kLoadSlotFirst);
    } else if (id >= kStoreSlotFirst && id < kStoreSlotFirst + kSlotCount) {
        storeSlot(id - kStoreSlotFirst);
    } else if (id >= kResetSlotFirst && id < kResetSlotFirst + kSlotCount) {
        resetSlot(id - kResetSlotFirst);
    } else if (id == kMachineResetId) {
        resetMachine();
    } else {
        return false;
    }
    return true;
}

void CModeSlotCommands::loadSlot(int slot) {
    LinkState& link = session_.link;
    if (!link.connected) return;
    // The question appears only when there are changed parameters to lose; otherwise the load
    // starts straight away.
    if (link.parametersModified) {
        const TextPair question{"参数已更改，确定要直接载入模式", "Setting changed ! Are you sure load mode"};
        if (!AskYesNo(owner_, Tr(question) + SlotQuestionSuffix(slot), Tr(kSlotTitle))) return;
    }
    switchSlot(SendSlotLoad, slot);
}

void CModeSlotCommands::storeSlot(int slot) {
    LinkState& link = session_.link;
    if (!link.connected) return;
    const TextPair question{"确定要保存至机器模式", "Save to machine mode "};
    if (!AskYesNo(owner_, Tr(question) + SlotQuestionSuffix(slot), Tr(kSlotTitle))) return;
    if (!StoreModeSlot(session_, slot)) return;
    // With owner_ as context, Qt drops the pending notice if the owner is destroyed first. The
    // lambda captures nothing but the slot, so it does not depend on this object.
    QTimer::singleShot(kStoreNoticeDelayMs, owner_, [slot] {
        // The language is read when the timer fires, so the notice follows a language change made
        // during the delay.
        const QString numeral = LanguageIndex() == 1 ? QString::number(slot + 1)
                                                     : QString::fromUtf8(kChineseNumerals[size_t(slot)]);
        const TextPair saving{"正在储存模式%1,请稍等", "Saving Mode %1 ……"};
        ShowNotice(Tr(saving).arg(numeral), 2500);
    });
}

void CModeSlotCommands::resetSlot(int slot) {
    LinkState& link = session_.link;
    if (!link.connected) return;
    switchSlot(SendFactoryRestore, slot);
}

// No status poll and a blank status report while the device changes its mode.
void CModeSlotCommands::switchSlot(void (*send)(Session&, int), int slot) {
    // When the preparation returns false, nothing is scheduled and no dialog opens.
    if (!PrepareSlotSwitch(session_, slot)) return;
    // The lambda reaches session_ and owner_ through this, so the commands object must still exist
    // when the pause ends; the context covers only the owner's destruction.
    QTimer::singleShot(kSlotSwitchPause, owner_, [this, send, slot] {
        send(session_, slot);
        ShowSyncDialog({}, owner_);
    });
}

void CModeSlotCommands::resetMachine() {
    if (!session_.link.connected) return;
    const TextPair question{"您确定要将机器复位吗? \n机器复位后请手动重启机器.",
                            "Are you sure reset machine? "};
    if (!AskYesNo(owner_, Tr(question), QStringLiteral("提示"))) return;
    SendBytes(session_.transport(), {op::kResetMachine, op::kResetMachineKey, -1});
    ResetQtOption();
    const TextPair restart{"请手动重启……", "Please restart……"};
    ShowNotice(Tr(restart), 10000);
}

}  // namespace dsptune
