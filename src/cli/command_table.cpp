/*
 * Holds the table that drives the command-line tool: for each command its name, usage, summary,
 * the function that runs it, and where needed further help and its own options. The parser makes a
 * subcommand of each entry and hands the words and options to the entry's function, and the help
 * texts are printed from the same strings. The long texts above the table are plain help; they
 * state ranges and defaults but enforce none. The table is built once, on the first call of
 * Commands(), and its order is also the order of the overview.
 */
#include "cli/command.h"

namespace dsptune::cli {

namespace {

// CommandHelpText appends a details text as it stands, after the options and the connection text,
// so each line needs its own newline. The limits here are for the reader: the words reach
// RunOutput as typed, and "level direct 120" is not stopped by the parser.
constexpr const char* kOutputDetails =
    "settings:\n"
    "  role FL|FR|SL|SR|SUB|CEN|SBL|SBR\n"
    "  mute on|off\n"
    "  polarity normal|inverted\n"
    "  level direct|reverb|echo|music PERCENT      0..100 (also rec)\n"
    "  level placement PERCENT                     0..500\n"
    "  level record PERCENT                        0..100, rec only\n"
    "  compressor THRESHOLD RATIO ATTACK RELEASE   -60..0 dB, 1.0..30.0 :1, 1..100 ms, 1..1000 ms (also "
    "rec)\n"
    "  compressor on|off                           (also rec)\n"
    "  delay MS|on|off                             1.4..100.0 ms\n"
    "  delay-mode whole|high ROW                   ROW 0..25: split at 500..3000 Hz\n"
    "  crossover FAMILY lp|hp FREQ                 FAMILY 0..10 in the Type list order, 20..20000 Hz\n"
    "  reset-eq                                    flat EQ; a SUB channel gets a 100 Hz low-pass\n"
    "  eq-bypass on|off                            (also rec)\n"
    "  copy-to CH2                                 make CH2 like CH (levels, delay, compressor, EQ)\n"
    "The processor is read first. --linked applies level direct..music, compressor, delay-mode (the\n"
    "mode; the split row stays on CH), crossover, reset-eq and eq-bypass to CH's linked set with every\n"
    "pair (FL+FR, SL+SR, SBL+SBR) linked; SUB and CEN never spread.\n";

// The two ranges belong together: positions count from the centre, so half of the largest side, 10
// metres, gives the limit of 5.0 either way. Note that "speaker" takes a position name while
// "locate" takes a channel.
constexpr const char* kRoomDetails =
    "actions:\n"
    "  size W L                                    whole metres 1..10\n"
    "  listener X Y                                metres from the centre, -5.0..+5.0\n"
    "  speaker L|CEN|R|SBL|SUB|SBR|SL|SR X Y       metres from the centre, -5.0..+5.0\n"
    "  reset                                       default room, every room level 0 dB\n"
    "  locate CH|none                              let the processor identify CH's speaker\n"
    "Positions are clamped into the room; a moved point rewrites the distance levels it changes.\n";

// music-level has two forms under one name, four numbers or a single on/off word, so the number of
// words tells them apart.
constexpr const char* kFeaturesDetails =
    "features:\n"
    "  mic-bass DB                                 microphone bass level, -40..0 dB\n"
    "  music-level THRESHOLD RATIO ATTACK RELEASE  -60..0 dB, 1.0..30.0 :1, 1..100 ms, 1..1000 ms\n"
    "  music-level on|off\n";

// Of the block's 30 bytes the processor reports 16, which leaves 14 zeros at the end of a saved
// file. Loading that file carries those zeros into the block as well, whereas a file cut to 16
// bytes would leave bytes 16..29 alone.
constexpr const char* kRemoteDetails =
    "actions:\n"
    "  save FILE.remo                              read the processor's remote block into a remote file\n"
    "  load FILE.remo                              write a remote file's bytes to the processor\n"
    "  learn KEY [--timeout S]                     learn KEY and print its code (wait S s, default 30)\n"
    "KEY is 1..25 or its English caption (Power, Home, ..., \"Mic Vol+\", ..., \"Down Tone\"). The file's\n"
    "extension is made .remo. The processor reports bytes 0..15 of its block only; a saved file holds\n"
    "zero in bytes 16..29, and a file shorter than 30 bytes changes only the bytes it holds.\n";
// The last rule depends on which keys are given together. With "mic-start 60 mic-max 40" the start
// is above the maximum and nothing is written; "mic-max 40" alone, with a start of 60 on the
// processor, brings the start down to 40.
constexpr const char* kSettingsDetails =
    "keys:\n"
    "  save-mode power|mode                        volumes saved with power cycles or with the mode\n"
    "  mic-start off|N, music-start off|N          volume set at power-on, 1..the maximum\n"
    "  mic-max N, music-max N                      maximum volume, 1..99\n"
    "  lock on|off                                 front-panel lock\n"
    "  power-on auto|m1..m4                        mode used at power-on\n"
    "  hdmi-mute on|off                            HDMI output mute\n"
    "  route sl-sr|sbl-sbr|both                    DTS/AC3 surround channels\n"
    "Every change goes out in one write. A start volume above its maximum (given in the same command\n"
    "or read from the processor) is refused and nothing is written; a lower maximum brings a start\n"
    "volume not given down to it.\n";
// The index range spans 14 sources, but which of them can be chosen depends on the model, so a
// valid number alone does not settle it.
constexpr const char* kInputDetails =
    "SOURCE: an index 0..13 or a caption, among the sources of the processor's model and device extras\n"
    "(the processor is read first). PERCENT 0..100.\n";

// Shared opening of the import-eq and export-eq texts, so that both describe SET in the same
// words. The range covers 16 sets.
constexpr const char* kEqSetText =
    "SET: 0..15 or the set's name (\"Mic A EQ\", \"Music EQ\", \"CH1 EQ\", ...). A channel EQ has 9 filters\n"
    "(its crossover band belongs to the output command).\n";

// A std::string because the shared opening is joined on at run time. The table keeps its c_str(),
// so the string must stay unchanged, and Commands() must not be called from another file's static
// initialiser, which could run before this string exists. In the text, lines count from 1 and
// bands from 0: the first filter line sets band 0.
const std::string kImportEqDetails =
    std::string(kEqSetText) +
    "One filter per line:\n"
    "  Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41\n"
    "types PK, LS/LSC and HS/HSC (Gain, optional Q), LP/LPQ and HP/HPQ (optional Q), None; OFF lines and\n"
    "None give a flat band. Line n goes to band n-1; later bands stay. Frequencies are clamped to\n"
    "20..20000 Hz, gains to -15..15 dB, each with a warning; more filters than bands, or a notch (NO),\n"
    "fail with the line number and nothing changed.\n";

// The table holds a pointer into this string too, under the same conditions as kImportEqDetails.
// Since a band that cannot be written makes the command fail with nothing printed, redirected
// output never holds half a set.
const std::string kExportEqDetails =
    std::string(kEqSetText) +
    "One line per filter, in the form import-eq reads:\n"
    "  Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.410\n"
    "PK, LS and HS with Gain and Q, LPQ and HPQ with Q, OFF for a band that is off; importing the text\n"
    "into the same set gives the same bands. A band of any other filter code fails with the band's\n"
    "number, and nothing is printed.\n";

// Belongs to the plug entry alone; plugs and scene share its folder option but have no details
// text. The timeout and folder defaults are repeated in the two options below and have to be
// changed along with them.
constexpr const char* kPlugDetails =
    "Each action waits for the plug controller's answer (adding and removing: the plug's button held\n"
    "3 s, twice when adding; --timeout S, default 30) and prints the prompts as they come. Learned\n"
    "keys are kept in the plug's IR key file under --plug-folder DIR (default ~/Documents/QUILL/Plug).\n";

// Copied into the entries of plugs, plug and scene, so a change here shows in the help of all
// three.
const CommandOption kPlugFolderOption{"--plug-folder", "DIR",
                                      "the folder of the IR key files (default ~/Documents/QUILL/Plug)"};
// The default is text only. When the option is not given the parser passes nothing on, so the
// function that runs the command has to supply the 30 seconds itself. The remote entry words its
// own --timeout separately.
const CommandOption kPlugTimeoutOption{"--timeout", "S",
                                       "wait S seconds for the plug controller's answer (default 30)"};

// --watch may stand without a number because its placeholder in the table is in brackets. "--watch
// 0.5" asks twice a second, and 0.1, the smallest interval, ten times.
constexpr const char* kStatusDetails =
    "Shows the six level meters (0..255), the music pitch and input format, the two wireless\n"
    "microphones (RF, AF and battery 0..5 bars, receiver frequency) and the converters. --watch asks\n"
    "again every SECONDS (default 1, at least 0.1) until Ctrl-C, which ends with exit status 0.\n";

// An empty list and a device that may not be opened both end with status 0, so a script has to
// look at the output, not the status, to learn whether a processor can be used.
constexpr const char* kListDetails =
    "One line per processor: its path, product and serial number strings where the system gives\n"
    "them, and \"access denied\" for one this user may not open (the fix follows on standard error).\n"
    "No processor prints \"no processor on USB\" (with --json an empty list); the exit status is 0\n"
    "either way, 1 only when the HID devices cannot be enumerated. --simulate lists the simulated\n"
    "processor (DSPTUNE_SIMULATE_ACCESS_DENIED=1: as one whose device this user may not open).\n";

}  // namespace

// Returns the same vector on each call. ParseCommandLine relies on this when it turns an entry's
// address into a table position, so returning a fresh copy would break it.
const std::vector<Command>& Commands() {
    // Fields are filled by position: an entry with options but no details, such as write, needs
    // the nullptr between them. Names must be unique, and "help" is taken by the parser's own
    // command. The word CONNECTION in a usage adds the connection text to that command's help. An
    // option named in a usage must also be in the entry's options to be parsed, except --json and
    // the connection options, which the parser accepts everywhere. diff gives statuses 1 and 2
    // meanings of its own.
    static const std::vector<Command> commands = {
        {"default-mode", "FILE", "write the factory-default parameter set as a mode file", RunDefaultMode},
        {"decode", "FILE [--json]",
         "print identity, EQ bands, every parameter, the compressors and the room of a mode file", RunDecode},
        {"info", "[CONNECTION]", "show the processor's model, protocol version, MCU and DSP texts and slot",
         RunInfo},
        {"read", "FILE [CONNECTION]", "read the processor's whole state and save it as a mode file", RunRead},
        {"write",
         "FILE [--verify] [CONNECTION]",
         "write a mode file to the processor (a name starting m1..m4 is also stored in that slot); --verify "
         "reads the image back and compares",
         RunWrite,
         nullptr,
         {{"--verify", nullptr, "read the image back and compare"}}},
        {"set", "MODULE ADDRESS VALUE [CONNECTION]",
         "set one parameter (MODULE 1..14 or mic, echo, reverb, music, out1..out8, rec, exciter; VALUE in "
         "its units: %, ms, ...)",
         RunSet},
        {"set-band", "SET BAND TYPE FREQ GAIN Q [CONNECTION]",
         "commit one EQ band: TYPE OFF, PEQ, LP, HP, LS, HS or a filter code 0..21; Hz, dB", RunSetBand},
        {"output",
         "CH SETTING VALUE... [--linked] [CONNECTION]",
         "change one setting of output channel CH (1..8) or of the record output (rec)",
         RunOutput,
         kOutputDetails,
         {{"--linked", nullptr, "apply the setting to CH's linked set"}}},
        {"room", "ACTION VALUE... [CONNECTION]", "change the room model of the speaker placement", RunRoom,
         kRoomDetails},
        {"features", "FEATURE VALUE... [CONNECTION]",
         "set the microphone bass level or the automatic music input level control", RunFeatures,
         kFeaturesDetails},
        {"remote",
         "save FILE.remo | load FILE.remo | learn KEY [--timeout S] [CONNECTION]",
         "save or load the processor's remote block, or learn one key of the remote (KEY 1..25 or its "
         "English "
         "caption)",
         RunRemote,
         kRemoteDetails,
         {{"--timeout", "S", "learn: wait S seconds for the key (default 30)"}}},
        {"settings", "[--json] | KEY VALUE [KEY VALUE...] [CONNECTION]",
         "show the machine settings, or change them in one write", RunSettings, kSettingsDetails},
        {"factory-mode", "m1..m4 [CONNECTION]",
         "restore a mode slot's factory parameters and read the processor again", RunFactoryMode},
        {"input", "[--json] | select SOURCE | level SOURCE PERCENT [CONNECTION]",
         "list the music input sources with their levels (* the selected one), select one or set its level",
         RunInput, kInputDetails},
        {"import-eq",
         "FILTERS.txt SET [--into FILE.mode | CONNECTION]",
         "read filter text (as room-measurement programs export it) into an EQ set of the processor, or of a "
         "mode file with --into",
         RunImportEq,
         kImportEqDetails.c_str(),
         {{"--into", "FILE.mode", "edit the EQ set of this mode file instead"}}},
        {"export-eq", "FILE.mode SET", "print an EQ set of a mode file as filter text", RunExportEq,
         kExportEqDetails.c_str()},
        {"slot", "load|store N [CONNECTION]",
         "load mode slot N (1..4 or m1..m4; the processor switches its parameters and is read again), or "
         "store the processor's current parameters into it",
         RunSlot},
        {"status",
         "[--watch [SECONDS]] [--count N] [--json] [CONNECTION]",
         "show the processor's status report: levels, input format, wireless microphones, converters",
         RunStatus,
         kStatusDetails,
         {{"--watch", "[SECONDS]", "show it again every SECONDS (default 1) until interrupted"},
          {"--count", "N", "with --watch: stop after N reports"}}},
        {"list", "[--json]", "list the processors on USB with their access state", RunList, kListDetails},
        {"diff", "A.mode B.mode | A.mode [CONNECTION]",
         "list every parameter that differs between two mode files, or a mode file and the processor (exit "
         "status 0 the same, 1 different, 2 an error)",
         RunDiff},
        {"plugs",
         "[--json] [--plug-folder DIR] [CONNECTION]",
         "synchronise the smart plugs; list node, kind, name and last value, then the six scenes",
         RunPlugs,
         nullptr,
         {kPlugFolderOption}},
        {"plug",
         "NODE on|off|LEVEL|send KEY|learn KEY | add switch|dimmer NAME | remove [--timeout S] "
         "[--plug-folder DIR] [CONNECTION]",
         "switch or dim a plug (LEVEL 0..99), transmit or learn its infrared KEY 0..31, add or remove a plug",
         RunPlug,
         kPlugDetails,
         {kPlugTimeoutOption, kPlugFolderOption}},
        {"scene",
         "N [run] [--json] [--plug-folder DIR] [CONNECTION]",
         "show scene N (0..5: TV, Movie, Karaoke, Music, PowerON, "
         "PowerOFF) as the editor lists it, or run it",
         RunScene,
         nullptr,
         {kPlugFolderOption}},
    };
    // Pointers to entries, like the one ParsedCommandLine carries, stay valid because the vector
    // is static and const.
    return commands;
}

}  // namespace dsptune::cli
