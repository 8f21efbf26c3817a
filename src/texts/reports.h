#pragma once

// Every message box the program raises, built here from the texts so that each form and each
// fixed box is written down once.

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "texts/texts.h"
#include "texts/ui.h"

namespace signcast {

using Detail = std::optional<std::string_view>;

enum class Ask { No, YesNo };

class Reports {
public:
    explicit Reports(Ui& ui, Language language = Language::English)
        : ui_(ui), language_(language) {}

    Ui& ui() { return ui_; }
    Language language() const { return language_; }
    void setLanguage(Language language) { language_ = language; }
    std::string_view text(Family family, int kind) const {
        return familyText(language_, family, kind);
    }

    // The fatal form. The caller ends the program afterwards, with a failure exit status.
    void fatal(FatalKind kind, Detail detail);
    void errorWithNumber(ErrorKind kind, Detail detail, int number);
    BoxAnswer error(ErrorKind kind, Detail detail);
    // True only when asked and the user chose Yes.
    bool information(InfoKind kind, Detail detail, Ask ask);
    void maintenance(std::string_view text);
    void maintenanceValue(std::string_view text, int number);

    // Fixed English boxes.
    void fontFileMissing();
    void messageTooLong(int messageNumber);
    // The all-sent box; when the programme left messages out, how many and until when
    // ("2026-12-14 11:00"; empty when none of them runs in the coming year).
    void allSent(int leftOut = 0, std::string_view until = {});
    void saveFailed(const std::filesystem::path& file, std::error_code why);
    // The credit box behind the hidden Ctrl, Shift, Num Lock sequence.
    void credits();
    // A file the program ships with (a palette template) is missing or damaged.
    void resourceMissing(const std::filesystem::path& file);

    // A file of the workspace exists but cannot be read (Stop: the program cannot go on).
    void unreadable(const std::filesystem::path& file, std::error_code why, BoxIcon icon);
    // The message being left came from a file that could not be read; it was not saved there.
    void unreadableKept(const std::filesystem::path& file);
    // A loaded file held `count` bytes the sign would take for codes; they became placeholders.
    void controlCodes(const std::filesystem::path& file, int count);
    // The save at closing failed; true when the user chose to close all the same.
    bool closeWithoutSaving();
    void settingsNotSaved(const std::filesystem::path& file, std::error_code why);
    // Pasted text: characters replaced for the sign's ("ł -> l, щ -> shch"), or one it has no
    // form for, at `position` of the text.
    void pasteReplaced(std::string_view replacements);
    void pasteRefused(std::string_view character, int position);
    // A typed character stored as other characters, as pasted text would be ("þ -> th").
    void typedReplaced(std::string_view replacements);
    // The workspace's schedule file is damaged; it is kept as it is.
    void scheduleDamaged(const std::filesystem::path& file, std::string_view problem);
    // The schedule file could not be replaced; it holds the rules it held.
    void scheduleNotSaved(const std::filesystem::path& file, std::error_code why);
    // The programme changed while timers are installed for the workspace: true to write them
    // again.
    bool rewriteUnits();
    void unitsNotWritten(std::string_view problem);
    // The progress of sign I/O, with its Cancel button in the user's language.
    void progress(std::string_view activity, std::size_t done = 0, std::size_t total = 0);

private:
    std::string caption(Family family, int kind) const;

    Ui& ui_;
    Language language_;
};

}  // namespace signcast
