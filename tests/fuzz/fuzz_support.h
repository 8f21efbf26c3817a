#pragma once

// What the fuzz targets share: a quiet Ui, a scratch folder that lives as long as the process,
// a way to cut one input into several files, the shipped signs' settings, and a message and
// header written from the input and loaded as the editor loads them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "render/fonts.h"
#include "settings/animation_palette.h"
#include "settings/settings.h"
#include "store/message_files.h"
#include "texts/ui.h"

namespace signcast::fuzz {

class QuietUi final : public Ui {
public:
    BoxAnswer showBox(const MessageBox&) override { return BoxAnswer::No; }
};

// One folder per process under the system's temporary folder, removed when the process exits.
const std::filesystem::path& scratchFolder();

// Cuts the input at every occurrence of the separator line "\n--\n"; missing parts are empty.
std::vector<std::span<const std::uint8_t>> splitInput(const std::uint8_t* data, std::size_t size,
                                                      std::size_t parts);

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The shipped display profiles, one per sign kind.
inline constexpr std::size_t kShippedSigns = 5;

// The settings of shipped sign `which % kShippedSigns`, read once from a workspace of its own.
const Settings& shippedSettings(std::uint8_t which);
// Its fonts and the animations its palette offers, read once.
const Fonts& shippedFonts(std::uint8_t which);
const std::vector<OfferedAnimation>& shippedAnimations(std::uint8_t which);

// The bytes of a file, empty when there is none.
std::string fileBytes(const std::filesystem::path& path);

// Message 0 and header 0 of a message set in scratch folder `name`, written as given, with
// message 0 loaded into the buffer.
struct ScratchMessage {
    ScratchMessage(const Settings& settings, const std::string& name,
                   std::span<const std::uint8_t> message, std::span<const std::uint8_t> header);

    QuietUi ui;
    Reports reports{ui};
    MessageFiles files;
    std::unique_ptr<MessageBuffer> buffer;
};

// Stops the run when the buffer's text does not end at its length.
void checkTerminated(const MessageBuffer& buffer);

}  // namespace signcast::fuzz
