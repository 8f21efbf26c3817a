#pragma once

// The message encoder: turns the message buffer (a header, then its message) into the sign's
// own text, the bytes that follow "A" and the label in a text-file packet. It writes each
// printable character and, in front of it, a control code for every attribute that differs from
// the one last written. What was last written is the encoder's memory; it carries from one
// encoding to the next, and the send operations clear it through the encoder's named resets.

#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/bounded_bytes.h"
#include "settings/settings.h"
#include "store/message_buffer.h"
#include "texts/reports.h"
#include "transport/transport_object.h"

namespace signcast {

// The encoder stops between characters once this many bytes are written (error 5).
inline constexpr std::size_t kEncoderStop = 16010;
// Room behind the stop for the codes of one more character and the closing codes; the
// bounded string refuses anything beyond it in any case.
inline constexpr std::size_t kEncodedTextCapacity = kEncoderStop + 128;
using EncodedText = BoundedBytes<kEncodedTextCapacity>;

enum class FontTable { F0, F1, F2 };

enum class EncodeStatus { Complete, Truncated };

// What the encoder last wrote, so that it writes a control code only when a value changes.
struct EncoderMemory {
    int lastColour = 8;
    int lastFlash = 0;
    int lastFontSlot = 1;
    int lastJustify = 1;
    char displayPosition = '0';
    std::uint32_t lastRgb = 0;
};

class MessageEncoder {
public:
    // The Signature test is made here, once, and kept for the run. The transport object gives
    // the protocol level the sign search found.
    MessageEncoder(const Settings& settings, const TransportObject& transport, Reports& reports);

    // Display position '0' and an empty encoded text (before each message is sent).
    void resetSendState();
    // Back to the memory of a new encoder, after a text encoded only to measure it; the aspect
    // last written is kept.
    void forgetWritten() { memory_ = EncoderMemory{}; }
    // Flashing counts as off again, at a transmission's start and end.
    void forgetFlash() { memory_.lastFlash = 0; }
    void clearEncodedText() { text_.clear(); }
    const EncoderMemory& memory() const { return memory_; }

    // The buffer holds the header: clears the encoded text and writes the header's bytes.
    EncodeStatus encodeHeader(const MessageBuffer& header);
    // The buffer holds the message: appends its bytes behind what the encoded text holds.
    EncodeStatus encodeMessage(const MessageBuffer& message);

    std::span<const std::uint8_t> encodedText() const { return text_.bytes(); }
    const EncodedText& text() const { return text_; }

    FontTable fontTable() const;

private:
    // What the text's page breaks carry on: the mode written last, the speed in force and a
    // speed change that waits for the next break. -1 is none: after an animation no mode and no
    // speed is in force, so the page behind it is given both.
    struct PageRun {
        int lastMode = -1;
        int current = -1;
        int pending = -1;
    };

    // The steps of encodeMessage; each returns the position it goes on from.
    void openMessage(const MessageBuffer& message, PageRun& run);
    int messageBreak(const MessageBuffer& message, int i, PageRun& run);
    // A line starts at position `first`: opens its page's frame when the page's mode is not the
    // one written, and makes the page's speed pending when it is not the one in force. True when
    // a frame was opened.
    bool startLine(const MessageBuffer& message, int first, PageRun& run);
    // A time or date object written as one code: the positions it takes, 0 when it is not one.
    int objectRun(const MessageBuffer& message, int i, ObjectMark mark);
    // The end of a header or message text stopped at position i.
    EncodeStatus finishText(const MessageBuffer& buffer, int i, int& pending);

    void colourStep(const MessageBuffer& buffer, int i);
    void flashStep(const MessageBuffer& buffer, int i);
    void fontStep(const MessageBuffer& buffer, int i);
    void justificationStep(const MessageBuffer& buffer, int i);
    void writeModeCode(int mode);
    void writeSpeed(int speed);
    // Writes a speed change that waits for its page's next break, if there is one.
    void writePendingSpeed(int& pending);
    void writeLineBreak(std::uint8_t lineBreak, bool rgb);
    void writeAnimation(std::uint8_t code);
    void writeCharacter(std::uint8_t c, bool rgb);
    void reportOverflow();

    int level() const { return transport_.protocolLevel; }

    const Settings& settings_;
    const TransportObject& transport_;
    Reports& reports_;
    EncoderMemory memory_;
    // Shared by all encodings: no reset clears it.
    int lastAspect_ = 0;
    bool signatureF1_;
    int timeSampleLength_;
    int dateSampleLength_;
    EncodedText text_;
};

}  // namespace signcast
