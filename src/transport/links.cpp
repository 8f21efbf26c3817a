/*
 * Picks one link from the settings, both for sending and for asking the sign to identify itself. A
 * network address wins over the protocol number, which otherwise decides between serial and USB.
 * Asking opens the link, writes the sync bytes and the question, reads the reply, closes the link
 * and then judges the reply's content.
 */
#include "transport/links.h"

#include <algorithm>
#include <array>

namespace signcast {
namespace {

enum class Link { None, Tcp, Serial, Usb };

}  // namespace

// Members are initialised in their declared order, which must keep config_ and context_ ahead of
// the links, and serial_ ahead of usb_, which receives it. The parameter config has been moved
// from, so the links take config_.
Links::Links(const std::filesystem::path& folder, const Settings& settings, LinkConfig config,
             Reports& reports, LinkDevices devices)
    : config_(std::move(config)),
      context_{folder, settings, reports, devices.sleeper},
      serial_(context_, devices.serial, config_),
      usb_(context_, devices.usb, config_, serial_),
      tcp_(context_) {}

SendStatus Links::send(std::span<const std::uint8_t> transmission) {
    if (!context_.settings.ipAddress.empty()) return tcp_.sendTransmission(transmission);
    if (context_.settings.protocol <= 3) return serial_.sendTransmission(transmission);
    return usb_.sendTransmission(transmission);
}

std::size_t Links::ask(int& port, std::span<const std::uint8_t> question, Reply& reply) {
    BusyCursor busy(context_.reports.ui());
    // Emptied first, so that a failed write leaves no earlier reply to be judged as this one's.
    reply.length = 0;
    askFailureReported_ = false;
    Link link = Link::None;
    if (!context_.settings.ipAddress.empty()) {
        // When the user cancelled the opening, no failure is marked as reported.
        if (tcp_.open())
            link = Link::Tcp;
        else
            askFailureReported_ = !tcp_.cancelled();
    } else if (context_.settings.protocol <= 3) {
        if (port < 1 || port > kHighestComPort) port = 1;
        if (serial_.open(port)) link = Link::Serial;
    } else if (port <= 0 && usb_.open()) {
        port = kUsbPort;
        link = Link::Usb;
    } else {
        // Reached when USB did not open or a positive port was given: -3 becomes COM 3, while 0
        // and 12 become COM 1.
        if (port < 0) port = -port;
        if (port == 0 || port > kHighestComPort) port = 1;
        if (serial_.open(port)) link = Link::Serial;
    }

    switch (link) {
        // Leaves before forgetPortInUse, so a link that did not open keeps the remembered serial
        // port.
        case Link::None:
            return 0;
        case Link::Tcp:
            tcp_.sendBytes(kSyncBytes);
            tcp_.sendBytes(question);
            tcp_.readReply(reply);
            askFailureReported_ = !tcp_.close(TcpLink::Ending::Asked);
            break;
        case Link::Serial:
            if (serial_.writeBytes(kSyncBytes) && serial_.writeBytes(question))
                serial_.readReply(reply);
            serial_.close();
            break;
        case Link::Usb:
            usb_.setReadTimeout(UsbLink::kReadTimeoutMs);
            if (usb_.writeBytes(kSyncBytes) && usb_.writeBytes(question)) usb_.readReply(reply);
            usb_.close();
            break;
    }
    if (isSignAnswer(reply.view())) return reply.length;
    // An opened link without a valid answer clears the remembered serial port, even if the
    // question went over TCP or USB.
    serial_.forgetPortInUse();
    return 0;
}

std::string signPlace(const Settings& settings, int portNumber) {
    if (!settings.ipAddress.empty())
        return settings.ipAddress + ":" + std::to_string(settings.ipPort);
    if (portNumber == kUsbPort) return "USB";
    return "COM " + std::to_string(portNumber);
}

// For the bytes 0, 0, 'A', 'E', '"', 0 the searched stretch is 'A', 'E', '"', which matches. An
// empty or all-zero reply leaves an empty stretch and gives false.
bool isSignAnswer(std::span<const std::uint8_t> reply) {
    auto text = std::find_if(reply.begin(), reply.end(), [](std::uint8_t b) { return b != 0; });
    auto end = std::find(text, reply.end(), std::uint8_t{0});
    constexpr std::array<std::uint8_t, 2> answer = {'E', '"'};
    return std::search(text, end, answer.begin(), answer.end()) != end;
}

}  // namespace signcast
