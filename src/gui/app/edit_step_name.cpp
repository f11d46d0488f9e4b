/*
 * Finds a name for an undo step from the list of what it changed. NameOfStep reduces fields, bands
 * and records to the set of modules they belong to, then picks the narrowest name that covers them
 * all: a single band, an EQ set, a module or a general phrase. Both languages are stored, and the
 * choice is made when the text is read.
 */
#include "gui/app/edit_step_name.h"

#include <set>

#include "core/dsp/eq_sets.h"
#include "core/output/output_channel.h"
#include "gui/shared/language.h"

namespace dsptune {
namespace {

// The subject of a speaker placement change, beside the DSP modules 1..14.
constexpr int kPlacementSubject = 0;

StepName Fixed(const TextPair& text) {
    return {QString::fromUtf8(text[0]), QString::fromUtf8(text[1])};
}

StepName ModuleName(int module) {
    // Output modules are numbered in a row, so the first one gives channel 1.
    if (module >= kFirstOutputModule && module < kFirstOutputModule + kOutputChannelCount) {
        const int channel = module - kFirstOutputModule + 1;
        return {QStringLiteral("通道%1").arg(channel), QStringLiteral("CH%1").arg(channel)};
    }
    switch (module) {
        case 1:
            return Fixed({"话筒", "Mic"});
        case 2:
            return Fixed({"回声", "Echo"});
        case 3:
            return Fixed({"混响", "Reverb"});
        case 4:
            return Fixed({"音乐", "Music"});
        case kRecordModule:
            return Fixed({"录音", "Record"});
        case kPlacementSubject:
            return Fixed({"音箱摆位", "Speaker placement"});
    }
    return Fixed({"激励器", "Exciter"});
}

// The microphone bass level is the one field of the EQ block not counted as placement; it belongs
// to module 1.
bool IsPlacementField(EqBlockField field) {
    return field != EqBlockField::kMicBassLevel;
}

}  // namespace

// Asked for at each call, so steps already on the stack follow a change of language.
QString StepName::text() const {
    return LanguageIndex() == 1 ? en : zh;
}

StepName NameOfStep(const EditDifference& difference) {
    // Sets drop duplicates: ten changed records of one module still count as one subject.
    std::set<int> subjects, sets;
    for (EqBlockField field : difference.fields)
        subjects.insert(IsPlacementField(field) ? kPlacementSubject : 1);
    for (const BandRef& band : difference.bands) {
        subjects.insert(kEqSets[size_t(band.set)].module);
        sets.insert(band.set);
    }
    for (const DspRecordRef& record : difference.records) subjects.insert(record.module);
    // The placement page's edits also reach the channels' level records.
    if (subjects.contains(kPlacementSubject)) return ModuleName(kPlacementSubject);
    // An empty difference has no subject and also gets this name, which keeps the later use of the
    // first subject valid.
    if (subjects.size() != 1) return Fixed({"多项参数", "Several settings"});
    // Only bands of a single EQ set changed, so its title is more exact than the module's name.
    // Bands from two sets of one module fall through to the module name.
    if (sets.size() == 1 && difference.records.empty() && difference.fields.empty()) {
        const EqText& title = kEqSets[size_t(*sets.begin())].title;
        StepName name{QString::fromUtf8(title[0]), QString::fromUtf8(title[1])};
        if (difference.bands.size() == 1) {
            // Bands are stored from 0 and shown from 1: band 4 alone gives " band 5" after the
            // title. With several bands the title stands alone.
            const int band = difference.bands.front().band + 1;
            name.zh += QStringLiteral(" 第%1段").arg(band);
            name.en += QStringLiteral(" band %1").arg(band);
        }
        return name;
    }
    return ModuleName(*subjects.begin());
}

}  // namespace dsptune
