#pragma once

// The numbers of the palette buttons and lists, which are also the command numbers: a button, an
// accelerator and a test all run a command by its number.

namespace signcast {

enum class Control : int {
    ZoomList = 1000,
    SpeedList = 1001,
    ModeList = 1002,
    FontSizeList = 1020,

    // Colour palette of palette profiles: colour codes 0..11.
    Colour0 = 1026,
    Colour11 = 1037,
    // First button of the two-row font palette (standard row, Normal); the colour palette's
    // thirteenth button carries the same number.
    StandardNormal = 1038,
    FancyShadow = 1047,
    // One-row font palette, aspects 0..4.
    OneRowNormal = 1050,
    OneRowShadow = 1054,

    Animation1 = 1055,
    Animation2 = 1056,
    Animation3 = 1057,
    Animation4 = 1058,
    Animation5 = 1059,
    Animation6 = 1060,
    Animation7 = 1061,
    Animation8 = 1062,
    Animation0 = 1063,
    InsertTime = 1064,
    InsertDate = 1065,
    Animation13 = 1066,
    Animation11 = 1067,
    Animation12 = 1068,
    Animation14 = 1069,
    Animation15 = 1070,

    MessageOnOff = 1071,
    FirstMessage = 1072,
    PreviousMessage = 1073,
    NextMessage = 1074,
    LastMessage = 1075,
    Preview = 1076,
    SendAll = 1077,
    NewMessage = 1078,
    Cut = 1079,
    Copy = 1080,
    OpenFontPalette = 1082,
    OpenColourPalette = 1083,
    Flash = 1084,
    AlignCentre = 1086,
    AlignRight = 1087,  // disabled, no command
    Header = 1088,
    OpenAnimationPalette = 1089,
    AlignLeft = 1090,
    Paste = 1092,

    // Colour palette of RGB profiles: 32 buttons, the last three hidden.
    RgbColour0 = 1094,
    RgbColour28 = 1122,
    RgbColour31 = 1125,

    Rainbow = 1134,  // hidden, no command

    // The Play window, beside Preview and Send All: outside the bars' own range.
    Play = 1135,     // this message, as Preview would send it; accelerator F5
    PlayAll = 1136,  // every message that is on, as Send All would; accelerator Shift+F5
    Runs = 1137,     // the current message's run rules and the week; accelerator F6

    Help = 40002,  // accelerator F1
};

// Icons of the buttons whose picture follows the state.
inline constexpr int kIconMessageOn = 135;
inline constexpr int kIconMessageOff = 196;
inline constexpr int kIconFlashOff = 157;
inline constexpr int kIconFlashOn = 197;
inline constexpr int kIconHeaderPresent = 195;
inline constexpr int kIconNoHeader = 146;

}  // namespace signcast
