/*
 * Ties every control of the dialog to session state through constant tables. A row's read function
 * takes a value from the shadows or the working state in the units shown, and its write function
 * takes the new tick or slider position and passes it to one of the Write functions of the core.
 * Rows name their group by id and their cell by row and column or block, so the tables must agree
 * with each other on ids and free cells. Nothing here holds state: each function works on the
 * session it is given.
 */
#include "gui/output/cloudness_dlg_controls.h"

#include <array>

#include "core/output/features.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

constexpr int kExciterGroup = 1237, kMusicBassGroup = 1132, kMusicLevelGroup = 1018;
// Names both a row of kChecks and the caption of slider 1063, which makes the check box stand
// where that slider's caption would be. Both rows must keep the same group and row.
constexpr int kMicBassCheck = 1045;

// Groups stack in table order within their column: the exciter lies above the music bass in column
// 0, and the sub decay above the input level in column 1.
constexpr std::array<FeatureGroup, 4> kGroups{{
    {kExciterGroup, {"话筒激励", "Mic Exciter"}, 0},
    {kMusicBassGroup, {"音乐超级低音", "Music Max Bass"}, 0},
    {kSubDecayGroup, {"自动超低", "Auto SUB vol decay"}, 1},
    {kMusicLevelGroup, {"音乐输入电平自动控制", "Auto Music Input Level"}, 1},
}};

// The shadow value of a parameter, and whether it reads as "on" (non-zero, or zero for the switches
// where 0 means on).
template <uint8_t module, uint8_t address>
double Shadow(const Session& session) {
    // Module and address are template arguments so that each pair yields a plain function whose
    // address fits the read pointer of a table row; a function taking them at run time would not
    // fit.
    return session.shadows.Get(module, address);
}
template <uint8_t module, uint8_t address>
bool NonZero(const Session& session) {
    return Shadow<module, address>(session) != 0;
}
template <uint8_t module, uint8_t address>
bool Zero(const Session& session) {
    // For the switches stored the other way round: a stored 0 shows a ticked box. Checks 1045 and
    // 1044 read this way, so exchanging Zero and NonZero in a row would invert its box.
    return Shadow<module, address>(session) == 0;
}

constexpr TextPair kExciterOn{"激励启用", "Exciter ON"}, kExciterEqOn{"均衡启用", "EQ ON"};
constexpr TextPair kMicBassOn{"话筒低音增强", "Mic Max Bass"}, kOn{"启用", "ON"};

// Row, column and span must fit the sliders' blocks. Check 1041 starts at column 4 with span 3 and
// so covers columns 4 to 6, which is block 1; check 1045 spans only column 0, leaving columns 1
// and 2 of row 8 to its slider and value text.
constexpr std::array<FeatureCheck, 5> kChecks{{
    {1040, kExciterOn, kExciterGroup, 0, 0, 3, NonZero<14, 11>, WriteExciter},
    {1041, kExciterEqOn, kExciterGroup, 0, 4, 3, NonZero<14, 10>, WriteExciterEq},
    {kMicBassCheck, kMicBassOn, kExciterGroup, 8, 0, 1, Zero<1, 43>, WriteMicBassSwitch},
    {1042, kOn, kSubDecayGroup, 0, 0, 3, NonZero<1, 12>, WriteAutoSubDecay},
    {1044, kOn, kMusicLevelGroup, 0, 0, 3, Zero<4, 15>, WriteMusicLevelSwitch},
}};

template <ExciterBand band>
void ExciterFrequency(Session& session, int position) {
    // The frequency sliders have scale 1, so a position is already the frequency: position 450 is
    // written as 450 Hz.
    WriteExciterFrequency(session, band, float(position));
}
template <ExciterBand band>
void ExciterGain(Session& session, int position) {
    WriteExciterGain(session, band, float(position));
}
template <ExciterMix mix>
void Exciter(Session& session, int position) {
    // The four mixes run from 0 to 100 and go on as whole percentages, without conversion to
    // float.
    WriteExciterMix(session, mix, position);
}
template <MusicLevelSetting setting>
void MusicLevel(Session& session, int position) {
    // The position is passed on unscaled, also for the ratio, whose slider has scale 10: at 2.5:1
    // the writer receives 25, not 2.5.
    WriteMusicLevelSetting(session, setting, position);
}

double MicBassBoost(const Session& session) {
    // The level is kept as a negative number while the slider runs from 0 to 40, so a stored -12
    // reads as 12. MicBass turns the sign back, and the two must change together.
    return -double(session.working.micBassLevel);
}
void MicBass(Session& session, int position) {
    WriteMicBassLevel(session, -float(position));
}
double MusicBassCutoff(const Session& session) {
    // Gives the table a function of exactly the read pointer's type, with the result converted to
    // double.
    return MusicBassFrequency(session);
}
void MusicBassFilter(Session& session, int position) {
    WriteMusicBassFilter(session, position);
}
void MusicBassDelay(Session& session, int position) {
    WriteMusicBassDelay(session, position);
}
void MusicBassLevel(Session& session, int position) {
    WriteMusicBassLevel(session, position);
}
void SubProportion(Session& session, int position) {
    WriteAutoSubProportion(session, position);
}
double Threshold(const Session& session) {
    // The four settings of this group come from the working state instead of the shadows. Their
    // rows show the fraction to the format, so -12.6 appears as -13dB by rounding, where truncated
    // text would give -12dB.
    return session.working.musicLevel.threshold;
}
double Ratio(const Session& session) {
    // Returns the ratio as shown, not as a slider position: 2.5 stands for 2.5:1, and the row's
    // scale of 10 puts the slider at 25.
    return session.working.musicLevel.ratio;
}
double Attack(const Session& session) {
    return session.working.musicLevel.attack;
}
double Release(const Session& session) {
    return session.working.musicLevel.release;
}

// kGain serves all three EQ bands; changing its text changes the three captions together.
constexpr TextPair kLowF{"低频", "LowF"}, kMidF{"中频", "MidF"}, kHighF{"高频", "HighF"},
    kGain{"增益", "Gain"};
constexpr TextPair kHarmonicGain{"谐波增益", "Gain"}, kHarmonicOrder{"谐波次数比", "Harmony"};
constexpr TextPair kHarmonicMix{"谐波混合比", "Mix"}, kTotalLevel{"谐波总音量", "Level"};
constexpr TextPair kLpfFrequency{"音乐低频频率", "LPF Frequency"}, kLpfDelay{"音乐低频延时", "LPF Delay"};
constexpr TextPair kLpfGain{"音乐低频增益", "LPF Gain"}, kSubVolume{"超低比例", "SUB Vol"};
constexpr TextPair kThresholdCaption{"输入电平限制", "Valid Level"}, kRatioCaption{"比率", "Ratio"};
constexpr TextPair kAttackCaption{"启动时间", "Attack time"}, kReleaseCaption{"释放时间", "Release time"};
constexpr TextPair kNoCaption{};  // the caption is a check box

// id, caption, value text; caption text; group, row, block; range, scale; format, fractional; read, write.
constexpr std::array<FeatureSlider, 19> kSliders{{
    // The exciter's EQ bands (frequency beside gain) and harmonics, then the microphone bass.
    {1043, 1005, 1006, kLowF, kExciterGroup, 1, 0, 70, 450, 1, "%.0fHz", true, Shadow<14, 0>,
     ExciterFrequency<ExciterBand::kLow>},
    {1049, 1007, 1010, kGain, kExciterGroup, 1, 1, 0, 12, 1, "%.0fdB", true, Shadow<14, 1>,
     ExciterGain<ExciterBand::kLow>},
    {1055, 1002, 1012, kMidF, kExciterGroup, 2, 0, 800, 5000, 1, "%.0fHz", true, Shadow<14, 2>,
     ExciterFrequency<ExciterBand::kMid>},
    {1056, 1003, 1019, kGain, kExciterGroup, 2, 1, 0, 12, 1, "%.0fdB", true, Shadow<14, 3>,
     ExciterGain<ExciterBand::kMid>},
    {1057, 1131, 1240, kHighF, kExciterGroup, 3, 0, 3200, 18000, 1, "%.0fHz", true, Shadow<14, 4>,
     ExciterFrequency<ExciterBand::kHigh>},
    {1058, 1142, 1022, kGain, kExciterGroup, 3, 1, 0, 12, 1, "%.0fdB", true, Shadow<14, 5>,
     ExciterGain<ExciterBand::kHigh>},
    {1059, 1143, 1023, kHarmonicGain, kExciterGroup, 5, 0, 0, 100, 1, "%.0f%%", false, Shadow<14, 6>,
     Exciter<ExciterMix::kHarmonicGain>},
    {1060, 1144, 1024, kHarmonicOrder, kExciterGroup, 5, 1, 0, 100, 1, "%.0f%%", false, Shadow<14, 7>,
     Exciter<ExciterMix::kHarmonicOrder>},
    {1061, 1145, 1025, kHarmonicMix, kExciterGroup, 6, 0, 0, 100, 1, "%.0f%%", false, Shadow<14, 8>,
     Exciter<ExciterMix::kHarmonicMix>},
    {1062, 1013, 1026, kTotalLevel, kExciterGroup, 6, 1, 0, 100, 1, "%.0f%%", false, Shadow<14, 9>,
     Exciter<ExciterMix::kTotalLevel>},
    {1063, kMicBassCheck, 1027, kNoCaption, kExciterGroup, 8, 0, 0, 40, 1, "%.0fdB", false, MicBassBoost,
     MicBass},
    // The music bass enhancement.
    {1046, 1138, 1008, kLpfFrequency, kMusicBassGroup, 0, 0, 20, 300, 1, "%.0fHz", true, MusicBassCutoff,
     MusicBassFilter},
    {1047, 1139, 1004, kLpfDelay, kMusicBassGroup, 1, 0, 0, 20, 1, "%.0fms", false, Shadow<4, 39>,
     MusicBassDelay},
    {1048, 1140, 1009, kLpfGain, kMusicBassGroup, 2, 0, 0, 300, 1, "%.0f%%", false, Shadow<4, 40>,
     MusicBassLevel},
    // The automatic sub decay.
    {1050, 1133, 1011, kSubVolume, kSubDecayGroup, 1, 0, 0, 100, 1, "%.0f%%", false, Shadow<1, 13>,
     SubProportion},
    // The automatic music input level control.
    {1051, 1134, 1014, kThresholdCaption, kMusicLevelGroup, 1, 0, -60, 0, 1, "%.0fdB", true, Threshold,
     MusicLevel<MusicLevelSetting::kThreshold>},
    {1052, 1135, 1015, kRatioCaption, kMusicLevelGroup, 2, 0, 10, 300, 10, "%.1f:1", true, Ratio,
     MusicLevel<MusicLevelSetting::kRatio>},
    {1053, 1136, 1016, kAttackCaption, kMusicLevelGroup, 3, 0, 1, 100, 1, "%.0fms", true, Attack,
     MusicLevel<MusicLevelSetting::kAttack>},
    {1054, 1137, 1017, kReleaseCaption, kMusicLevelGroup, 4, 0, 1, 1000, 1, "%.0fms", true, Release,
     MusicLevel<MusicLevelSetting::kRelease>},
}};

// Lines between the exciter's EQ bands, its harmonics and the microphone bass.
constexpr std::array<FeatureSeparator, 2> kSeparators{{{kExciterGroup, 4}, {kExciterGroup, 7}}};

}  // namespace

std::span<const FeatureGroup> FeatureGroups() {
    // The span refers to a constant array of static storage, so it stays valid for the whole run
    // and callers need not copy it. The same holds for the three functions below.
    return kGroups;
}

std::span<const FeatureCheck> FeatureChecks() {
    return kChecks;
}

std::span<const FeatureSlider> FeatureSliders() {
    return kSliders;
}

std::span<const FeatureSeparator> FeatureSeparators() {
    return kSeparators;
}

}  // namespace dsptune
