/*
 * Finds the sign by sending the detection question and checking for an answer, either at one
 * network address or over the ports in turn. searchSign records the port, the protocol level and
 * its success in the shared transport object and takes the signature out of the reply.
 * sendTimeFormat depends on that record, so the search has to run first.
 */
#include "protocol/sign_search.h"

#include <algorithm>
#include <memory>

#include "protocol/framing.h"
#include "protocol/protocol_level.h"
#include "settings/settings.h"

namespace signcast {
namespace {

constexpr int kAttempts = 9;  // every COM port once
// protocolLevelFor maps values other than 0, 1, 2 and 4 to 3, so a protocol of 7 skips the search
// as well.
constexpr int kNoSearchLevel = 3;

}  // namespace

std::string searchActivity(const Settings& settings, int port) {
    if (!settings.ipAddress.empty())
        return "Looking for the sign at " + settings.ipAddress + ":" +
               std::to_string(settings.ipPort);
    if (port < 0) return "Looking for the sign on USB";
    return "Looking for the sign on COM " + std::to_string(port);
}

// Skips the first 'E' and the three bytes after it, then takes up to four printable characters:
// "E1234567" gives "4567". With no 'E', or nothing behind those bytes, the result is empty; an
// unprintable byte ends it early.
std::string replySignature(std::span<const std::uint8_t> reply) {
    constexpr std::size_t kOffset = 4, kLength = 4;
    auto e = std::find(reply.begin(), reply.end(), std::uint8_t{'E'});
    std::string signature;
    if (static_cast<std::size_t>(reply.end() - e) <= kOffset) return signature;
    for (auto c = e + kOffset; c != reply.end() && signature.size() < kLength; ++c) {
        if (*c < 0x20 || *c > 0x7E) break;
        signature += static_cast<char>(*c);
    }
    return signature;
}

SearchResult searchSign(Links& links, TransportObject& transport, Reports& reports) {
    const Settings& settings = links.settings();
    int p = settings.comPort;
    transport.signFound = false;
    transport.portNumber = p;
    transport.protocolLevel = protocolLevelFor(settings.protocol);
    SearchResult result;
    if (transport.protocolLevel == kNoSearchLevel || p == 0) return result;

    auto question = std::make_unique<Transmission>();
    buildDetectionQuestion(*question);
    Reply reply;
    // A reply of fewer than two bytes counts as no answer.
    auto ask = [&](int& port) {
        reports.progress(searchActivity(settings, port));
        return links.ask(port, question->bytes(), reply) >= 2;
    };
    if (!settings.ipAddress.empty()) {
        if (!ask(p)) {
            // One failure gets one box: a link that failed has said why already.
            if (!links.askFailureReported())
                reports.errorWithNumber(ErrorKind::NotConnected, settings.ipAddress,
                                        settings.ipPort);
            return result;
        }
    } else {
        // 4 is the one value above 3 that gets this far; a negative number stands for USB.
        if (settings.protocol > 3) p = -p;  // USB first
        int attempt = 0;
        for (; attempt < kAttempts; ++attempt) {
            if (ask(p)) break;
            // A search the user cancels ends as one that ran out of ports.
            if (reports.ui().cancelled()) {
                attempt = kAttempts;
                break;
            }
            if (++p > kHighestComPort) p = 1;
        }
        if (attempt == kAttempts) {
            reports.errorWithNumber(ErrorKind::NotConnected, "COM ", p);
            return result;
        }
        transport.portNumber = p;
        // A failed write is reported, but the sign still counts as found.
        if (std::error_code why = writeSerialPort(links.folder(), p))
            reports.settingsNotSaved(editorIniPath(links.folder()), why);
    }
    transport.signFound = true;
    result.found = true;
    result.signature = replySignature(reply.view());
    return result;
}

// Without a found sign nothing goes out and Sent is returned, so the caller sees no failure.
SendStatus sendTimeFormat(SignTransport& link, const Settings& settings,
                          const TransportObject& transport) {
    if (!transport.signFound) return SendStatus::Sent;
    auto transmission = std::make_unique<Transmission>();
    buildTimeFormatTransmission(settings.timeFormat, *transmission);
    return link.send(transmission->bytes());
}

}  // namespace signcast
