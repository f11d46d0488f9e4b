#pragma once
// The level sliders of the output pages, 0..100 % each with its "%d%%" text: the direct, reverb,
// echo and music mixes of an output channel, and on the record page the record output's sends and
// its record level. The group only shows values and reports moves; the page writes them.
#include <QGroupBox>
#include <array>
#include <span>
#include <vector>

#include "gui/output/slider_row.h"
#include "gui/shared/language.h"

namespace dsptune {

class CMixControls : public QGroupBox {
    Q_OBJECT
  public:
    struct Row {
        int sliderId, captionId, valueId;
        TextPair caption;  // shown until the language table gives the caption
    };
    // Direct, Reverb, Echo, Music: sliders 1041..1044, captions 1123..1126, texts 1127..1130.
    static constexpr std::array<Row, 4> kMixRows{{
        {1041, 1123, 1127, {"直达声音量", "Direct"}},
        {1042, 1124, 1128, {"混响音量", "Reverb"}},
        {1043, 1125, 1129, {"回声音量", "Echo"}},
        {1044, 1126, 1130, {"音乐音量", "Music"}},
    }};

    CMixControls(std::span<const Row> rows, const TextPair& title, QWidget* parent);

    int RowCount() const { return int(rows_.size()); }
    // Programmatic: slider and text, nothing reported.
    void SetValue(int row, int percent);
    void Retranslate();

  signals:
    // The user moved the slider of a row to percent.
    void moved(int row, int percent);

  private:
    struct Shown {
        Row row;
        SliderRow controls;
    };
    std::vector<Shown> rows_;
    TextPair title_;
};

}  // namespace dsptune
