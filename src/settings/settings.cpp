/*
 * Fills the Settings record from two ini files, answers what the sign offers, and writes a few
 * values back. readSettings works in two stages: readEditorIni supplies the language and the
 * display name, and from that name the path of the profile that readProfile then reads. Each stage
 * has its own Reader, whose failure flag turns later reads into no-ops, so one fatal box is shown
 * and the stages need few checks. The Settings queries work on the stored flags and touch no file.
 */
#include "settings/settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/profile_file.h"

namespace signcast {
namespace {

constexpr std::string_view kTitleSuffix = " Signcast II - 2.4.0.0";

// Colour keys Color0..Color11 and the colour code each offers a palette button for.
constexpr std::array<int, kColourCodes> kColourKeyToCode = {0, 1, 2, 3, 7, 5, 6, 4, 8, 9, 10, 11};

// Indexed by mode code, like kModeKeys and modeOffered, so the tables must keep one order. The
// texts differ from the keys at codes 4 and 5, which have a full stop here and none in the
// profile.
constexpr std::array<std::string_view, kModeCodes> kModeNames = {
    "Automode",  "Flash",     "Hold",       "Interlock", "Rotate s.", "Rotate c.", "Roll up",
    "Roll down", "Roll left", "Roll right", "Roll in",   "Roll out",  "Scroll",    "Slide",
    "Snow",      "Sparkle",   "Spray",      "Starburst", "Switch",    "Twinkle",   "Wipe up",
    "Wipe down", "Wipe left", "Wipe right", "Wipe in",   "Wipe out",
};

// The profile keys of the modes, in code order; code 13 depends on the colour model.
constexpr std::array<std::string_view, kModeCodes> kModeKeys = {
    "Automode",  "Flash",     "Hold",       "Interlock", "Rotate s", "Rotate c", "Roll up",
    "Roll down", "Roll left", "Roll right", "Roll in",   "Roll out", "Scroll",   "Slide",
    "Snow",      "Sparkle",   "Spray",      "Starburst", "Switch",   "Twinkle",  "Wipe up",
    "Wipe down", "Wipe left", "Wipe right", "Wipe in",   "Wipe out",
};
// Code 13 is "Slide" on a palette sign and "Cycle color" on an RGB one, both as list text and as
// profile key.
constexpr int kCycleColourCode = 13;

// What a sign can be: the smallest font is 5 rows, a line holds a few characters, and the
// largest signs made stay well inside these.
constexpr int kMinXres = 8, kMaxXres = 1024;
constexpr int kMinYres = 5, kMaxYres = 256;

// Changes ASCII a to z only, whatever the locale. Other bytes, such as those of accented letters,
// stay as they are and must match exactly when names are compared.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Reads keys in order and stops at the first fatal one; the fatal box has then been shown.
class Reader {
public:
    // Both arguments are held by reference and must outlive the Reader.
    Reader(const ProfileFile& file, Reports& reports) : file_(file), reports_(reports) {}

    bool failed() const { return failed_; }

    // "err" is the default handed to readString, so a missing key, an empty value and a value that
    // really reads "err" are all fatal. A text longer than `keep` is cut without complaint.
    std::string requiredText(std::string_view section, std::string_view key, std::size_t keep) {
        if (failed_) return {};
        std::string value = file_.readString(section, key, "err", 20);
        if (value.empty() || value == "err") {
            fail(FatalKind::BadText, section, key);
            return {};
        }
        return value.substr(0, keep);
    }

    // Only the first character counts, and letters only in upper case: "True" and "1" are true,
    // "F" and "0" false, while "true", "yes" and a missing key are fatal.
    bool boolean(std::string_view section, std::string_view key) {
        if (failed_) return false;
        std::string value = file_.readString(section, key, "", 20);
        char first = value.empty() ? 0 : value.front();
        if (first == '1' || first == 'T') return true;
        if (first != '0' && first != 'F') fail(FatalKind::BadBoolean, section, key);
        return false;
    }

    // -1 stands for a missing value, so a -1 written in the file cannot be told from it. After a
    // failure the result is -1 too.
    int profileInt(std::string_view section, std::string_view key) {
        return failed_ ? -1 : file_.readInt(section, key, -1);
    }

    // A size the sign must have: anything outside low..high (missing or not a number included)
    // is fatal, as the layout and every message would be built on it.
    int size(std::string_view section, std::string_view key, int low, int high) {
        int value = profileInt(section, key);
        if (!failed_ && (value < low || value > high)) fail(FatalKind::BadInteger, section, key);
        return value;
    }

    // Missing becomes 0, but other negative numbers pass through: -5 stays -5, which is how
    // readEditorIni can reject a negative time-out.
    int settingInt(std::string_view section, std::string_view key) {
        int value = profileInt(section, key);
        return value == -1 ? 0 : value;
    }

    // The current value goes in as the default, so a missing key keeps what the field held, such
    // as "UnitedStates" for the country of a fresh Settings.
    void optionalText(std::string_view section, std::string_view key, std::string& value) {
        if (!failed_) value = file_.readString(section, key, value, 256);
    }

    // Does not test the flag itself, so code that makes its own check must not call this after a
    // failure, or a second box appears.
    void fail(FatalKind kind, std::string_view section, std::string_view key) {
        std::string detail = "File: " + file_.path().string() +
                             "\nSection: " + std::string(section) + "\nField: " + std::string(key);
        reports_.fatal(kind, detail);
        failed_ = true;
    }

private:
    const ProfileFile& file_;
    Reports& reports_;
    bool failed_ = false;
};

// The profile file a display name stands for. The name comes from a settings file, so it may only
// name a file in the folder; letter case is matched loosely, as display names come from systems
// whose file names ignore it.
std::filesystem::path profilePathFor(const std::filesystem::path& folder,
                                     const std::string& display) {
    std::filesystem::path path = folder / (display + ".ini");
    // A name with a path separator is swapped for a fixed one inside the folder. No error is
    // raised here; it is left to readSettings, which opens the path.
    if (display.find_first_of("/\\") != std::string::npos) return folder / ".invalid-display-name";
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    const std::string wanted = upper(display + ".ini");
    // If the folder cannot be listed, the iterator equals the end and the loop is skipped. The
    // exact path is then returned, so a later error names the file the user expects.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (upper(entry.path().filename().string()) == wanted) return entry.path();
    return path;
}

void readEditorIni(const std::filesystem::path& folder, Settings& s, Reports& reports, Reader& in) {
    constexpr std::string_view kMain = "Lumitext";
    s.display = in.requiredText(kMain, "Display", 15);
    in.optionalText(kMain, "Country", s.country);
    s.languageLetter = s.country.empty() ? 0 : s.country.front();
    // Set as soon as the country is known, so that boxes for errors further on come in the user's
    // language.
    reports.setLanguage(s.language());
    in.optionalText(kMain, "HelpDir", s.helpDir);
    s.comPort = in.profileInt(kMain, "COM");
    if (s.comPort < 0) s.comPort = kPortNotSet;
    s.ethernetEnabled = in.profileInt(kMain, "EthernetEnabled");
    s.ipAddress.clear();
    s.ipPort = 3001;
    s.ipTimeout = 10000;
    // A missing EthernetEnabled was read as -1 and counts as off. The address then stays empty and
    // the port and time-out keep the defaults above.
    if (s.ethernetEnabled > 0) {
        std::string address = "0.0.0.0";
        in.optionalText(kMain, "IPAddress", address);
        s.ipAddress = address.substr(0, 63);
        // Only the low 16 bits are kept: 65536 becomes 0 and so the default 3001, while 65537
        // becomes port 1.
        s.ipPort = in.settingInt(kMain, "IPPort") & 0xFFFF;
        if (s.ipPort == 0) s.ipPort = 3001;
        s.ipTimeout = in.settingInt(kMain, "IPTimeout");
        if (s.ipTimeout == 0) s.ipTimeout = 10000;
        // A negative time-out would make every call on the link fail with a reason that names
        // nothing the user can find.
        if (s.ipTimeout < 0) in.fail(FatalKind::BadInteger, kMain, "IPTimeout");
    }
    s.windowX = in.settingInt(kMain, "WindowX");
    s.windowY = in.settingInt(kMain, "WindowY");
    if (s.windowX > 2000 || s.windowY > 10000) s.windowX = s.windowY = 10;
    s.windowDX = in.settingInt(kMain, "WindowDX");
    s.windowDY = in.settingInt(kMain, "WindowDY");
    // The area decides, not a single side: 300 by 300 is 90000 and is replaced, 1000 by 100 is
    // exactly 100000 and stays. The 64-bit product keeps large values from overflowing.
    if (static_cast<std::int64_t>(s.windowDX) * s.windowDY < 100000) {
        s.windowDX = 640;
        s.windowDY = 480;
    }
    // The file counts zoom from 1 and the record from 0, so a stored 3 gives index 2. A missing
    // key gives -1 and falls back to index 1.
    s.zoom = in.settingInt(kMain, "Zoom") - 1;
    if (s.zoom < 0 || s.zoom >= kZoomLevels) s.zoom = 1;

    s.keyMap.clear();
    // At most 127 pairs come from this range, well within kKeyMapLimit. A code that is missing or
    // mapped to 0 is not stored, and mapKey then returns it unchanged.
    for (int code = 128; code <= 254; ++code) {
        int value = in.settingInt("Fonts", std::to_string(code));
        if (value != 0) s.keyMap.push({static_cast<std::uint8_t>(code), value});
    }
    s.timeFormat = in.settingInt("Time", "Time format");
    s.dateFormat = in.settingInt("Date", "Date format");

    s.profilePath = profilePathFor(folder, s.display);
    s.windowTitle = s.display + " " + std::string(kTitleSuffix);
}

void readProfile(Settings& s, Reader& in) {
    constexpr std::string_view kDisplay = "Display";
    s.name = in.requiredText(kDisplay, "Name", 19);
    // Without this return an unread, empty name would fail the comparison below and show a second
    // box.
    if (in.failed()) return;
    s.display = upper(s.display);
    s.name = upper(s.name);
    if (s.name != s.display) {
        in.fail(FatalKind::BadDisplayName, kDisplay, "Name");
        return;
    }
    s.signature = in.requiredText(kDisplay, "Signature", 9);
    std::string matrix = in.requiredText(kDisplay, "Matrix", 19);
    char m = matrix.empty() ? 0 : matrix.front();
    // Unlike the booleans, an unexpected first character is not fatal here but gives 1.
    s.matrix = (m == '0' || m == 'F') ? 0 : (m == '2' || m == 'L') ? 2 : 1;
    s.xres = in.size(kDisplay, "Xres", kMinXres, kMaxXres);
    s.yres = in.size(kDisplay, "Yres", kMinYres, kMaxYres);
    s.numberOfMessages = in.profileInt(kDisplay, "Number of messages");
    s.protocol = in.profileInt(kDisplay, "Protocol");
    s.numberOfLines = in.profileInt(kDisplay, "Number of lines");
    if (s.protocol >= 4) s.irLock = in.profileInt(kDisplay, "IRLock");

    s.colourOffered.fill(false);
    s.colourKeyOffered.fill(false);
    // isRgb looks at s.protocol, which must therefore be read before this point. An RGB sign
    // offers colour code 0 alone and leaves the key flags false.
    if (s.isRgb()) {
        s.colourOffered[0] = true;
        for (int i = 0; i < kCustomColours; ++i) {
            char key[8];
            std::snprintf(key, sizeof key, "RGB_%X", i);
            // A missing custom colour is not fatal and is kept as -1.
            s.customColours[static_cast<std::size_t>(i)] = in.profileInt("Custom Color", key);
        }
    } else {
        // The leading probes of a few keys make a damaged colour section fail early.
        for (int key : {0, 2, 5, 8, 0})
            in.requiredText("Colors", "Color" + std::to_string(key), 19);
        for (int key = 0; key < kColourCodes; ++key) {
            // Each key must be present, and the length of its text switches the colour: three or
            // more characters offer it, one or two do not.
            bool offered = in.requiredText("Colors", "Color" + std::to_string(key), 19).size() > 2;
            s.colourKeyOffered[static_cast<std::size_t>(key)] = offered;
            // Color4 sets code 7 and Color7 sets code 4; the other keys set the code of their own
            // number.
            s.colourOffered[static_cast<std::size_t>(
                kColourKeyToCode[static_cast<std::size_t>(key)])] = offered;
        }
    }

    for (int code = 0; code < kModeCodes; ++code) {
        std::string_view key = kModeKeys[static_cast<std::size_t>(code)];
        if (code == kCycleColourCode && s.isRgb()) key = "Cycle color";
        s.modeOffered[static_cast<std::size_t>(code)] = in.boolean("Modes", key);
    }

    constexpr std::array<std::string_view, kSpeedCodes> kSpeedKeys = {"Nohold", "Speed1", "Speed2",
                                                                      "Speed3", "Speed4", "Speed5"};
    for (std::size_t i = 0; i < kSpeedKeys.size(); ++i)
        s.speedTexts[i] = in.requiredText("Speeds", kSpeedKeys[i], 15);

    FontFlags& f = s.fonts;
    // The pointers lead into s.fonts, so each flag is stored as it is read. The order of the pairs
    // decides which of several bad keys the box names.
    for (auto [key, flag] : {std::pair{"ss5", &f.ss5},
                             {"ss7", &f.ss7},
                             {"sf7", &f.sf7},
                             {"sf10", &f.sf10},
                             {"ss15", &f.ss15},
                             {"sf15", &f.sf15},
                             {"ss16", &f.ss16},
                             {"sf16", &f.sf16},
                             {"ss24", &f.ss24}})
        *flag = in.boolean("Font", key);
    AspectFlags& a = s.aspectKeys;
    for (auto [key, flag] : {std::pair{"Normal", &a.normal},
                             {"Wide", &a.wide},
                             {"Double wide", &a.doubleWide},
                             {"Character flash", &a.characterFlash},
                             {"Shadow", &a.shadow}})
        *flag = in.boolean("Font aspect", key);
    s.justifyLeft = in.boolean("Justify", "left");

    std::size_t slot = 0;
    for (int n = 1; n <= 16; ++n) {
        // Slots 0 to 8 take ani1 to ani9. On RGB profiles slots 9 to 13 take ani12 to ani16, which
        // fills the 14 places exactly, so this condition and the array size must change together.
        if (n == 10 || n == 11 || (n >= 12 && !s.isRgb())) continue;
        s.animations[slot++] = in.requiredText("Animations", "ani" + std::to_string(n), 14);
    }
    // Index 5 holds ani6. The letter is raised to upper case because animationTemplateName
    // compares with capitals only.
    char variant = s.animations[5].empty() ? 0 : s.animations[5].front();
    s.animationPaletteVariant =
        (variant >= 'a' && variant <= 'z') ? static_cast<char>(variant - 'a' + 'A') : variant;

    s.linesPerPage = linesPerPageFor(s.protocol, s.yres);
}

}  // namespace

// The whole signature is compared, so "364" matches and "3640" does not.
bool signatureTakesTableF1(std::string_view signature) {
    static constexpr std::array<std::string_view, 4> kTableF1Signatures = {"364", "966", "144",
                                                                           "145"};
    return std::find(kTableF1Signatures.begin(), kTableF1Signatures.end(), signature) !=
           kTableF1Signatures.end();
}

// The eight-line test comes first because the height does not matter there: protocol 3 with 16
// rows gives 1. On other signs 7 rows give 1 line, 16 give 2 and 24 give 3.
int linesPerPageFor(int protocol, int yres) {
    if (isEightLineSign(protocol)) return 1;
    return yres > 20 ? 3 : yres > 8 ? 2 : 1;
}

std::filesystem::path editorIniPath(const std::filesystem::path& folder) {
    return folder / "Editor.ini";
}

// The profile can be opened only after the first stage has set profilePath. Open errors are
// reported here and bad values inside the Reader, so the caller has no box of its own to show. On
// Fatal the record may be partly filled.
ReadStatus readSettings(const std::filesystem::path& folder, Settings& settings, Reports& reports) {
    ProfileFile editorIni = ProfileFile::open(editorIniPath(folder));
    if (editorIni.error()) {
        reports.unreadable(editorIni.path(), editorIni.error(), BoxIcon::Stop);
        return ReadStatus::Fatal;
    }
    Reader editor(editorIni, reports);
    readEditorIni(folder, settings, reports, editor);
    if (editor.failed()) return ReadStatus::Fatal;
    ProfileFile profile = ProfileFile::open(settings.profilePath);
    if (profile.error()) {
        reports.unreadable(profile.path(), profile.error(), BoxIcon::Stop);
        return ReadStatus::Fatal;
    }
    Reader display(profile, reports);
    readProfile(settings, display);
    return display.failed() ? ReadStatus::Fatal : ReadStatus::Ok;
}

// Either style of a size is enough to offer it. The push order is the order of the result, with 16
// rows ahead of 15.
FixedList<FontSize, 6> Settings::fontSizesOffered() const {
    FixedList<FontSize, 6> sizes;
    if (fonts.ss5) sizes.push(FontSize::Rows5);
    if (fonts.ss7 || fonts.sf7) sizes.push(FontSize::Rows7);
    if (fonts.sf10) sizes.push(FontSize::Rows10);
    if (fonts.ss16 || fonts.sf16) sizes.push(FontSize::Rows16);
    if (fonts.ss15 || fonts.sf15) sizes.push(FontSize::Rows15);
    if (fonts.ss24) sizes.push(FontSize::Rows24);
    return sizes;
}

FixedList<int, kAspects> Settings::aspectsOffered() const {
    FixedList<int, kAspects> aspects;
    if (aspectKeys.normal) aspects.push(0);
    if (aspectKeys.wide) aspects.push(1);
    if (aspectKeys.doubleWide) aspects.push(2);
    // Aspect 3 has no profile key of its own and needs both the wide and the double wide one.
    // Character flash is not in this list; flashOffered answers for it.
    if (aspectKeys.wide && aspectKeys.doubleWide) aspects.push(3);
    if (aspectKeys.shadow) aspects.push(4);
    return aspects;
}

FixedList<int, kModeCodes> Settings::modesOffered() const {
    FixedList<int, kModeCodes> modes;
    auto offered = [&](int code) { return modeOffered[static_cast<std::size_t>(code)]; };
    if (offered(0)) modes.push(0);
    // Code 13 is taken out of turn here, and the loop skips it so that it is not listed twice.
    // With codes 0, 1 and 13 offered, an RGB profile gives 0, 13, 1 and a palette profile 0, 1,
    // 13.
    if (isRgb() && offered(kCycleColourCode)) modes.push(kCycleColourCode);
    for (int code = 1; code < kModeCodes; ++code)
        if (offered(code) && !(isRgb() && code == kCycleColourCode)) modes.push(code);
    return modes;
}

// Both slots of a size share one answer: for seven rows, ss7 or sf7 alone offers slots 1 and 5.
bool Settings::fontSlotOffered(int slot) const {
    switch (slot) {
        case kSlot7:
        case kSlot7Fancy:
            return fonts.ss7 || fonts.sf7;
        case kSlot10:
            return fonts.sf10;
        case kSlot16:
        case kSlot16Fancy:
            return fonts.ss16 || fonts.sf16;
        case kSlot24:
        case kSlot24Fancy:
            return fonts.ss24;
        case kSlot15:
            return fonts.ss15 || fonts.sf15;
        default:
            return true;
    }
}

// The first pair for a code wins. Codes without a pair stand for themselves, among them everything
// below 128, which readEditorIni never stores.
int Settings::mapKey(std::uint8_t typed) const {
    for (const KeyPair& pair : keyMap)
        if (pair.typed == typed) return pair.character;
    return typed;
}

std::string_view modeName(int code, ColourModel model) {
    // A code outside the table gives an empty text instead of an access past its end.
    if (code < 0 || code >= kModeCodes) return {};
    if (code == kCycleColourCode && model == ColourModel::Rgb) return "Cycle color";
    return kModeNames[static_cast<std::size_t>(code)];
}

// A failed write does not stop the remaining keys, and the first error is the one returned. Zoom
// gets back the 1 that readEditorIni subtracts.
std::error_code writeWindowSettings(const std::filesystem::path& folder, const Settings& s) {
    const auto path = editorIniPath(folder);
    std::error_code failure;
    for (auto [key, value] : {std::pair{"WindowX", s.windowX},
                              {"WindowY", s.windowY},
                              {"WindowDX", s.windowDX},
                              {"WindowDY", s.windowDY},
                              {"Zoom", s.zoom + 1}}) {
        std::error_code why =
            writeProfileString(path, "Lumitext", key, std::to_string(value) + " ");
        if (!failure) failure = why;
    }
    return failure;
}

std::error_code writeCustomColours(const Settings& s) {
    std::error_code failure;
    for (int i = 0; i < kCustomColours; ++i) {
        // The longest key, "RGB_F", needs 6 bytes with its terminator. A colour of -1 prints as
        // 0xFFFFFFFF, which needs 11 and fits as well.
        char key[8], value[16];
        std::snprintf(key, sizeof key, "RGB_%X", i);
        std::snprintf(value, sizeof value, "0x%06X",
                      static_cast<unsigned>(s.customColours[static_cast<std::size_t>(i)]));
        std::error_code why = writeProfileString(s.profilePath, "Custom Color", key, value);
        if (!failure) failure = why;
    }
    return failure;
}

// Changes the file only; comPort in a Settings record already read keeps its old value.
std::error_code writeSerialPort(const std::filesystem::path& folder, int port) {
    return writeProfileString(editorIniPath(folder), "Lumitext", "COM", std::to_string(port));
}

}  // namespace signcast
