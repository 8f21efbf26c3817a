/*
 * Builds a new working folder out of the shipped resources and describes the sign's connection in
 * its ini file. initWorkspace checks the names, copies the display profile, Editor.ini and the
 * fonts, then writes the caller's options over the copied ini and widens the saved window.
 * createWorkspace runs it first, reads the settings back from disk, saves an empty message and,
 * when asked, tries one or two demo sets until one is taken whole. Failures come back as text and
 * success as an empty string; nothing already written is removed after a failure.
 */
#include "workspace/workspace.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/profile_file.h"
#include "render/edit_surface.h"
#include "settings/settings.h"
#include "store/message_buffer.h"
#include "store/message_files.h"
#include "texts/reports.h"
#include "workspace/message_json.h"
#include "workspace/shipped_models.h"

namespace signcast {
namespace {

namespace fs = std::filesystem;

// The separator goes in front of a name once the list has one, so two models give "A, B" and none
// gives an empty string.
std::string shippedDisplays(const fs::path& profiles) {
    std::string names;
    for (const ShippedModel& model : shippedModels(profiles))
        names += (names.empty() ? "" : ", ") + model.name;
    return names;
}

// Reading a workspace just made from the shipped files: nothing to tell anyone.
class SilentUi final : public Ui {
public:
    // Answers at once, so the Reports that widenWindowForSign builds on it neither show a box nor
    // wait for a person.
    BoxAnswer showBox(const MessageBox&) override { return BoxAnswer::Ok; }
};

// Room for the side borders a window manager puts around the main window.
constexpr int kFrameAllowance = 16;

// The sample window size is too narrow for the widest signs: the new window shows the whole sign
// at the workspace's zoom.
std::error_code widenWindowForSign(const fs::path& folder) {
    SilentUi ui;
    Reports reports(ui);
    Settings settings;
    // A workspace that does not read back as Ok keeps its width, and the empty error code lets
    // initWorkspace end in success. createWorkspace reads the same settings again through the
    // caller's Ui.
    if (readSettings(folder, settings, reports) != ReadStatus::Ok) return {};
    // The stored width counts the frame too: a sign that needs 800 pixels of client area asks for
    // 816.
    const int width =
        clientWidthShowingSign(layoutFor(settings), zoomFor(settings.zoom)) + kFrameAllowance;
    // The window is widened but not narrowed: with 816 needed, a stored 816 or 1000 stays as it
    // is.
    if (width <= settings.windowDX) return {};
    return writeProfileString(editorIniPath(folder), "Lumitext", "WindowDX",
                              std::to_string(width) + " ");
}

// Imports resources/demo's N.json files of one set as messages N; the first refusal ends it.
std::string importDemoSet(MessageFiles& files, MessageBuffer& buffer, const Fonts& fonts,
                          Reports& reports, const std::vector<OfferedAnimation>& animations,
                          const fs::path& set) {
    std::vector<fs::path> demos;
    // With an error code given, a folder that cannot be opened makes an end iterator instead of
    // throwing; the list then stays empty.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(set, ec))
        if (entry.path().extension() == ".json") demos.push_back(entry.path());
    // A directory is listed in no fixed order. Sorting puts 1.json before 2.json and makes the
    // first refusal the same on each run.
    std::sort(demos.begin(), demos.end());
    for (const fs::path& file : demos) {
        // The stem is the message number, one to three digits: 12.json is 12, notes.json is passed
        // over. The digit test and the length limit come before std::stoi, which would otherwise
        // throw on text or on a number too large for an int.
        const std::string stem = file.stem().string();
        const bool numbered =
            !stem.empty() && stem.size() <= 3 &&
            std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!numbered || std::stoi(stem) > kMaxMessageNumber) continue;
        std::ifstream in(file);
        // The last argument turns exceptions off: a syntax error gives a discarded value, which
        // becomes "not valid JSON" below. A file that does not open reads as empty and ends the
        // same way.
        const nlohmann::json message = nlohmann::json::parse(in, nullptr, false);
        const std::string problem = message.is_discarded()
                                        ? "not valid JSON"
                                        : importMessage(files, buffer, fonts, reports, animations,
                                                        std::stoi(stem), message);
        if (!problem.empty()) return file.string() + ": " + problem;
    }
    return {};
}

}  // namespace

std::string initWorkspace(const fs::path& folder, const fs::path& resources,
                          const WorkspaceOptions& o) {
    const fs::path profiles = resources / "profiles";
    // The name becomes part of a path, so the test below refuses a slash, which could lead out of
    // the profiles folder, and an empty name, which would look for ".ini".
    const fs::path profile = profiles / (o.display + ".ini");
    if (o.display.empty() || o.display.find('/') != std::string::npos ||
        !fs::is_regular_file(profile))
        return "no display profile named \"" + o.display + "\"; the shipped ones are " +
               shippedDisplays(profiles);
    // Editor.ini is what marks a folder as a workspace. A folder that exists without it is
    // accepted and filled.
    if (fs::exists(editorIniPath(folder))) return folder.string() + " already holds a workspace";

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create " + folder.string() + ": " + ec.message();
    fs::copy_file(profile, folder / profile.filename(), fs::copy_options::overwrite_existing, ec);
    // Copied without overwrite_existing, unlike the profile and the fonts: if an Editor.ini has
    // appeared since the check above, the copy fails and leaves it alone.
    if (!ec) fs::copy_file(profiles / "Editor.ini", editorIniPath(folder), ec);
    const fs::path fonts = resources / "fonts";
    if (!ec && fs::is_directory(fonts)) {
        for (const auto& entry : fs::directory_iterator(fonts)) {
            if (entry.path().extension() != ".asm") continue;
            fs::copy_file(entry.path(), folder / entry.path().filename(),
                          fs::copy_options::overwrite_existing, ec);
            // The next successful copy would clear ec and hide this failure, so the loop has to
            // stop here.
            if (ec) break;
        }
    }
    if (ec) return "cannot copy into " + folder.string() + ": " + ec.message();

    const fs::path ini = editorIniPath(folder);
    std::error_code failure = writeProfileString(ini, "Lumitext", "Display", o.display);
    // COM 0 switches the sign search and every send off, so a networked sign needs a non-zero one.
    const int com = o.comPort.value_or(o.ipHost ? 1 : 0);
    // An explicit port is written as given, an address alone gives 1, and neither gives 0. From
    // here on a write is tried only while failure is unset, so the error returned is the first
    // one.
    if (!failure) failure = writeProfileString(ini, "Lumitext", "COM", std::to_string(com));
    if (!failure)
        failure = writeProfileString(ini, "Lumitext", "EthernetEnabled", o.ipHost ? "1" : "0");
    if (o.ipHost) {
        if (!failure) failure = writeProfileString(ini, "Lumitext", "IPAddress", *o.ipHost);
        if (!failure)
            failure = writeProfileString(ini, "Lumitext", "IPPort", std::to_string(o.ipPort));
    }
    // The device is filed under its port's name: port 1 with /dev/ttyUSB7 becomes
    // COM1=/dev/ttyUSB7. A device without a port is not written.
    if (!failure && o.comPort && !o.serialDevice.empty())
        failure =
            writeProfileString(ini, "Ports", "COM" + std::to_string(*o.comPort), o.serialDevice);
    // The ids count only as a pair; one alone writes neither key.
    if (!o.usbVendor.empty() && !o.usbProduct.empty()) {
        if (!failure) failure = writeProfileString(ini, "USB", "VendorID", o.usbVendor);
        if (!failure) failure = writeProfileString(ini, "USB", "ProductID", o.usbProduct);
    }
    // Has to follow the writes above, because it reads the settings back from the ini, the chosen
    // display among them.
    if (!failure) failure = widenWindowForSign(folder);
    return failure ? "cannot write " + ini.string() + ": " + failure.message() : std::string();
}

std::string createWorkspace(const fs::path& folder, const fs::path& resources,
                            const WorkspaceOptions& o, DemoMessages demo, Ui& ui) {
    std::string problem = initWorkspace(folder, resources, o);
    if (!problem.empty()) return problem;
    Reports reports(ui);
    Settings settings;
    // Only a fatal status ends the work here; with a lesser one the workspace is still completed.
    if (readSettings(folder, settings, reports) == ReadStatus::Fatal)
        return "the new settings do not read back";
    MessageBuffer buffer(settings.colourModel());
    clearBuffer(buffer, ClearKind::FullReset);
    MessageFiles files(folder, settings, reports);
    if (files.saveMessage(buffer, 0) != SaveStatus::Saved) return "cannot write the first message";
    if (demo == DemoMessages::Leave) return {};

    // A full-colour sign takes the RGB set; other signs the tri-colour one, or the red one where
    // they do not offer its colours. The first set the sign takes whole is kept.
    const std::vector<fs::path> sets =
        settings.isRgb() ? std::vector<fs::path>{resources / "demo" / "rgb"}
                         : std::vector<fs::path>{resources / "demo", resources / "demo" / "red"};
    // The import wraps the text as the editor will, in the workspace's own fonts.
    auto fonts = std::make_unique<Fonts>();
    // Missing font files are reported once, however many there are, and the import goes on with
    // the fonts that loaded.
    if (loadFonts(folder, settings.protocol, settings.xres, *fonts) > 0) reports.fontFileMissing();
    const auto animations = offeredAnimations(settings, resources / "templates");
    if (!animations) return "cannot read the animation palette's template";
    for (const fs::path& set : sets) {
        // A refusal moves on to the next set and is overwritten by that set's result, so the text
        // returned at the end is the last set's.
        problem = importDemoSet(files, buffer, *fonts, reports, *animations, set);
        if (problem.empty()) return {};
    }
    return problem;
}

}  // namespace signcast
