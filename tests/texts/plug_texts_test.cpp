// The value column of scene commands in both languages, and a plug name cut to 11 code units.
#include "texts/plug_texts.h"

#include <gtest/gtest.h>

#include "core/plugs/plug_control.h"
#include "core/plugs/plug_record.h"

namespace dsptune::testing {
namespace {

TEST(SceneValueText, AsTheScenePageShowsIt) {
    const struct {
        SceneCommand command;
        const char* chinese;
        const char* english;
    } cases[] = {
        {{6, 50}, "51", "51"},
        {{6, 1}, "1", "1"},
        {{6, 98}, "99", "99"},
        {{6, 99}, "开", "ON"},
        {{6, 0}, "关", "OFF"},
        {{kDelayTarget, 5}, "5秒", "5s"},
        {{7, 130}, "遥控键:Up", "遥控键:Up"},
        {{5, 255}, "255", "255"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SceneValueText(c.command, kChineseText, "Up"), c.chinese) << int(c.command.value);
        EXPECT_EQ(SceneValueText(c.command, kEnglishText, "Up"), c.english) << int(c.command.value);
    }
}

TEST(PlugRecord, KeepsElevenCodeUnitsAndRoundTrips) {
    const PlugRecord twelve{1, u"一二三四五六七八九十甲乙"};
    const PlugRecordBytes bytes = EncodePlugRecord(twelve);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[4], 0x00);  // 一 = U+4E00, little-endian
    EXPECT_EQ(bytes[5], 0x4E);
    EXPECT_EQ(bytes[26], 0);  // the terminating NUL
    EXPECT_EQ(DecodePlugRecord(bytes), (PlugRecord{1, u"一二三四五六七八九十甲"}));
    EXPECT_EQ(Utf8FromUtf16(Utf16FromUtf8("台灯 A")), "台灯 A");
}

}  // namespace
}  // namespace dsptune::testing
