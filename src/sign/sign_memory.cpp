/*
 * Takes a link's bytes apart in layers: TransmissionReader collects them up to EOT, receive checks
 * the address and cuts out the packets, packet checks the checksum, and command changes what the
 * sign holds. One answer vector is passed down the layers and comes back to the link through feed.
 * The first refused packet ends its transmission, but what earlier packets set stays set and their
 * answers are still returned.
 */
#include "sign/sign_memory.h"

#include <algorithm>
#include <cctype>

namespace signcast {
namespace {

// The framing bytes, the address, the label table and the checksum are written here again from
// the protocol rather than taken from the sender, so that a fault in the sender shows as a
// transmission the sign refuses.
constexpr std::uint8_t kSoh = 0x01, kStx = 0x02, kEtx = 0x03, kEot = 0x04;
constexpr std::string_view kAddress = "Z00";
constexpr std::string_view kLabels =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz123456789+-*/=<>()!#&%$;:.[]?\\_{|}";

// Four upper-case hexadecimal digits of the packet's sum, each byte counted as a signed 8-bit
// value, modulo 65536.
std::string checksum(std::span<const std::uint8_t> packet) {
    // STX, 'A', ETX add up to 2 + 65 + 3 = 70, which is written "0046". A lone 0xFF counts as -1,
    // and the mask turns that into "FFFF".
    long sum = 0;
    for (std::uint8_t b : packet) sum += b < 0x80 ? b : b - 0x100;
    const auto value = static_cast<unsigned>(sum & 0xFFFF);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 12], kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15],
            kDigits[value & 15]};
}

std::string checksum(std::string_view packet) {
    return checksum({reinterpret_cast<const std::uint8_t*>(packet.data()), packet.size()});
}

// Empty text passes too, so the callers check the size first.
bool digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Needs two characters already known to be digits.
int number(std::string_view two) { return (two[0] - '0') * 10 + (two[1] - '0'); }

// '0' is not in the table, so a text file labelled '0' ends up as an unknown command.
bool isLabel(char c) { return kLabels.find(c) != std::string_view::npos; }

}  // namespace

void SignMemory::reject(const std::string& why) {
    ++rejected_;
    log_("rejected: " + why);
}

std::vector<std::uint8_t> SignMemory::receive(std::span<const std::uint8_t> transmission) {
    std::vector<std::uint8_t> answer;
    // Counted and kept before any check, so refused transmissions show in both as well.
    ++transmissions_;
    last_.assign(transmission.begin(), transmission.end());
    std::size_t i = 0;
    while (i < transmission.size() && transmission[i] == kSoh) ++i;
    const std::string_view destination = kAddress;
    // Leading SOH bytes may repeat, but there must be at least one. The extra 1 asks for a byte
    // behind the address, so that the last byte tested below cannot belong to the address itself.
    if (i == 0 || transmission.size() - i < destination.size() + 1 ||
        !std::equal(destination.begin(), destination.end(),
                    transmission.begin() + static_cast<std::ptrdiff_t>(i))) {
        reject("transmission is not addressed SOH \"Z00\"");
        return answer;
    }
    i += destination.size();
    if (transmission.back() != kEot) {
        reject("transmission does not end with EOT");
        return answer;
    }
    const std::size_t end = transmission.size() - 1;
    if (i == end || transmission[i] != kStx) {
        reject("no packet after the address");
        return answer;
    }
    // A packet runs from its STX to the byte before the next STX or the EOT, so an STX can't occur
    // inside a packet's data.
    while (i < end) {
        std::size_t next = i + 1;
        while (next < end && transmission[next] != kStx) ++next;
        if (!packet(transmission.subspan(i, next - i), answer)) return answer;
        i = next;
    }
    return answer;
}

// STX, command, then nothing, ETX, or ETX and four checksum digits.
bool SignMemory::packet(std::span<const std::uint8_t> packet, std::vector<std::uint8_t>& answer) {
    auto etx = std::find(packet.begin(), packet.end(), kEtx);
    // The packet starts with its STX, so the ETX is found at index 1 or later and the length can't
    // go below zero. Without an ETX the body is everything behind the STX.
    std::string_view body(reinterpret_cast<const char*>(packet.data()) + 1,
                          static_cast<std::size_t>(etx - packet.begin()) - 1);
    if (etx != packet.end()) {
        // The sum covers STX to ETX, both included. Whatever follows must match the four digits
        // exactly as text, so lower-case digits or a fifth character are refused; nothing at all
        // is accepted unchecked.
        const std::size_t sumEnd = static_cast<std::size_t>(etx - packet.begin()) + 1;
        std::string_view tail(reinterpret_cast<const char*>(packet.data()) + sumEnd,
                              packet.size() - sumEnd);
        if (!tail.empty()) {
            const std::string expected = checksum(packet.first(sumEnd));
            if (tail != expected) {
                reject("checksum " + std::string(tail) + " of packet \"" +
                       std::string(body.substr(0, 8)) + "\" should be " + expected);
                return false;
            }
            ++checksumsVerified_;
        }
    }
    return command(body, answer);
}

bool SignMemory::command(std::string_view body, std::vector<std::uint8_t>& answer) {
    if (body == "F\"") {
        ++questions_;
        // SOH "000" STX "E" '"', two digits, the model's signature, ETX, checksum, EOT.
        std::string packet =
            "\x02"
            "E\"01" +
            model_.signature + "\x03";
        // The literals are split because a hex escape swallows every hex digit behind it: "\x01"
        // joined to "000", or "\x02" to the 'E', would be read as one character.
        std::string reply =
            "\x01"
            "000" +
            packet + checksum(packet) + "\x04";
        answer.insert(answer.end(), reply.begin(), reply.end());
        return true;
    }
    // "E 0930" sets "09:30". The tests run left to right, so the size and the digits are settled
    // before number reads them; an hour of 24 falls through to the rejection at the end.
    if (body.size() == 6 && body.substr(0, 2) == "E " && digits(body.substr(2)) &&
        number(body.substr(2, 2)) < 24 && number(body.substr(4, 2)) < 60) {
        time_ = std::string(body.substr(2, 2)) + ":" + std::string(body.substr(4, 2));
        return true;
    }
    if (body.size() == 8 && body.substr(0, 2) == "E;" && digits(body.substr(2))) {
        date_ = std::string(body.substr(2, 2)) + "/" + std::string(body.substr(4, 2)) + "/" +
                std::string(body.substr(6, 2));
        return true;
    }
    if (body.size() == 3 && body.substr(0, 2) == "E'" && (body[2] == 'M' || body[2] == 'S')) {
        timeFormat_ = body.substr(2);
        return true;
    }
    // Each entry has 11 characters: "AAL0100FF00" reserves 256 bytes for label A, locked. The
    // entries are collected first, so one bad entry leaves the old configuration and its text
    // files untouched.
    if (body.substr(0, 2) == "E$" && body.size() > 2 && (body.size() - 2) % 11 == 0) {
        std::vector<ReservedFile> entries;
        for (std::size_t at = 2; at < body.size(); at += 11) {
            std::string_view e = body.substr(at, 11);
            const std::string_view size = e.substr(3, 4);
            if (!isLabel(e[0]) || e[1] != 'A' || (e[2] != 'L' && e[2] != 'U') ||
                e.substr(7) != "FF00" || !std::all_of(size.begin(), size.end(), [](char c) {
                    return std::isxdigit(static_cast<unsigned char>(c));
                })) {
                reject("bad memory entry \"" + std::string(e) + "\"");
                return false;
            }
            entries.push_back({e[0], e[2] == 'L', std::stoi(std::string(size), nullptr, 16)});
        }
        // A new configuration drops all stored texts, so text files have to be sent after it, not
        // before.
        memory_ = std::move(entries);
        textFiles_.clear();
        return true;
    }
    // The labels are only checked against the table; they need not have a file stored yet.
    if (body.substr(0, 4) == "E.TU" && body.size() > 4 &&
        std::all_of(body.begin() + 4, body.end(), isLabel)) {
        runSequence_ = body.substr(4);
        return true;
    }
    if (body.size() >= 2 && body[0] == 'A' && isLabel(body[1])) {
        const bool reserved =
            std::any_of(memory_.begin(), memory_.end(),
                        [&](const ReservedFile& e) { return e.label == body[1]; });
        // Only logged: the text is stored all the same and replaces an earlier one under that
        // label. A body of just 'A' and the label stores an empty text.
        if (!reserved) log_("text file " + std::string(1, body[1]) + " has no memory reserved");
        auto text = reinterpret_cast<const std::uint8_t*>(body.data()) + 2;
        textFiles_[body[1]].assign(text, text + body.size() - 2);
        return true;
    }
    reject("unknown command \"" + std::string(body.substr(0, 8)) + "\"");
    return false;
}

std::vector<std::uint8_t> TransmissionReader::feed(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> answers;
    for (std::uint8_t b : bytes) {
        // Zeros are skipped only between transmissions; once one has begun, a 0 is kept as part of
        // it.
        if (pending_.empty() && !overlong_ && b == 0) continue;
        // The EOT of an overlong transmission ends the skipping and is not passed on. This comes
        // before the general skip below, which would otherwise swallow it and never let the reader
        // recover.
        if (b == kEot && overlong_) {
            overlong_ = false;
            continue;
        }
        if (overlong_) continue;
        pending_.push_back(b);
        if (b == kEot) {
            std::vector<std::uint8_t> answer = sign_.receive(pending_);
            answers.insert(answers.end(), answer.begin(), answer.end());
            pending_.clear();
        } else if (pending_.size() > SignMemory::kMaxTransmission) {
            // The sign never sees this transmission, so its counts do not change; only the log
            // tells of it.
            log_("rejected: transmission longer than " +
                 std::to_string(SignMemory::kMaxTransmission) + " bytes");
            pending_.clear();
            overlong_ = true;
        }
    }
    return answers;
}

// Leaves the reader ready for a new stream. While an overlong transmission is being skipped
// nothing is pending, so it is not logged a second time.
void TransmissionReader::end() {
    if (!pending_.empty())
        log_("rejected: link closed inside a transmission of " + std::to_string(pending_.size()) +
             " bytes");
    pending_.clear();
    overlong_ = false;
}

}  // namespace signcast
