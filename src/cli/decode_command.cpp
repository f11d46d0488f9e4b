/*
 * Turns a mode file into a readable document, as text or JSON. RunDecode loads the file into a
 * fresh session, DecodeDocument builds a tree of nodes from it, and the finished tree is written
 * in one go. The helpers draw on different views of that one session: EQ bands are decoded from
 * the device's raw block, multi-word records come from the image, single values from the shadows,
 * and compressors and room from the working values. The session must therefore be loaded before
 * any section is built.
 */
#include <cstdio>

#include "cli/command.h"
#include "cli/decode_document.h"
#include "cli/file_errors.h"
#include "cli/output_document.h"
#include "core/dsp/band_record.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"
#include "core/link/codec.h"
#include "core/state/decode_image.h"
#include "core/state/default_image.h"
#include "core/state/device_state.h"
#include "core/state/mode_file.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"

namespace dsptune::cli {
namespace {

// Index of the English string in an EQ set's title and in a filter code's name.
constexpr int kEnglish = 1;

Node Identity(const IdentityRecord& id) {
    return Node::Object()
        .Add("protocol version", Node::Integer(id.protocolVersion()))
        .Add("model", Node::Text(id.modelName()))
        .Add("MCU version", Node::Text(id.mcuVersion()))
        .Add("DSP version", Node::Text(id.dspVersion()));
}

// A code that has no name still prints, as its number after the word "code", so an odd record
// stays visible in the document.
std::string CodeName(uint8_t code) {
    if (auto name = FilterCodeName(code)) return (*name)[kEnglish];
    return "code " + std::to_string(code);
}

Node EqSets(const DeviceState& device) {
    Node sets = Node::Array();
    for (int s = 0; s < kEqSetCount; ++s) {
        const EqSetInfo& info = kEqSets[size_t(s)];
        Node bands = Node::Array();
        // Sets differ in how many bands they have, so the bound comes from the set's own entry and
        // not from a shared constant.
        for (int b = 0; b < info.slotCount; ++b) {
            const uint8_t* record = &device.eqBlock[size_t(eq_record_offset(s, b))];
            // The span's length is fixed at compile time, so the 7 given here must equal
            // kBandRecordSize; changing one without the other is undefined behaviour.
            const EqBandRecord band =
                decode_band_record(std::span<const uint8_t, kBandRecordSize>(record, 7));
            bands.Push(Node::Object()
                           .Add("band", Node::Integer(b))
                           .Add("type", Node::Text(CodeName(band.code)))
                           .Add("code", Node::Integer(band.code))
                           .Add("Hz", Node::Number("%.0f", band.freqHz))
                           .Add("dB", Node::Number("%.1f", band.gainDb))
                           .Add("Q", Node::Number("%.3f", band.q)));
        }
        sets.Push(Node::Object()
                      .Add("set", Node::Integer(s))
                      .Add("title", Node::Text(info.title[kEnglish]))
                      .Add("bands", std::move(bands)));
    }
    return sets;
}

const char* Unit(uint8_t type) {
    switch (type) {
        case 1:
            return "%";
        case 4:
            return "ms";
        case 5:
            return "1/10000";
        default:
            return "";
    }
}

// Type 0 rows: the record's words as they stand in the image. The word count is the record layout's,
// which every image shares: a file's own count byte could claim words beyond the image.
Node RawWords(const Image& image, const ParameterRow& row) {
    Node words = Node::Array();
    // The lookup result is used directly, so each type 0 row that has an image offset must also
    // have a record in the default layout.
    const size_t count = FindDspRecord(DefaultRecordLayout(), row.module, row.address)->count;
    for (size_t i = 0; i < count; ++i) {
        char hex[12];
        // wordOffset counts bytes and a word takes 4, so the third word (i = 2) is read at
        // wordOffset + 8. Eight hex digits and the terminator need 9 of the 12 characters.
        std::snprintf(hex, sizeof hex, "%08X", GetU32(&image[size_t(row.wordOffset) + 4 * i]));
        words.Push(Node::Text(hex));
    }
    return words;
}

Node Parameters(const Session& session) {
    Node rows = Node::Array();
    for (const ParameterRow& row : ParameterTable()) {
        Node entry = Node::Object()
                         .Add("module", Node::Integer(row.module))
                         .Add("address", Node::Integer(row.address))
                         .Add("type", Node::Integer(row.type));
        // Tested before the type, because RawWords converts the offset to size_t and a negative
        // one would become a huge index.
        if (row.wordOffset < 0) {
            entry.Add("value", Node::Text("not in the image"));
        } else if (row.type == 0) {
            entry.Add("words", RawWords(session.device.image, row));
        } else {
            // Types 2 and 4 keep up to seven significant digits, so 0.25 prints as 0.25; the other
            // types are rounded to a whole number.
            const bool isFloat = row.type == 2 || row.type == 4;
            entry.Add("value",
                      Node::Number(isFloat ? "%.7g" : "%.0f", session.shadows.Get(row.module, row.address)));
            entry.Add("unit", Node::Text(Unit(row.type)));
        }
        rows.Push(std::move(entry));
    }
    return rows;
}

Node Compressors(const WorkingValues& working) {
    Node list = Node::Array();
    for (size_t i = 0; i < working.compressors.size(); ++i) {
        const CompressorSettings& c = working.compressors[i];
        list.Push(Node::Object()
                      .Add("channel", Node::Text(i < 8 ? "CH" + std::to_string(i + 1) : "Record"))
                      .Add("threshold dB", Node::Number("%.1f", c.threshold))
                      .Add("ratio", Node::Number("%.2f", c.ratio))
                      .Add("attack ms", Node::Number("%.3f", c.attack))
                      .Add("release ms", Node::Number("%.3f", c.release)));
    }
    return list;
}

Node Room(const WorkingValues& working) {
    // The order must match the indices of speakerX and speakerY: index 3, for example, is labelled
    // SBL. A new speaker needs its name at the same position here.
    static const char* const kSpeakers[kSpeakerCount] = {"L", "CEN", "R", "SBL", "SUB", "SBR", "SL", "SR"};
    const RoomGeometry& room = working.room;
    auto point = [](float x, float y) {
        // The plus flag prints the sign of positive coordinates too, so 1.5 becomes +1.5.
        return Node::Object().Add("x m", Node::Number("%+.1f", x)).Add("y m", Node::Number("%+.1f", y));
    };
    Node speakers = Node::Object();
    for (int k = 0; k < kSpeakerCount; ++k)
        speakers.Add(kSpeakers[k], point(room.speakerX[size_t(k)], room.speakerY[size_t(k)]));
    return Node::Object()
        .Add("width m", Node::Integer(room.width))
        .Add("length m", Node::Integer(room.length))
        .Add("listener", point(room.listenerX, room.listenerY))
        .Add("speakers", std::move(speakers));
}

}  // namespace

// Needs only the session, so it can be used where no identity record is at hand.
Node ParameterSections(const Session& session) {
    return Node::Object()
        .Add("parameters", Parameters(session))
        .Add("compressors", Compressors(session.working))
        .Add("room", Room(session.working))
        .Add("output channels", OutputChannels(session))
        .Add("record output", RecordOutput(session))
        .Add("placement", Placement(session))
        .Add("features", Features(session));
}

Node DecodeDocument(const Session& session, const IdentityRecord& identity) {
    return Node::Object()
        .Add("identity", Identity(identity))
        .Add("eq sets", EqSets(session.device))
        .Extend(ParameterSections(session));
}

// Argument errors return through UsageFail before the file is touched; a file that cannot be
// loaded returns through Fail with the reason.
int RunDecode(const Args& args) {
    std::string path;
    bool json = false;
    for (const std::string& a : args) {
        // The first argument that does not start with "--" is the file. A second one, or an
        // unknown option, is refused, while repeating --json changes nothing.
        if (a == "--json")
            json = true;
        else if (path.empty() && a.rfind("--", 0) != 0)
            path = a;
        else
            return UsageFail("decode: unexpected argument '" + a + "' (try --help)");
    }
    if (path.empty()) return UsageFail("decode needs a FILE (try --help)");

    Session session;
    const auto loaded = LoadModeFile(session, path);
    if (!loaded) return Fail(FileErrorText(loaded.failure()));
    // The load result also carries the file's identity record, which may be taken out only after
    // the failure check above.
    const Node document = DecodeDocument(session, *loaded);
    const std::string out = json ? document.ToJson() : document.ToText();
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace dsptune::cli
