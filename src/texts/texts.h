#pragma once

// The program's texts in its five languages, and the colour names of the RGB palette tips.

#include <string_view>

namespace signcast {

enum class Language { English, French, German, Italian, Spanish };

// The language that the first letter of the Country setting selects. The comparison is exact:
// only the capitals F, G, I and S select a language other than English.
Language languageFromLetter(char letter);

enum class Family { Fatal, Error, Info };

// The kinds of each family by their row in its table; row 0 is the family's caption word.
enum class FatalKind {
    BadBoolean = 1,
    BadInteger = 2,
    BadText = 3,
    TooManyMessages = 4,
    DataError = 5,
    BadDisplayName = 6,
};
enum class ErrorKind {
    NotConnected = 1,
    WrongDisplayType = 2,
    TooManyMessages = 3,
    PortError = 4,  // "Check communication port", with the port or address as its detail
    TooManyCharacters = 5,
    TooMuchData = 6,
    TooManyConfigurations = 7,
};
enum class InfoKind {
    SendAllOthers = 1,
    HelpHint = 2,
    AllSent = 4,
    ActiveMeaning = 5,
    NoCommunication = 9,  // when no link to the sign is known
    FirstTip = 10,        // the tool tips follow in the order of the tip areas
};

// Entry `kind` of the family in the language; a kind outside the family gives entry 0, the
// family's caption word.
std::string_view familyText(Language language, Family family, int kind);

// What the Player finds hard to read on the sign.
enum class ReadabilityKind { ShortPage, FastBlink, DarkCharacter, ShowsNothing, LongLoop };
std::string_view readabilityText(Language language, ReadabilityKind kind);

// The Play window's texts, and the tip of its button.
enum class PlayTextKind {
    Title,
    Play,
    Pause,
    Step,
    Speed,
    Message,
    Page,
    WholeLoop,
    Pages,
    Warnings,
    NoWarnings,
    NothingToPlay,
    Tip,
    At,  // what Play All plays: what runs now, or at a picked day and time
    AtNow,
    AtPicked,
};
std::string_view playText(Language language, PlayTextKind kind);

// The English colour name of an RGB palette button (0..31); other indexes give entry 0.
std::string_view colourName(int index);

}  // namespace signcast
