#pragma once

// What the sign holds, and how it takes a transmission: it finds each transmission in the bytes
// of its links, checks its addressing and checksums, answers the detection question and keeps
// the clock, date, time format, memory configuration, text files and run sequence.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "sign/sign_text.h"

namespace signcast {

struct SignModel {
    std::string signature = "215";
    TextReading reading;  // the protocol level and the lines the sign shows at once
};

// One text file the memory configuration reserves.
struct ReservedFile {
    char label = 0;
    bool locked = false;
    int size = 0;
};

using SignLog = std::function<void(const std::string&)>;

class SignMemory {
public:
    SignMemory(SignModel model, SignLog log) : model_(std::move(model)), log_(std::move(log)) {}

    // One complete transmission, from its first byte after the synchronisation bytes to its EOT.
    // Returns what the sign answers (empty for everything but the detection question).
    std::vector<std::uint8_t> receive(std::span<const std::uint8_t> transmission);

    const SignModel& model() const { return model_; }
    int transmissions() const { return transmissions_; }
    int rejected() const { return rejected_; }
    int questions() const { return questions_; }
    int checksumsVerified() const { return checksumsVerified_; }
    const std::string& time() const { return time_; }              // "HH:MM" as last set
    const std::string& date() const { return date_; }              // "MM/DD/YY" as last set
    const std::string& timeFormat() const { return timeFormat_; }  // "M" or "S"
    const std::vector<ReservedFile>& memory() const { return memory_; }
    const std::string& runSequence() const { return runSequence_; }  // labels, in order
    const std::map<char, std::vector<std::uint8_t>>& textFiles() const { return textFiles_; }
    const std::vector<std::uint8_t>& lastTransmission() const { return last_; }

    // The longest transmission the editor builds; anything longer is not one of its.
    static constexpr std::size_t kMaxTransmission = 65535;

private:
    bool packet(std::span<const std::uint8_t> packet, std::vector<std::uint8_t>& answer);
    bool command(std::string_view body, std::vector<std::uint8_t>& answer);
    void reject(const std::string& why);

    SignModel model_;
    SignLog log_;
    int transmissions_ = 0, rejected_ = 0, checksumsVerified_ = 0, questions_ = 0;
    std::string time_, date_, timeFormat_, runSequence_;
    std::vector<ReservedFile> memory_;
    std::map<char, std::vector<std::uint8_t>> textFiles_;
    std::vector<std::uint8_t> last_;
};

// Finds transmissions in one link's byte stream: the synchronisation bytes are skipped, and the
// bytes from the first that is not 0 up to EOT make one transmission.
class TransmissionReader {
public:
    explicit TransmissionReader(SignMemory& sign, SignLog log)
        : sign_(sign), log_(std::move(log)) {}

    // Returns the answers to the transmissions that these bytes completed.
    std::vector<std::uint8_t> feed(std::span<const std::uint8_t> bytes);
    // The link closed: a transmission left open is dropped with a log line.
    void end();

private:
    SignMemory& sign_;
    SignLog log_;
    std::vector<std::uint8_t> pending_;
    bool overlong_ = false;
};

}  // namespace signcast
