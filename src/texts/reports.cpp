/*
 * Turns each event the program reports into one box, with its caption, body, buttons and icon, and
 * hands it to ui_.showBox. The numbered reports take both caption and body from the family's own
 * texts; many others look up a text table with language_ and fill its marks, and some are fixed
 * English. Only the methods that return a value pass on the user's answer; the rest drop it.
 * Progress is the exception that shows no box. Nothing here acts on the event itself, so saving,
 * retrying or stopping is up to the caller.
 */
#include "texts/reports.h"

#include <string>

#include "texts/paste_texts.h"
#include "texts/schedule_texts.h"
#include "texts/workspace_texts.h"

namespace signcast {
namespace {

// The detail, when there is one, starts on a line of its own below the text.
std::string joined(std::string_view text, Detail detail) {
    std::string s(text);
    if (detail) {
        s += '\n';
        s += *detail;
    }
    return s;
}

}  // namespace

// Text 0 of a family is its heading, and the kind's number follows it: kind 7 gives the heading
// and " # 7". The bodies are the texts at the kind's own number, so the enum values must match the
// numbering of the texts.
std::string Reports::caption(Family family, int kind) const {
    return std::string(text(family, 0)) + " # " + std::to_string(kind);
}

// Shows the box and returns; nothing here ends the program.
void Reports::fatal(FatalKind fatalKind, Detail detail) {
    const int kind = static_cast<int>(fatalKind);
    ui_.showBox({caption(Family::Fatal, kind), joined(text(Family::Fatal, kind), detail),
                 BoxButtons::Ok, BoxIcon::Stop});
}

void Reports::errorWithNumber(ErrorKind errorKind, Detail detail, int number) {
    const int kind = static_cast<int>(errorKind);
    // The number comes last, after the detail: a detail "Port" with number 3 ends the body with
    // the line "Port 3". Without a detail it follows the text itself.
    std::string body = joined(text(Family::Error, kind), detail) + " " + std::to_string(number);
    ui_.showBox({caption(Family::Error, kind), body, BoxButtons::Ok, BoxIcon::None});
}

BoxAnswer Reports::error(ErrorKind errorKind, Detail detail) {
    const int kind = static_cast<int>(errorKind);
    return ui_.showBox({caption(Family::Error, kind), joined(text(Family::Error, kind), detail),
                        BoxButtons::Ok, BoxIcon::None});
}

bool Reports::information(InfoKind infoKind, Detail detail, Ask ask) {
    const int kind = static_cast<int>(infoKind);
    BoxButtons buttons = ask == Ask::YesNo ? BoxButtons::YesNo : BoxButtons::Ok;
    BoxAnswer answer =
        ui_.showBox({caption(Family::Info, kind), joined(text(Family::Info, kind), detail), buttons,
                     BoxIcon::None});
    // False for an Ok box whatever the answer, so false means "no" only where the caller asked
    // with Ask::YesNo.
    return ask == Ask::YesNo && answer == BoxAnswer::Yes;
}

void Reports::maintenance(std::string_view text) {
    ui_.showBox({"Maintenance", std::string(text), BoxButtons::Ok, BoxIcon::None});
}

void Reports::maintenanceValue(std::string_view text, int number) {
    // Only the text is cut, to its first 490 characters; the number is added afterwards and so is
    // always shown whole. A shorter text is taken as it is.
    std::string body(text.substr(0, 490));
    body += " : " + std::to_string(number);
    ui_.showBox({"Maintenance", body, BoxButtons::Ok, BoxIcon::None});
}

void Reports::fontFileMissing() {
    ui_.showBox({"File error", "Cannot open font file", BoxButtons::Ok, BoxIcon::Warning});
}

// The number passed in counts from 0 and the one shown from 1: 0 is reported as message 1. The
// limit stands in the caption, not in the body.
void Reports::messageTooLong(int messageNumber) {
    ui_.showBox({"Maximum is 999.",
                 "Too many characters in message " + std::to_string(messageNumber + 1),
                 BoxButtons::Ok, BoxIcon::None});
}

void Reports::allSent(int leftOut, std::string_view until) {
    // Two texts make up the one body, with no space or line break put between them here.
    std::string body = std::string(text(Family::Info, 4)) + std::string(text(Family::Info, 5));
    // With nothing left out, `until` is not looked at. Otherwise an empty `until` means the
    // messages are left out for good, and a filled one goes into the text as the time they are
    // left out until.
    if (leftOut > 0) {
        const ScheduleText which =
            until.empty() ? ScheduleText::LeftOutForGood : ScheduleText::LeftOutUntil;
        body.push_back('\n');
        // The temporary from std::to_string lives until this whole statement ends, so the text can
        // be filled from it.
        body.append(filled(scheduleText(language_, which), {std::to_string(leftOut), until}));
    }
    ui_.showBox({"", body, BoxButtons::Ok, BoxIcon::None});
}

// The box tells the user that the text stays in the editor and that leaving the message saves
// again, so callers must keep the text after a failed save. Only the file's name is shown, without
// its folder.
void Reports::saveFailed(const std::filesystem::path& file, std::error_code why) {
    ui_.showBox({"File error",
                 "Cannot save " + file.filename().string() + ": " + why.message() +
                     "\nThe text stays in the editor; free some space or check the folder's "
                     "permissions, then leave the message again to save it.",
                 BoxButtons::Ok, BoxIcon::Warning});
}

// Goes through maintenance, so the box has that caption too. The version shown is part of this
// literal and has to be changed here by hand.
void Reports::credits() {
    maintenance("Signcast 2.4.0\nLED sign message editor\nWritten by the Signcast team");
}

// The caller picks the icon, as the same failure can weigh more for one file than for another.
void Reports::unreadable(const std::filesystem::path& file, std::error_code why, BoxIcon icon) {
    ui_.showBox({std::string(workspaceText(language_, WorkspaceText::FileError)),
                 filled(workspaceText(language_, WorkspaceText::CannotRead),
                        {file.filename().string(), why.message()}),
                 BoxButtons::Ok, icon});
}

void Reports::unreadableKept(const std::filesystem::path& file) {
    ui_.showBox({std::string(workspaceText(language_, WorkspaceText::FileError)),
                 filled(workspaceText(language_, WorkspaceText::UnreadableKept),
                        {file.filename().string()}),
                 BoxButtons::Ok, BoxIcon::Warning});
}

void Reports::controlCodes(const std::filesystem::path& file, int count) {
    ui_.showBox({std::string(workspaceText(language_, WorkspaceText::FileError)),
                 filled(workspaceText(language_, WorkspaceText::ControlCodes),
                        {file.filename().string(), std::to_string(count)}),
                 BoxButtons::Ok, BoxIcon::Warning});
}

// The replacements arrive as one finished string, already joined by the caller, and fill the
// text's single mark.
void Reports::pasteReplaced(std::string_view replacements) {
    ui_.showBox({std::string(pasteText(language_, PasteText::Caption)),
                 filled(pasteText(language_, PasteText::Replaced), {replacements}), BoxButtons::Ok,
                 BoxIcon::None});
}

// The position is shown as given, with nothing added, unlike the number in messageTooLong: the
// first character of the pasted text has to be passed as 1 for the sentence to be right.
void Reports::pasteRefused(std::string_view character, int position) {
    ui_.showBox(
        {std::string(pasteText(language_, PasteText::Caption)),
         filled(pasteText(language_, PasteText::Refused), {character, std::to_string(position)}),
         BoxButtons::Ok, BoxIcon::Warning});
}

void Reports::typedReplaced(std::string_view replacements) {
    ui_.showBox({std::string(pasteText(language_, PasteText::TypedCaption)),
                 filled(pasteText(language_, PasteText::TypedReplaced), {replacements}),
                 BoxButtons::Ok, BoxIcon::None});
}

// Only a clear Yes gives true; with any other answer the caller is told not to close.
bool Reports::closeWithoutSaving() {
    return ui_.showBox({std::string(workspaceText(language_, WorkspaceText::FileError)),
                        std::string(workspaceText(language_, WorkspaceText::CloseWithoutSaving)),
                        BoxButtons::YesNo, BoxIcon::Warning}) == BoxAnswer::Yes;
}

void Reports::settingsNotSaved(const std::filesystem::path& file, std::error_code why) {
    ui_.showBox({std::string(workspaceText(language_, WorkspaceText::FileError)),
                 filled(workspaceText(language_, WorkspaceText::SettingsNotSaved),
                        {file.filename().string(), why.message()}),
                 BoxButtons::Ok, BoxIcon::Warning});
}

// The caption comes from the workspace texts and the body from the schedule texts. The problem is
// put in as it is, so it must already be in the user's language.
void Reports::scheduleDamaged(const std::filesystem::path& file, std::string_view problem) {
    ui_.showBox({std::string(workspaceText(language_, WorkspaceText::FileError)),
                 filled(scheduleText(language_, ScheduleText::Damaged),
                        {file.filename().string(), problem}),
                 BoxButtons::Ok, BoxIcon::Warning});
}

void Reports::scheduleNotSaved(const std::filesystem::path& file, std::error_code why) {
    ui_.showBox({std::string(workspaceText(language_, WorkspaceText::FileError)),
                 filled(scheduleText(language_, ScheduleText::NotSaved),
                        {file.filename().string(), why.message()}),
                 BoxButtons::Ok, BoxIcon::Warning});
}

// The caption is the information heading alone, without the " # " and number that caption() would
// add.
bool Reports::rewriteUnits() {
    return ui_.showBox({std::string(text(Family::Info, 0)),
                        std::string(scheduleText(language_, ScheduleText::RewriteUnits)),
                        BoxButtons::YesNo, BoxIcon::None}) == BoxAnswer::Yes;
}

void Reports::unitsNotWritten(std::string_view problem) {
    ui_.showBox({std::string(workspaceText(language_, WorkspaceText::FileError)),
                 filled(scheduleText(language_, ScheduleText::UnitsNotWritten), {problem}),
                 BoxButtons::Ok, BoxIcon::Warning});
}

// Passes the label for cancelling along with the counts. It returns nothing, so a caller can't
// learn from this call whether the user cancelled.
void Reports::progress(std::string_view activity, std::size_t done, std::size_t total) {
    ui_.progress(activity, done, total, workspaceText(language_, WorkspaceText::Cancel));
}

// Shows the whole path, where the other file reports give only the name, so the user can see which
// folder was searched.
void Reports::resourceMissing(const std::filesystem::path& file) {
    ui_.showBox({"File error", "Cannot read " + file.string() + "\nPlease re-install software",
                 BoxButtons::Ok, BoxIcon::Stop});
}

}  // namespace signcast
