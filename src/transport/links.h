#pragma once

// The transport selection: every transmission goes to TCP when a network address is set, else to
// the serial port on palette signs and to USB (or the serial port the sign answered on) on RGB
// signs. Also asks the detection question for the sign search.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "settings/settings.h"
#include "texts/reports.h"
#include "transport/link_config.h"
#include "transport/link_context.h"
#include "transport/pause.h"
#include "transport/serial_link.h"
#include "transport/serial_port.h"
#include "transport/tcp_link.h"
#include "transport/transport_object.h"
#include "transport/usb_link.h"
#include "transport/usb_pipes.h"

namespace signcast {

// The operating system's side of the links.
struct LinkDevices {
    SerialPort& serial;
    UsbPipes& usb;
    Sleeper& sleeper;
};

class Links final : public SignTransport {
public:
    Links(const std::filesystem::path& folder, const Settings& settings, LinkConfig config,
          Reports& reports, LinkDevices devices);

    SendStatus send(std::span<const std::uint8_t> transmission) override;

    // Asks the detection question on the link that the settings and the port number `port` pick
    // (a port number of 0 or less tries USB first on RGB signs); `port` becomes the one asked.
    // The synchronisation bytes go in front of the question; neither is paced nor copied to
    // "out.txt". Returns the reply length when the reply is the sign's answer, else 0.
    std::size_t ask(int& port, std::span<const std::uint8_t> question, Reply& reply);

    int serialPortInUse() const { return serial_.portInUse(); }
    // The last ask failed on a link that has told the user why.
    bool askFailureReported() const { return askFailureReported_; }
    // The user cancelled the last ask.
    bool askCancelled() const { return tcp_.cancelled(); }
    const Settings& settings() const { return context_.settings; }
    const std::filesystem::path& folder() const { return context_.folder; }

private:
    LinkConfig config_;
    LinkContext context_;
    SerialLink serial_;
    UsbLink usb_;
    TcpLink tcp_;
    bool askFailureReported_ = false;
};

// Where the sign is for a person: the network address and port when one is set, else "USB" for
// port number 255 or "COM n".
std::string signPlace(const Settings& settings, int portNumber);

// True when the reply, from its first byte that is not 0 up to the next 0, holds 'E' and '"' side
// by side: the sign's answer to the detection question.
bool isSignAnswer(std::span<const std::uint8_t> reply);

}  // namespace signcast
