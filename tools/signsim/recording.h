#pragma once

// --record: what the sign runs after each transmission, one loop of it as an animated GIF, for
// tests and bug reports.

#include <filesystem>
#include <memory>

#include "render/fonts.h"
#include "sign/player.h"
#include "sign/sign_memory.h"

namespace signsim {

class Recorder {
public:
    // The sign's size and protocol, and the folder of its font files.
    Recorder(signcast::PlayerSign sign, const std::filesystem::path& fontFolder);

    // One loop of the run sequence, with the clock and date the sign was last given. False when
    // the file cannot be written.
    bool record(const signcast::SignMemory& memory, const std::filesystem::path& file) const;

private:
    signcast::PlayerSign sign_;
    std::unique_ptr<signcast::Fonts> fonts_;
};

}  // namespace signsim
