/*
 * Builds the ribbon once through BuildRibbon and rewrites its texts in place through RelabelRibbon
 * when the language or shown values change. The two volume categories are twins: the same eight
 * panels, built by one function, with control ids picked from id pairs by the twin index 0 or 1.
 * Panels are built by a callback that may run long after BuildRibbon, so the relabelling looks
 * elements up by id and passes over those that do not exist yet. Both paths draw on the same
 * caption tables, which is why a button's text belongs there and not at the call that adds it.
 */
#include "gui/app/ribbon_layout.h"

#include <QCheckBox>
#include <QSlider>
#include <QToolButton>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "core/state/parameter_table.h"
#include "core/state/session.h"
#include "gui/app/master_table.h"
#include "gui/plugs/plug_icons.h"
#include "gui/shared/language.h"
#include "gui/widgets/ribbon_app_menu.h"
#include "gui/widgets/ribbon_bar.h"
#include "gui/widgets/ribbon_icons.h"
#include "gui/widgets/ribbon_panel.h"

namespace dsptune {
namespace {

// These two pairs also identify the categories: IsInputCategoryName and IsOutputCategoryName
// compare against them, so a category given another name is no longer relabelled.
constexpr TextPair kInputName{"输入控制", "Input"};
constexpr TextPair kOutputName{"输出调节", "Output"};
// Panel names as the ribbon is built, and as the relabelling writes them (pitch panel: with its value).
constexpr std::array<TextPair, 8> kPanelNames{{{"话筒音量", "Mic Vol"},
                                               {"效果总音量", "Efx Vol"},
                                               {"混响音量", "Reverb Vol"},
                                               {"回声音量", "Echo Vol"},
                                               {"音乐音量", "Music Vol"},
                                               {"音乐变调", "Music Pitch"},
                                               {"调用", "Load"},
                                               {"保存", "Save"}}};
// The order must match kPanelNames, since both are indexed by panel position. The empty pair holds
// the pitch panel's place, whose caption RelabelPanels takes from PitchText.
constexpr std::array<TextPair, 8> kRelabelPanelNames{{{"话筒音量", "Mic  Vol"},
                                                      {"效果总音量", "Effect Vol"},
                                                      {"混响音量", "Reverb Vol"},
                                                      {"回声音量", "Echo Vol"},
                                                      {"音乐音量", "Music Vol"},
                                                      {"", ""},
                                                      {"调用", "Load"},
                                                      {"保存", "Save"}}};
// The mute switch of volume panels 0..4 in kMuteSwitches.
constexpr std::array<size_t, 5> kPanelMute{0, 4, 1, 2, 3};
constexpr int kVolumeSliderWidth = 90, kWideSliderWidth = 100;
// Value written into the labels when panels are built; RelabelRibbon replaces it with the shadow
// value.
constexpr int kStartLabelValue = 100;

constexpr TextPair kMuteText{"静音", "Mute"};
// Accessible names of the sliders of panels 0..4, then the noise-gate and pitch sliders.
constexpr std::array<TextPair, 7> kSliderNames{{{"话筒音量", "Mic volume"},
                                                {"效果总音量", "Effect volume"},
                                                {"混响音量", "Reverb volume"},
                                                {"回声音量", "Echo volume"},
                                                {"音乐音量", "Music volume"},
                                                {"音乐噪声门", "Music noise gate"},
                                                {"音乐变调", "Music pitch"}}};
constexpr TextPair kRecentLabel{"最近的文档(Last documents)", "Last documents(最近的文档)"};

// Buttons whose caption is a fixed pair; the relabelling sets them by id.
const std::vector<std::pair<int, TextPair>>& FixedCaptions() {
    // Built on the first call and kept for the program's life, so callers may hold the returned
    // reference. An id listed here is relabelled wherever it was built; one left out keeps its
    // first caption.
    static const std::vector<std::pair<int, TextPair>> captions{
        {57601, {"打开(&O)", "Open(&O)"}},
        {57603, {"保存(&S)", "Save(&S)"}},
        {kExitId, {"退出(&X)", "Exit(&X)"}},
        {32815, {"载入模式", "LoadMode"}},
        {32900, {"载入模式", "LoadMode"}},
        {32827, {"载入文件", "LoadFile"}},
        {32881, {"载入文件", "LoadFile"}},
        {32819, {"保存模式", "SaveMode"}},
        {32904, {"保存模式", "SaveMode"}},
        {32828, {"保存文件", "SaveFile"}},
        {32882, {"保存文件", "SaveFile"}},
        {kNetworkId, {"网络连接", "Connect IP"}},
        {kFeaturesId, {"特色功能", "Features"}},
        {32922, {"输入源", "Input Source"}},
        {32811, {"机器复位", "Reset"}},
        {kRemoteId, {"遥控学习", "Remote control"}},
        {kLanguageId, {"中/EN", "中/EN"}},
        {kMachineSettingsId, {"机器设置", "Settings"}},
        {kOfflineId, {"离线工作", "Work offline"}},
        {kPlugControlId, {"智能插座", "Smart plug"}},
    };
    return captions;
}

// The undo, redo and A/B compare buttons.
const std::vector<std::pair<int, TextPair>>& EditCaptions() {
    static const std::vector<std::pair<int, TextPair>> captions{
        {kUndoId, {"撤销", "Undo"}},     {kRedoId, {"重做", "Redo"}},     {kCompareId, {"A/B", "A/B"}},
        {kKeepAId, {"保留A", "Keep A"}}, {kKeepBId, {"保留B", "Keep B"}},
    };
    return captions;
}

// Searches both tables for the id and translates at the time of the call, so the result does not
// follow a later language change. An id in neither table gives an empty string.
QString Caption(int id) {
    for (const auto* captions : {&FixedCaptions(), &EditCaptions()})
        for (const auto& [captionId, text] : *captions)
            if (captionId == id) return Tr(text);
    return {};
}

// Menu entries for the mode slots: ids run upwards from firstId while names count from 1, so
// firstId + 2 is shown as M3.
std::vector<std::pair<int, QString>> SlotItems(int firstId) {
    std::vector<std::pair<int, QString>> items;
    items.reserve(kSlotCount);
    for (int k = 0; k < kSlotCount; ++k) items.emplace_back(firstId + k, QStringLiteral("M%1").arg(k + 1));
    return items;
}

// An id may exist as a button, as a menu action, as both, or not at all while its category is
// unbuilt. Both lookups are therefore tried and a missing one is skipped.
void SetText(CRibbonBar& ribbon, int id, const QString& text) {
    if (auto* button = qobject_cast<QAbstractButton*>(ribbon.builtElement(id))) button->setText(text);
    if (QAction* item = ribbon.builtAction(id)) item->setText(text);
}

// Entry i of kSliderNames belongs to entry i of kMasterValues, so the two tables must keep the
// same order; the pitch slider is not in kMasterValues and takes the last name, index 6. Sliders
// of an unbuilt category are skipped, which lets RelabelRibbon call this for both twins.
void NameSliders(CRibbonBar& ribbon, size_t twin) {
    for (size_t i = 0; i < kMasterValues.size(); ++i)
        if (QWidget* slider = ribbon.builtElement(kMasterValues[i].sliders[twin]))
            slider->setAccessibleName(Tr(kSliderNames[i]));
    if (QWidget* pitch = ribbon.builtElement(kPitchSliders[twin]))
        pitch->setAccessibleName(Tr(kSliderNames[6]));
}

// The volume category's panels; twin is its index.
void BuildPanels(CRibbonBar& ribbon, int twin) {
    const QIcon panelIcon = RibbonIconImage(RibbonIcon::kPanel);
    std::array<CRibbonPanel*, 8> panels{};
    for (size_t i = 0; i < panels.size(); ++i) {
        panels[i] = ribbon.addPanel(twin, Tr(kPanelNames[i]));
        panels[i]->setWindowIcon(panelIcon);
    }
    const size_t t = size_t(twin);
    // Panel order and mute order differ, so the switch is found through kPanelMute: panel 1, the
    // effect volume, uses kMuteSwitches[4], while panel 2, the reverb, uses kMuteSwitches[1].
    for (size_t i = 0; i < kPanelMute.size(); ++i) {
        const MasterValue& value = kMasterValues[i];
        panels[i]->addLabel(value.labels[t], MasterLabelText(value.prefix, value, kStartLabelValue));
        panels[i]->addSlider(value.sliders[t], kVolumeSliderWidth, 0, 99);
        panels[i]->addCheck(kMuteSwitches[kPanelMute[i]].ids[t], Tr(kMuteText));
    }
    // The noise gate has no panel of its own and shares the pitch panel. The label added here is
    // the gate's; the pitch value appears in the panel's caption instead.
    const MasterValue& gate = kMasterValues[kNoiseGateIndex];
    CRibbonPanel* pitch = panels[kPitchPanel];
    pitch->addLabel(gate.labels[t], MasterLabelText(gate.prefix, gate, kStartLabelValue));
    pitch->addSlider(gate.sliders[t], kWideSliderWidth, 0, 100);
    pitch->addSlider(kPitchSliders[t], kWideSliderWidth, kPitchMin, kPitchMax);

    // The mode buttons have separate ids per category, but their slot entries below start from the
    // same first id in both, so a slot command does not tell which category it came from.
    const int loadMode = twin == kInputCategory ? 32815 : 32900;
    const int saveMode = twin == kInputCategory ? 32819 : 32904;
    panels[6]->addMenuButton(loadMode, Caption(loadMode), RibbonIconImage(RibbonIcon::kLoadMode),
                             SlotItems(kLoadSlotFirst));
    // Index 0 of kOpenIds and kSaveIds is the application menu's command, hence the offset of 1:
    // twin 0 opens with 32827 and twin 1 with 32881.
    panels[6]->addLargeButton(kOpenIds[1 + t], Caption(kOpenIds[1 + t]),
                              RibbonIconImage(RibbonIcon::kOpenFile));
    panels[7]->addMenuButton(saveMode, Caption(saveMode), RibbonIconImage(RibbonIcon::kSaveMode),
                             SlotItems(kStoreSlotFirst));
    panels[7]->addLargeButton(kSaveIds[1 + t], Caption(kSaveIds[1 + t]),
                              RibbonIconImage(RibbonIcon::kSaveFile));
    // Must come last, because it finds the sliders by id and would skip any not yet added.
    NameSliders(ribbon, t);
}

}  // namespace

void BuildRibbon(CRibbonBar& ribbon) {
    CRibbonAppMenu& menu = *ribbon.applicationMenu();
    menu.addCommand(57601, Caption(57601), RibbonIconImage(RibbonIcon::kOpenFile));
    menu.addCommand(57603, Caption(57603), RibbonIconImage(RibbonIcon::kSaveFile));
    menu.addCommand(kPlugControlId, Caption(kPlugControlId), PlugIconImage(PlugIcon::kSwitchPlug));
    menu.setRecentLabel(Tr(kRecentLabel));
    menu.addBottomCommand(kExitId, Caption(kExitId), RibbonIconImage(RibbonIcon::kExit));

    // The categories must be added in this order, because their position serves as the twin index
    // everywhere else. The callback translates its captions when it runs, so panels built after a
    // language change come out in the new language. It holds the ribbon by reference.
    for (int twin : {kInputCategory, kOutputCategory}) {
        ribbon.addCategory(Tr(twin == kInputCategory ? kInputName : kOutputName));
        ribbon.buildWhenShown(twin, [&ribbon, twin] { BuildPanels(ribbon, twin); });
    }

    for (int id : {kUndoId, kRedoId}) ribbon.addTabButton(id, Caption(id));
    ribbon.addTabMenuButton(kCompareId, Caption(kCompareId),
                            {{kKeepAId, Caption(kKeepAId)}, {kKeepBId, Caption(kKeepBId)}});
    for (int id :
         {kNetworkId, kOfflineId, kFeaturesId, 32922, kMachineSettingsId, 32811, kRemoteId, kLanguageId})
        ribbon.addTabButton(id, Caption(id));
    // The button has to be added before it can be looked up, so this follows the loop.
    ribbon.elementAs<QToolButton>(kOfflineId)->setCheckable(true);
    // The button shows just an icon, so it gets an accessible name for screen readers. Its id is
    // in neither caption table and the relabelling leaves it alone.
    QToolButton* about = ribbon.addTabButton(kAboutId, {}, RibbonIconImage(RibbonIcon::kAbout));
    about->setAccessibleName(QStringLiteral("About"));
    ribbon.setKeyTip(about, QLatin1Char('A'));
}

void RelabelRibbon(CRibbonBar& ribbon, const Session& session) {
    // Categories are recognised by name in either language, because at this point they still carry
    // the old one. Any other category is passed over, and an unbuilt one gets its new name but no
    // panel captions.
    for (int c = 0; c < ribbon.categoryCount(); ++c) {
        const QString name = ribbon.categoryName(c);
        const bool input = IsInputCategoryName(name);
        if (!input && !IsOutputCategoryName(name)) continue;
        ribbon.setCategoryName(c, Tr(input ? kInputName : kOutputName));
        if (ribbon.isBuilt(c)) RelabelPanels(ribbon, c, session);
    }
    for (const MasterValue& value : kMasterValues) {
        // Shadow values are rounded to the nearest whole number for display, so 79.6 reads 80. The
        // labels of both twins get the same value, whichever category is active.
        const int shown = int(std::lround(session.shadows.Get(value.module, value.address)));
        for (int label : value.labels)
            SetText(ribbon, label, MasterLabelText(value.relabelPrefix, value, shown));
    }
    for (const MuteSwitch& mute : kMuteSwitches)
        for (int id : mute.ids) SetText(ribbon, id, Tr(kMuteText));
    for (const auto* captions : {&FixedCaptions(), &EditCaptions()})
        for (const auto& [id, text] : *captions) SetText(ribbon, id, Tr(text));
    ribbon.applicationMenu()->setRecentLabel(Tr(kRecentLabel));
    for (size_t twin = 0; twin < 2; ++twin) NameSliders(ribbon, twin);
    // New captions can change widths, so the layout is asked to measure again before the repaint.
    ribbon.updateGeometry();
    ribbon.update();
}

void RelabelPanels(CRibbonBar& ribbon, int category, const Session& session) {
    // Bounded by both the panels present and the name table, so extra panels keep their captions.
    for (int i = 0; i < ribbon.panelCount(category) && size_t(i) < kRelabelPanelNames.size(); ++i) {
        const QString caption = i == kPitchPanel ? PitchText(kPitchPanelName, session.device.pitchDisplay)
                                                 : Tr(kRelabelPanelNames[size_t(i)]);
        ribbon.panel(category, i)->setCaption(caption);
    }
}

// Compares with both languages, so the answer does not depend on which one is current.
bool IsInputCategoryName(const QString& name) {
    return name == QString::fromUtf8(kInputName[0]) || name == QString::fromUtf8(kInputName[1]);
}

bool IsOutputCategoryName(const QString& name) {
    return name == QString::fromUtf8(kOutputName[0]) || name == QString::fromUtf8(kOutputName[1]);
}

int ActiveTwin(const CRibbonBar& ribbon) {
    // A negative index means no active category; it is tested before the name is read and yields
    // 0, as does any category that is not Output.
    const int active = ribbon.activeCategory();
    return active >= 0 && IsOutputCategoryName(ribbon.categoryName(active)) ? 1 : 0;
}

}  // namespace dsptune
