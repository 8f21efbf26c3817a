/*
 * Renders what a sign's memory would show into an animated GIF. Fonts are loaded once at
 * construction and shared by later recordings, while record() builds a new clock and player from
 * the given memory each time, plays it and passes the player to the GIF writer.
 */
#include "recording.h"

#include "sign/gif_recording.h"

namespace signsim {
namespace {

int twoDigits(const std::string& text, std::size_t at) {
    if (text.size() < at + 2 || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' ||
        text[at + 1] > '9')
        return 0;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

Recorder::Recorder(signcast::PlayerSign sign, const std::filesystem::path& fontFolder)
    : sign_(std::move(sign)), fonts_(std::make_unique<signcast::Fonts>()) {
    signcast::loadFonts(fontFolder, sign_.protocol, sign_.columns, *fonts_);
}

bool Recorder::record(const signcast::SignMemory& memory, const std::filesystem::path& file) const {
    // "HH:MM" and "MM/DD/YY" as the sign was told them.
    signcast::LocalTime clock;
    clock.hour = twoDigits(memory.time(), 0);
    clock.minute = twoDigits(memory.time(), 3);
    // twoDigits gives 0 for short or non-digit text, so month and day are raised to 1; a date
    // without digits becomes 1 January 2000.
    clock.month = std::max(1, twoDigits(memory.date(), 0));
    clock.day = std::max(1, twoDigits(memory.date(), 3));
    clock.year = 2000 + twoDigits(memory.date(), 6);
    // A copy, because the model comes from the memory being recorded and sign_ must stay
    // unchanged.
    signcast::PlayerSign sign = sign_;
    sign.model = memory.model();
    signcast::Player player(sign, *fonts_, clock);
    player.play(memory);
    // Written aside and renamed, so that a reader never sees half a recording.
    std::filesystem::path aside = file;
    aside += ".tmp";
    if (!signcast::writeGif(aside, player, {})) return false;
    std::error_code error;
    std::filesystem::rename(aside, file, error);
    return !error;
}

}  // namespace signsim
