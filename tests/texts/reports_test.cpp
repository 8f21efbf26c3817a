/*
 * Checks the wording and form of message boxes without a screen: Reports builds the caption, text,
 * icon and buttons, RecordingUi keeps the boxes in `boxes`, and the tests compare them in the
 * order shown. The first two tests call the text lookups directly. Answers to a question are
 * queued before the question is asked.
 */
#include "texts/reports.h"

#include <gtest/gtest.h>

#include "support/recording_ui.h"

namespace signcast {
namespace {

using testing::RecordingUi;

TEST(Texts, LanguageLetterIsComparedExactly) {
    EXPECT_EQ(languageFromLetter('F'), Language::French);
    EXPECT_EQ(languageFromLetter('G'), Language::German);
    EXPECT_EQ(languageFromLetter('I'), Language::Italian);
    EXPECT_EQ(languageFromLetter('S'), Language::Spanish);
    // Anything but the four capitals falls back to English: 'f' shows that case is not folded, and
    // '\0' that a missing letter is no error.
    for (char other : {'f', 'U', 'E', '\0'})
        EXPECT_EQ(languageFromLetter(other), Language::English);
}

TEST(Texts, KindsOutsideAFamilyGiveItsCaptionWord) {
    // Fatal 7, Error 10, Info 34 and Info -1 have no text of their own, so the caption word of the
    // language comes back. Info 33 and Error 5 do have one.
    EXPECT_EQ(familyText(Language::English, Family::Fatal, 7), "Fatal Error");
    EXPECT_EQ(familyText(Language::German, Family::Error, 10), "Fehler");
    EXPECT_EQ(familyText(Language::French, Family::Info, 34), "Info");
    EXPECT_EQ(familyText(Language::English, Family::Info, -1), "Info");
    EXPECT_EQ(familyText(Language::Italian, Family::Info, 33), "Text rainbow color");
    EXPECT_EQ(familyText(Language::Spanish, Family::Error, 5), "Muchos caracteres en el mensaje");
    EXPECT_EQ(colourName(28), "auto color");
    EXPECT_EQ(colourName(32), "red");
}

TEST(Reports, FatalFormWithDetail) {
    RecordingUi ui;
    Reports reports(ui);
    reports.fatal(FatalKind::BadText, "File: ./Editor.ini\nSection: Lumitext\nField: Display");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Fatal Error # 3");
    // The detail follows the kind's own text after a line break, and its own line breaks are kept.
    EXPECT_EQ(ui.boxes[0].text,
              "Configuration utility has not been run\nPlease run it from the start menu of Orion "
              "Signcast\nFile: ./Editor.ini\nSection: Lumitext\nField: Display");
    EXPECT_EQ(ui.boxes[0].icon, BoxIcon::Stop);
}

TEST(Reports, ErrorForms) {
    RecordingUi ui;
    Reports reports(ui);
    // Without a detail the number follows the text on the same line. With one, it follows the
    // detail on the next line, where the detail's own blank and the separating blank both stay:
    // "COM " and 3 give "COM  3".
    reports.errorWithNumber(ErrorKind::TooManyConfigurations, std::nullopt, 1600);
    reports.errorWithNumber(ErrorKind::NotConnected, "COM ", 3);
    // The language applies from here on, to caption and text alike; the two boxes already shown
    // stay English.
    reports.setLanguage(Language::French);
    reports.error(ErrorKind::PortError, "COM 2");
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].text, "Too many configurations 1600");
    EXPECT_EQ(ui.boxes[0].caption, "Error # 7");
    EXPECT_EQ(ui.boxes[1].text, "Display not connected\nCOM  3");
    EXPECT_EQ(ui.boxes[2].text, "Erreur de communication sur le port\nCOM 2");
    EXPECT_EQ(ui.boxes[2].caption, "Erreur # 4");
}

TEST(Reports, InformationIsYesOnlyWhenAskedAndChosen) {
    RecordingUi ui;
    Reports reports(ui);
    // The answers are used up in order, so the same question gives true and then false.
    ui.answers = {BoxAnswer::Yes, BoxAnswer::No};
    EXPECT_TRUE(reports.information(InfoKind::SendAllOthers, std::nullopt, Ask::YesNo));
    EXPECT_FALSE(reports.information(InfoKind::SendAllOthers, std::nullopt, Ask::YesNo));
    // A box that asks nothing has only an Ok button and returns false. A detail of one blank still
    // counts as a detail and adds a third line.
    EXPECT_FALSE(reports.information(InfoKind::NoCommunication, " ", Ask::No));
    EXPECT_EQ(ui.boxes[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(ui.boxes[2].buttons, BoxButtons::Ok);
    EXPECT_EQ(ui.boxes[2].text, "Communication to display failure\nCheck your connection\n ");
    EXPECT_EQ(ui.boxes[2].caption, "Info # 9");
}

TEST(Reports, FixedBoxes) {
    RecordingUi ui;
    Reports reports(ui);
    // The 600 characters are cut to 490 before " : 4" is added, so the number is not lost. This
    // number is printed as given.
    reports.maintenanceValue(std::string(600, 'x'), 4);
    // The message index counts from 0 and is shown counting from 1, so 4 becomes "message 5".
    reports.messageTooLong(4);
    reports.allSent();
    reports.fontFileMissing();
    EXPECT_EQ(ui.boxes[0].text, std::string(490, 'x') + " : 4");
    EXPECT_EQ(ui.boxes[0].caption, "Maintenance");
    EXPECT_EQ(ui.boxes[1].text, "Too many characters in message 5");
    EXPECT_EQ(ui.boxes[1].caption, "Maximum is 999.");
    EXPECT_EQ(ui.boxes[2].text,
              "All active messages have been sent to your sign.\n(A message is active only if its "
              "On/Off light is green).");
    EXPECT_EQ(ui.boxes[2].caption, "");
    EXPECT_EQ(ui.boxes[3].caption, "File error");
    EXPECT_EQ(ui.boxes[3].icon, BoxIcon::Warning);
}

}  // namespace
}  // namespace signcast
