/*
 * Carries a transmission to the USB sign and a reply back, over pipes that are opened first and
 * closed afterwards. A send goes to the serial link when a serial port is in use; otherwise it
 * opens the pipes, shortens their read time-out, writes the synchronisation bytes, then the paced
 * bytes, and closes. Reading a reply relies on pipes the caller has opened.
 */
#include "transport/usb_link.h"

#include <array>

namespace signcast {
namespace {

constexpr std::string_view kUsbName = "USB";

}  // namespace

bool UsbLink::open() {
    open_ = config_.usbDevice && pipes_.open(*config_.usbDevice);
    if (open_) pipes_.setReadTimeout(kOpenReadTimeoutMs);
    return open_;
}

bool UsbLink::writeByte(std::uint8_t byte) { return pipes_.write({&byte, 1}) == 1; }

bool UsbLink::writeBytes(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes)
        if (!writeByte(byte)) return false;
    return true;
}

void UsbLink::close() {
    if (open_) pipes_.close();
    open_ = false;
}

SendStatus UsbLink::sendTransmission(std::span<const std::uint8_t> transmission) {
    if (serial_.portInUse() != 0) return serial_.sendTransmission(transmission);
    BusyCursor busy(context_.reports.ui());
    // A transmission that cannot go out is said so, like on the other links.
    if (!open()) {
        context_.reports.error(ErrorKind::PortError, kUsbName);
        return SendStatus::Failed;
    }
    pipes_.setReadTimeout(kReadTimeoutMs);
    // The synchronisation bytes go out first and are not part of the copy; if they fail, neither
    // the copy nor the paced write is started.
    Written written = writeBytes(kSyncBytes) ? Written::All : Written::Failed;
    if (written == Written::All) {
        copyTransmission(context_.folder, transmission);
        written = writePaced(transmission, context_.sleeper, context_.reports,
                             [this](std::uint8_t byte) { return writeByte(byte); });
    }
    if (written == Written::Failed) context_.reports.error(ErrorKind::PortError, kUsbName);
    close();
    return sendStatusOf(written);
}

bool UsbLink::getByte(std::uint8_t& byte, int retries) {
    if (pipes_.read({&byte, 1}) == 1) return true;
    for (int r = 0; r < retries; ++r) {
        context_.sleeper.pauseMs(kRetryPauseMs);
        if (pipes_.read({&byte, 1}) == 1) return true;
    }
    return false;
}

void UsbLink::readReply(Reply& reply) {
    reply.bytes[0] = 0;
    // Each attempt makes up to 11 reads, so a silent sign costs 110 reads and 1100 ms of pauses
    // besides the read time-outs.
    for (int attempt = 0; attempt < kFirstByteAttempts; ++attempt) {
        if (getByte(reply.bytes[0], kFirstByteRetries)) break;
        context_.sleeper.pauseMs(kRetryPauseMs);
    }
    // The first position counts whether or not a byte came for it.
    reply.length = 1;
    while (reply.length < reply.bytes.size() &&
           getByte(reply.bytes[reply.length], kNextByteRetries))
        ++reply.length;
}

}  // namespace signcast
