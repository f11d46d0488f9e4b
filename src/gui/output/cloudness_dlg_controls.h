#pragma once
// The controls of the Features dialog as tables: its four groups, its check boxes and its sliders,
// each with its captions, place in its group, range, value text and the session state it reads and
// writes.
#include <cstdint>
#include <span>

#include "gui/shared/language.h"

namespace dsptune {

class Session;

struct FeatureGroup {
    int id;
    TextPair title;
    int column;  // of the dialog; groups stack in table order
};

// A check box writes at once when clicked; its cell in the group's grid spans span columns.
struct FeatureCheck {
    int id;
    TextPair text;
    int group, row, column, span;
    bool (*read)(const Session& session);
    void (*write)(Session& session, bool checked);
};

// A caption, a horizontal slider and its value text in three columns of the group's grid: block b
// takes the columns 4b..4b+2, a gap column apart. A caption that is a check box of the table is that
// check box.
struct FeatureSlider {
    int id, caption, value;
    TextPair captionText;
    int group, row, block;
    int minimum, maximum;
    int scale;            // slider positions per unit of the shown value (tenths of the ratio)
    const char* format;   // printf format of the shown value, a double
    bool fractionalText;  // a refresh shows the working value itself; otherwise truncated
    double (*read)(const Session& session);  // the working value in shown units
    void (*write)(Session& session, int position);
};

// A line across a group's grid in place of a row.
struct FeatureSeparator {
    int group, row;
};

std::span<const FeatureGroup> FeatureGroups();
std::span<const FeatureCheck> FeatureChecks();
std::span<const FeatureSlider> FeatureSliders();
std::span<const FeatureSeparator> FeatureSeparators();

// The explanation below the sub decay slider.
inline constexpr TextPair kSubDecayExplanation{
    "当检测到话筒信号时，超低音量自动调节成所设置的超低比例，1秒之后，超低音量逐渐恢复成正常比例",
    "When detected mic level,the SUB vol is auto decay."};
inline constexpr int kSubDecayGroup = 1141;
inline constexpr int kSubDecayTextRow = 2;

}  // namespace dsptune
