#pragma once

// The settings record: Editor.ini and the display profile, read once at start-up, and what they
// say the sign offers.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/fixed_list.h"
#include "texts/reports.h"
#include "texts/texts.h"

namespace signcast {

inline constexpr int kColourCodes = 12;
inline constexpr int kModeCodes = 26;
inline constexpr int kSpeedCodes = 6;
inline constexpr int kAspects = 5;
inline constexpr int kCustomColours = 16;
inline constexpr int kListLimit = 40;  // entries a palette list holds
inline constexpr int kKeyMapLimit = 250;
inline constexpr int kPortNotSet = 255;
// Zoom levels 0..2 are 50, 75 and 100 %; the later ones are larger, for large screens.
inline constexpr int kZoomLevels = 8;

// Protocol levels 0..3 keep a colour code per character; level 4 (and above) a 24-bit colour.
enum class ColourModel { Palette, Rgb };

// Protocol level 2 is the eight-line protocol; levels 2 and 3 both drive an eight-line sign, which
// shows one line of the message at a time.
inline constexpr int kEightLineProtocol = 2;
constexpr bool isEightLineProtocol(int protocol) { return protocol == kEightLineProtocol; }
constexpr bool isEightLineSign(int protocol) { return protocol == 2 || protocol == 3; }

// True for the signatures whose signs take font table F1, the short one, where a font code carries
// its aspect.
bool signatureTakesTableF1(std::string_view signature);

// The font slots by size in rows; the fancy slots are the second style of a size.
inline constexpr int kSlot5 = 0;
inline constexpr int kSlot7 = 1;
inline constexpr int kSlot10 = 2;
inline constexpr int kSlot16 = 3;
inline constexpr int kSlot24 = 4;
inline constexpr int kSlot7Fancy = 5;
inline constexpr int kSlot16Fancy = 6;
inline constexpr int kSlot24Fancy = 7;
inline constexpr int kSlot15 = 8;
inline constexpr int kSlot15Fancy = 9;
constexpr bool isSevenRowSlot(int slot) { return slot == kSlot7 || slot == kSlot7Fancy; }
constexpr bool isSixteenRowSlot(int slot) { return slot == kSlot16 || slot == kSlot16Fancy; }

enum class FontSize : std::uint8_t {
    Rows5 = 0,
    Rows7 = 1,
    Rows10 = 2,
    Rows16 = 3,
    Rows24 = 4,
    Rows15 = 8
};

struct KeyPair {
    std::uint8_t typed = 0;
    int character = 0;
};

struct FontFlags {
    bool ss5 = false, ss7 = false, sf7 = false, sf10 = false, ss15 = false, sf15 = false,
         ss16 = false, sf16 = false, ss24 = false;
};

struct AspectFlags {
    bool normal = false, wide = false, doubleWide = false, characterFlash = false, shadow = false;
};

struct Settings {
    // Editor.ini, section Lumitext.
    std::string display;  // upper case after the name check
    std::string country = "UnitedStates";
    std::string helpDir;
    int comPort = kPortNotSet;
    int ethernetEnabled = 0;
    std::string ipAddress;  // empty unless the network is enabled
    int ipPort = 3001;
    int ipTimeout = 10000;
    int windowX = 10, windowY = 10, windowDX = 640, windowDY = 480;
    int zoom = 1;  // zoom index 0..kZoomLevels - 1
    // Editor.ini, other sections.
    FixedList<KeyPair, kKeyMapLimit> keyMap;
    int timeFormat = 0;
    int dateFormat = 0;
    // [Schedule] SendAtChanges=1: the editor, while open, sends at each change time of the
    // workspace's programme.
    bool sendAtChanges = false;

    // Derived while reading.
    std::string windowTitle;
    char languageLetter = 'U';
    std::filesystem::path profilePath;

    // The display profile.
    std::string name;
    std::string signature;
    int matrix = 1;
    int xres = -1, yres = -1;
    int numberOfMessages = -1;
    int protocol = -1;
    int numberOfLines = -1;
    int irLock = -1;
    std::array<bool, kColourCodes> colourOffered{};     // by colour code, as the palette pairs them
    std::array<bool, kColourCodes> colourKeyOffered{};  // by key number ColorN, for the load check
    std::array<int, kCustomColours> customColours{};
    std::array<bool, kModeCodes> modeOffered{};
    std::array<std::string, kSpeedCodes> speedTexts;
    FontFlags fonts;
    AspectFlags aspectKeys;
    bool justifyLeft = false;
    std::array<std::string, 14> animations;  // ani1..ani9, then ani12..ani16 on RGB profiles
    char animationPaletteVariant = 0;        // first letter of ani6, upper case
    int linesPerPage = 1;

    ColourModel colourModel() const {
        return protocol >= 4 ? ColourModel::Rgb : ColourModel::Palette;
    }
    bool isRgb() const { return colourModel() == ColourModel::Rgb; }
    Language language() const { return languageFromLetter(languageLetter); }
    bool eightLineSign() const { return isEightLineSign(protocol); }
    bool eightLineProtocol() const { return isEightLineProtocol(protocol); }
    bool takesFontTableF1() const { return signatureTakesTableF1(signature); }
    // The sign model "364" has animations of its own among the palette signs.
    bool isModel364() const { return signature == "364"; }
    // Lines that a mode or speed applies to together: 8 on the eight-line protocol.
    int pageSize() const { return eightLineProtocol() ? 8 : linesPerPage; }
    bool headerAllowed() const { return numberOfLines > 1; }
    // A header takes one line of a two-line sign and two of a taller one.
    int headerLinesAllowed() const { return !headerAllowed() ? 0 : numberOfLines == 2 ? 1 : 2; }

    FixedList<FontSize, 6> fontSizesOffered() const;
    FixedList<int, kAspects> aspectsOffered() const;
    bool flashOffered() const { return aspectKeys.characterFlash; }
    // Mode codes in list order: code order, with "Cycle color" second on RGB profiles.
    FixedList<int, kModeCodes> modesOffered() const;
    bool fontSlotOffered(int slot) const;
    // The character a typed code stands for after the key map.
    int mapKey(std::uint8_t typed) const;
};

// The list text of a display mode; code 13 depends on the colour model.
std::string_view modeName(int code, ColourModel model);

enum class ReadStatus { Ok, Fatal };

// Reads <folder>/Editor.ini and the display profile it names. A fatal error has been shown
// through `reports` when Fatal is returned; the caller ends the program with a failure status.
// The lines the sign shows at once, by the profile's `Protocol` and `Yres`.
int linesPerPageFor(int protocol, int yres);

ReadStatus readSettings(const std::filesystem::path& folder, Settings& settings, Reports& reports);

// Write-backs into <folder>/Editor.ini (the custom colours: into the profile). Each returns the
// first failure, if any; a file that could not be read whole is left as it is.
std::error_code writeWindowSettings(const std::filesystem::path& folder, const Settings& settings);
std::error_code writeCustomColours(const Settings& settings);
std::error_code writeSerialPort(const std::filesystem::path& folder, int port);
std::error_code writeSendAtChanges(const std::filesystem::path& folder, bool on);

std::filesystem::path editorIniPath(const std::filesystem::path& folder);

}  // namespace signcast
