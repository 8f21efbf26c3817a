// The message encoder over buffers of any content, attributes outside their tables included, on
// every protocol level and font table: it writes only within its fixed text and never a byte 0.

#include <memory>

#include "fuzz_support.h"
#include "protocol/encoder.h"

namespace {

using namespace signcast;

// Bytes of one position: character, colour byte, RGB colour (4), font slot, aspect, object
// mark, object code, mode, speed, justification.
constexpr std::size_t kRecord = 13;

void fill(MessageBuffer& buffer, std::span<const std::uint8_t> bytes) {
    clearBuffer(buffer, ClearKind::FullReset);
    const std::size_t count = std::min<std::size_t>(bytes.size() / kRecord, kMaxTypedLength);
    PositionArrays& t = buffer.text;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* r = bytes.data() + i * kRecord;
        t.chars[i] = r[0];
        t.colours[i] = r[1];
        t.rgbColours[i] = static_cast<std::uint32_t>(r[2]) | static_cast<std::uint32_t>(r[3]) << 8 |
                          static_cast<std::uint32_t>(r[4]) << 16 |
                          static_cast<std::uint32_t>(r[5]) << 24;
        t.fontSlots[i] = r[6];
        t.aspects[i] = r[7];
        t.objectMarks[i] = static_cast<ObjectMark>(r[8]);
        t.objectCodes[i] = r[9];
        t.pageModes[i] = r[10];
        t.pageSpeeds[i] = r[11];
        t.lineJustify[i] = r[12];
    }
    buffer.length = static_cast<int>(count);
    t.chars[count] = 0;
}

}  // namespace

// Byte 0 picks the sign, byte 1 the protocol level (bits 0-2) and a signature of font table F1
// (bit 3); the rest is the header's positions, "\n--\n", the message's positions.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    Settings settings = fuzz::shippedSettings(data[0]);
    if (data[1] & 8) settings.signature = "364";
    TransportObject transport;
    transport.protocolLevel = (data[1] & 7) % 5;
    auto parts = fuzz::splitInput(data + 2, size - 2, 2);
    auto header = std::make_unique<MessageBuffer>(settings.colourModel());
    auto message = std::make_unique<MessageBuffer>(settings.colourModel());
    fill(*header, parts[0]);
    fill(*message, parts[1]);

    fuzz::QuietUi ui;
    Reports reports(ui);
    auto encoder = std::make_unique<MessageEncoder>(settings, transport, reports);
    encoder->resetSendState();
    encoder->encodeHeader(*header);
    encoder->encodeMessage(*message);
    const EncodedText& text = encoder->text();
    if (text.size() > EncodedText::capacity() || text.droppedZero()) __builtin_trap();
    unsigned sum = 0;
    for (std::uint8_t b : text.bytes()) sum += b;
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
