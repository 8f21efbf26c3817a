/*
 * Drives a numbered COM port through one exchange: open() finds the device and opens it, bytes go
 * out one at a time, and close() ends it. openPort_ is the port open now, while portInUse_
 * outlives close() so that sendTransmission can reopen the same port. An open() with a valid
 * number therefore has to succeed before sendTransmission can work.
 */
#include "transport/serial_link.h"

#include <array>
#include <cstdio>

namespace signcast {

std::string comPortName(int n) {
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "COM %d", n);
    return name.data();
}

LineSettings lineSettingsFor(int protocol) {
    if (protocol <= 3) return {9600, Parity::Even, 7, 2};
    return {9600, Parity::None, 8, 1};
}

// A device named in the configuration wins; otherwise n counts from 1 through the list of devices.
// With two devices COM 2 is devices[1] and COM 3 gives an empty name. n is used as an index
// unchecked, so the caller must have checked its range, as open() does.
std::string SerialLink::deviceFor(int n) {
    const std::string& named = config_.comDevices[static_cast<std::size_t>(n)];
    if (!named.empty()) return named;
    std::vector<std::string> devices = port_.devices();
    if (static_cast<std::size_t>(n) > devices.size()) return {};
    return devices[static_cast<std::size_t>(n) - 1];
}

// The COM number, the device it stands for and the system's reason; without a device, where to
// name one.
std::string SerialLink::openFailureDetail(int n, const std::string& device) const {
    std::string detail = comPortName(n);
    if (device.empty()) return detail + " (Editor.ini [Ports] COM" + std::to_string(n) + "=)";
    detail += " (" + device;
    const std::string reason = port_.openFailure();
    if (!reason.empty()) detail += ": " + reason;
    return detail + ")";
}

bool SerialLink::open(int n) {
    if (n <= 0 || n > kHighestComPort) {
        openPort_ = 0;
        portInUse_ = 0;
        context_.reports.information(InfoKind::NoCommunication, " ", Ask::No);
        return false;
    }
    const std::string device = deviceFor(n);
    if (!device.empty() && port_.open(device, lineSettingsFor(context_.settings.protocol))) {
        openPort_ = n;
        portInUse_ = n;
        return true;
    }
    if (portInUse_ != 0) context_.reports.error(ErrorKind::PortError, openFailureDetail(n, device));
    // portInUse_ keeps its number here, so the next transmission tries the same port again.
    openPort_ = 0;
    return false;
}

bool SerialLink::writeByte(std::uint8_t byte) { return port_.writeByte(byte) && port_.drain(); }

bool SerialLink::writeBytes(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes)
        if (!writeByte(byte)) return false;
    return true;
}

void SerialLink::close() {
    if (openPort_ != 0) port_.close();
    openPort_ = 0;
}

void SerialLink::reportWriteFailure() {
    context_.reports.error(ErrorKind::PortError, comPortName(openPort_));
}

SendStatus SerialLink::sendTransmission(std::span<const std::uint8_t> transmission) {
    BusyCursor busy(context_.reports.ui());
    if (!open(portInUse_)) return SendStatus::Failed;
    Written written = writeBytes(kSyncBytes) ? Written::All : Written::Failed;
    // The copy is made only once the sync bytes are out; a port that fails on them leaves no copy.
    if (written == Written::All) {
        copyTransmission(context_.folder, transmission);
        written = writePaced(transmission, context_.sleeper, context_.reports,
                             [this](std::uint8_t byte) { return writeByte(byte); });
    }
    // This must come before close(), which sets openPort_ to 0, the number the message names.
    if (written == Written::Failed) reportWriteFailure();
    close();
    return sendStatusOf(written);
}

void SerialLink::readReply(Reply& reply) {
    reply.length = 0;
    context_.sleeper.pauseMs(kReplyWaitMs);
    // The second wait is only for a sign that has sent nothing yet, so the pauses add up to 2000
    // or 4000 ms.
    if (port_.bytesWaiting() <= 0) context_.sleeper.pauseMs(kReplyWaitMs);
    // Ends at a full buffer, when nothing more is waiting, or on a negative count; bytes already
    // taken stay in the reply.
    while (reply.length < reply.bytes.size() && port_.bytesWaiting() > 0) {
        if (!port_.readByte(reply.bytes[reply.length])) break;
        ++reply.length;
    }
}

}  // namespace signcast
