#pragma once

// The virtual sign: takes the byte streams of its links, finds each transmission in them, checks
// its addressing and checksums, answers the detection question and keeps what the sign would
// keep (clock, date, time format, memory configuration, text files, run sequence).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "text_decoder.h"

namespace signsim {

struct SignModel {
    std::string signature = "215";
    TextReading reading;  // the protocol level and the lines the sign shows at once
};

using Log = std::function<void(const std::string&)>;

class VirtualSign {
public:
    VirtualSign(SignModel model, Log log) : model_(std::move(model)), log_(std::move(log)) {}

    // One complete transmission, from its first byte after the synchronisation bytes to its EOT.
    // Returns what the sign answers (empty for everything but the detection question).
    std::vector<std::uint8_t> receive(std::span<const std::uint8_t> transmission);

    nlohmann::json state() const;
    int transmissions() const { return transmissions_; }

    // The longest transmission the editor builds; anything longer is not one of its.
    static constexpr std::size_t kMaxTransmission = 65535;

private:
    bool packet(std::span<const std::uint8_t> packet, std::vector<std::uint8_t>& answer);
    bool command(std::string_view body, std::vector<std::uint8_t>& answer);
    void reject(const std::string& why);

    SignModel model_;
    Log log_;
    int transmissions_ = 0, rejected_ = 0, checksumsVerified_ = 0, questions_ = 0;
    std::string time_, date_, timeFormat_, runSequence_;
    nlohmann::json memory_ = nlohmann::json::array();
    std::map<char, std::vector<std::uint8_t>> textFiles_;
    std::vector<std::uint8_t> last_;
};

// Finds transmissions in one link's byte stream: the synchronisation bytes are skipped, and the
// bytes from the first that is not 0 up to EOT make one transmission.
class StreamReader {
public:
    explicit StreamReader(VirtualSign& sign, Log log) : sign_(sign), log_(std::move(log)) {}

    // Returns the answers to the transmissions that these bytes completed.
    std::vector<std::uint8_t> feed(std::span<const std::uint8_t> bytes);
    // The link closed: a transmission left open is dropped with a log line.
    void end();

private:
    VirtualSign& sign_;
    Log log_;
    std::vector<std::uint8_t> pending_;
    bool overlong_ = false;
};

}  // namespace signsim
