#pragma once

// Shared pieces of the protocol tests: a link that records what it is handed, buffers filled by
// hand, and a workspace of message files.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/profile_file.h"
#include "protocol/encoder.h"
#include "protocol/protocol_level.h"
#include "settings/settings.h"
#include "store/message_buffer.h"
#include "store/message_files.h"
#include "support/recording_ui.h"
#include "support/store_fixture.h"
#include "support/temp_folder.h"
#include "transport/transport_object.h"

namespace signcast::testing {

// A link that keeps every transmission and answers as told.
class RecordingLink final : public SignTransport {
public:
    SendStatus send(std::span<const std::uint8_t> transmission) override {
        sent.emplace_back(transmission.begin(), transmission.end());
        return answer;
    }
    std::string last() const { return sent.empty() ? std::string() : sent.back(); }

    std::vector<std::string> sent;
    SendStatus answer = SendStatus::Sent;
};

inline std::string bytesOf(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

// The checksum rule written out again, independently of the code under test.
inline std::string checksumOf(std::string_view packet) {
    int sum = 0;
    for (char c : packet) sum += static_cast<signed char>(c);
    sum &= 0xFFFF;
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[(sum >> 12) & 15], kHex[(sum >> 8) & 15], kHex[(sum >> 4) & 15], kHex[sum & 15]};
}

// Appends characters to a buffer with one set of attributes.
struct Typist {
    MessageBuffer& buffer;
    std::uint32_t colour = 0;  // a colour byte or an RGB colour
    int fontSlot = 1;
    int aspect = 0;
    int mode = 0;
    int speed = 3;
    int justify = 0;
    std::uint8_t mark = 0;

    Typist& type(std::string_view text) {
        for (char c : text) put(static_cast<std::uint8_t>(c));
        return *this;
    }
    Typist& put(std::uint8_t c, std::uint8_t objectCode = 0) {
        auto p = static_cast<std::size_t>(buffer.length++);
        buffer.text.chars[p] = c;
        buffer.setColourAt(buffer.length - 1, colour);
        buffer.text.fontSlots[p] = static_cast<std::uint8_t>(fontSlot);
        buffer.text.aspects[p] = static_cast<std::uint8_t>(aspect);
        buffer.text.pageModes[p] = static_cast<std::uint8_t>(mode);
        buffer.text.pageSpeeds[p] = static_cast<std::uint8_t>(speed);
        buffer.text.lineJustify[p] = static_cast<std::uint8_t>(justify);
        buffer.text.objectMarks[p] = static_cast<ObjectMark>(mark);
        buffer.text.objectCodes[p] = objectCode;
        buffer.text.chars[p + 1] = 0;
        // The position after the text carries the last page's values, as the apply operations
        // leave it.
        buffer.text.pageModes[p + 1] = static_cast<std::uint8_t>(mode);
        buffer.text.pageSpeeds[p + 1] = static_cast<std::uint8_t>(speed);
        buffer.text.lineJustify[p + 1] = static_cast<std::uint8_t>(justify);
        return *this;
    }
};

// A workspace of one shipped profile, with message files written through the store.
struct Workspace : StoreFixture {
    using StoreFixture::StoreFixture;

    // Writes message `number` with the text, in the default attributes, on or off.
    void message(int number, std::string_view text, bool on = true) {
        clearBuffer(*buffer, ClearKind::KeepAttributes);
        Typist{*buffer}.type(text);
        buffer->lineTables.messageOff() = on ? 0 : kMessageOff;
        files->saveMessage(*buffer, number);
    }
};

// A message encoder over a buffer typed by hand, for a palette or RGB sign of 7-row lines.
struct EncoderFixture : ::testing::Test {
    RecordingUi ui;
    Reports reports{ui};
    Settings settings;
    TransportObject transport;
    std::unique_ptr<MessageBuffer> buffer;
    std::unique_ptr<MessageEncoder> encoder;

    // By default a one-line palette sign of level 1 whose signature takes table F2.
    void make(int protocol = 1, std::string signature = "215", int lines = 1) {
        settings.protocol = protocol;
        settings.signature = std::move(signature);
        settings.numberOfLines = lines;
        settings.linesPerPage = lines;
        settings.yres = 7 * lines;
        settings.timeFormat = 1;  // "23:30"
        settings.dateFormat = 1;  // "10/30/05"
        transport.protocolLevel = protocolLevelFor(protocol);
        buffer = std::make_unique<MessageBuffer>(settings.colourModel());
        clearBuffer(*buffer, ClearKind::FullReset);
        encoder = std::make_unique<MessageEncoder>(settings, transport, reports);
        // What the send operations do before each message.
        encoder->forgetFlash();
        encoder->resetSendState();
    }
    Typist typist() { return Typist{*buffer}; }
};

}  // namespace signcast::testing
