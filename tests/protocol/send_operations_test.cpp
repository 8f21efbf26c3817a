// The send operations and the Send All sequence against transmissions written out by hand.

#include "protocol/send_operations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "protocol/protocol_level.h"
#include "protocol_fixture.h"
#include "support/byte_notation.h"

namespace signcast::testing {
namespace {

// Five SOH bytes that go before the one in "<SOH>Z00", making six. The single-message
// transmissions have them; the Send All transmission starts with one SOH.
const std::string kLeadIn = bytesOf("<SOH><SOH><SOH><SOH><SOH>");
// The time and date match the fixed clock in Sender. Neither packet has a checksum here because a
// single-message transmission sends them bare, while Send All adds one to each. The time format
// packet below includes its checksum in both.
const std::string kTimePacket = bytesOf("<STX>E 0905<ETX>");
const std::string kDatePacket = bytesOf("<STX>E;030724<ETX>");
const std::string kTimeFormat = bytesOf("<STX>E'S<ETX>00C4");
// The opening codes of a text in the default attributes on a level-1 sign with table F2
// (SHOP80): ESC, position, Automode, red, flash off, slot 1, normal aspect, speed 3.
std::string textF2(std::string_view text, char position = '0') {
    // The position is '0' for a text sent alone; with a header, the header takes '"' and the
    // message '&'.
    return bytesOf("<ESC>") + position + bytesOf("o<FS>1<BEL>0<SUB>3<GS>00<GS>10<ETB>") +
           std::string(text);
}
// The same on a table-F1 sign (CAFE120, signature 364).
std::string textF1(std::string_view text, char position = '0') {
    // Differs from the F2 opening only in lacking the two GS aspect codes.
    return bytesOf("<ESC>") + position + bytesOf("o<FS>1<BEL>0<SUB>3<ETB>") + std::string(text);
}

// The sum runs over the whole packet, STX and ETX included, and its digits follow the ETX. It
// comes from the fixture's own checksumOf, so an error in the code under test cannot hide in the
// expected bytes.
std::string withChecksum(const std::string& packet) { return packet + checksumOf(packet); }

// A workspace with send operations wired to a recording link and a fixed clock. The operations see
// changes made to the transport and the link after construction, which the tests use to remove the
// port or make the link fail. They are declared last and so destroyed first, while the objects
// handed to them still exist.
struct Sender : Workspace {
    TransportObject transport;
    RecordingLink link;
    FixedClock clock{{2024, 3, 7, 9, 5, 0, 4}};
    std::unique_ptr<SendOperations> ops;

    explicit Sender(std::string_view display,
                    std::vector<std::pair<std::string, std::string>> keys = {})
        : Workspace(display, std::move(keys)) {
        // The level has to follow the profile's protocol, and the port must not be 0, or the
        // operations send nothing and report Info 9.
        transport.protocolLevel = protocolLevelFor(settings.protocol);
        transport.portNumber = 1;
        ops = std::make_unique<SendOperations>(
            SendContext{settings, *buffer, *files, reports, transport, link, clock});
    }

    // The start of the send-all transmission for a configuration text.
    std::string start(const std::string& configuration) const {
        // The configuration comes first, then the time, time format and date. kTimeFormat is
        // appended as it is because it already ends in its checksum.
        return bytesOf("<SOH>Z00") + withChecksum(configuration) + withChecksum(kTimePacket) +
               kTimeFormat + withChecksum(kDatePacket);
    }
    static std::string textFile(char label, const std::string& encoded) {
        return withChecksum(bytesOf("<STX>A") + label + encoded + bytesOf("<ETX>"));
    }
    // The closing EOT stands outside the run packet and is not part of its checksum.
    static std::string finish(const std::string& labels) {
        return withChecksum(bytesOf("<STX>E.TU") + labels + bytesOf("<ETX>")) + bytesOf("<EOT>");
    }
    std::string allSentText() const {
        return std::string(reports.text(Family::Info, 4)) +
               std::string(reports.text(Family::Info, 5));
    }
    int boxesCaptioned(std::string_view caption) const {
        int n = 0;
        for (const MessageBox& box : ui.boxes) n += box.caption == caption;
        return n;
    }
};

TEST(MemoryEntry, PaletteSizes) {
    Sender s("SHOP80");
    s.message(0, "");
    s.message(1, std::string(100, 'x'));
    // The entry leaves out the message's label, which stands before it in the configuration
    // packet. An empty message takes 0x28 = 40 and 100 characters take 0xA5 = 165, so the size
    // grows by more than one per character.
    EXPECT_EQ(s.ops->memoryEntry(0, 0).view(), "AU0028FF00");
    EXPECT_EQ(s.ops->memoryEntry(1, 0).view(), "AU00A5FF00");
    // A palette sign adds nothing to the running total; the RGB sign below does.
    EXPECT_EQ(s.ops->runningTotal(), 0);
}

TEST(MemoryEntry, RgbMeasuresTheEncodedText) {
    Sender s("COLOR96");
    clearBuffer(*s.buffer, ClearKind::KeepAttributes);
    Typist t{*s.buffer};
    t.colour = 9;  // rainbow 1: a two-byte colour code
    t.type("ABCD");
    s.files->saveMessage(*s.buffer, 0);
    // The text is 20 bytes: ESC '0' 'o', 0x1C '9', 0x07 '0', 0x1A '3', two aspect codes, 0x17,
    // ABCD.
    s.ops->resetSendState();
    // Encodes the message once directly, to pin down the 20 bytes that the size below is built
    // from.
    s.files->loadMessage(*s.buffer, 0);
    s.ops->encoder().encodeMessage(*s.buffer);
    ASSERT_EQ(bytesOf(s.ops->encoder().encodedText()),
              bytesOf("<ESC>0o<FS>9<BEL>0<SUB>3<GS>00<GS>10<ETB>ABCD"));

    // A header written leaves display position '&' and last RGB colour 9 behind it.
    s.ops->encoder().encodeHeader(*s.buffer);
    // The full 20 bytes are counted even though colour 9 and position '&' were left behind, so
    // measuring does not start from the header's state.
    EXPECT_EQ(s.ops->memoryEntry(0, 0).view(), "AU0080FF00");  // 20 + 8 + 100 = 128
    EXPECT_EQ(s.ops->runningTotal(), 128);
    // Measuring runs the encoder, so it has to put the encoder's memory back and empty its text.
    // Otherwise the next text would begin at '&' instead of '0', or follow on from the measured
    // one.
    EXPECT_EQ(s.ops->encoder().memory().lastColour, 8);
    EXPECT_EQ(s.ops->encoder().memory().lastFontSlot, 1);
    EXPECT_EQ(s.ops->encoder().memory().lastJustify, 1);
    EXPECT_EQ(s.ops->encoder().memory().lastRgb, 0u);
    EXPECT_EQ(s.ops->encoder().memory().displayPosition, '0');
    EXPECT_TRUE(s.ops->encoder().encodedText().empty());
}

TEST(MemoryEntry, LockedRgbSign) {
    Sender s("COLOR96", {{"IRLock", "1"}});
    s.message(0, "");
    // The lock setting changes the second character of the entry from U to L.
    EXPECT_EQ(s.ops->memoryEntry(0, 0).view().substr(0, 2), "AL");
}

TEST(SendOne, Message200UnderLabelQuestionMark) {
    Sender s("SHOP80");
    s.message(200, "AB");
    s.ops->resetSendState();
    SendResult r = s.ops->sendOne(200);
    EXPECT_TRUE(r.ok());
    ASSERT_EQ(s.link.sent.size(), 1u);
    // Only the time format packet has a checksum here, and the run packet goes straight to EOT
    // without an ETX. Send All differs in both. The size 0x2A is 42 for the two characters.
    EXPECT_EQ(s.link.last(), kLeadIn + bytesOf("<SOH>Z00") + kTimePacket + kTimeFormat +
                                 kDatePacket + bytesOf("<STX>E$?AU002AFF00<ETX>") +
                                 bytesOf("<STX>A?") + textF2("AB") +
                                 bytesOf("<ETX><STX>E.TU?<EOT>"));
    // Then the offer to send the rest; the recording box answers No.
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].caption, "Info # 1");
    EXPECT_EQ(s.ui.boxes[0].buttons, BoxButtons::YesNo);
}

// Over a link that failed, Preview and Send All write once and add no box (the link has said
// why), nor ask about the other messages, nor say that all was sent; with no port (COM 0) they
// send nothing and Info 9 says so.
TEST(SendOperations, ALinkThatFailedAndNoPort) {
    struct Case {
        const char* name;
        bool preview;
        bool noPort;
        SendOutcome outcome;
        std::size_t sent;
        std::vector<std::string> captions;
    };
    // A failed send still counts as one transmission, because the recording link stores the bytes
    // before it answers. With no port the link is not called at all, so the count is 0.
    const Case cases[] = {
        {"Preview, link failed", true, false, SendOutcome::LinkFailed, 1, {}},
        {"Preview, COM 0", true, true, SendOutcome::NotSent, 0, {"Info # 9"}},
        {"Send All, link failed", false, false, SendOutcome::LinkFailed, 1, {}},
        {"Send All, COM 0", false, true, SendOutcome::NotSent, 0, {"Info # 9"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own Sender, so boxes and transmissions do not carry over from the one
        // before.
        Sender s("SHOP80");
        s.message(0, "AB");
        if (c.noPort)
            s.transport.portNumber = 0;
        else
            s.link.answer = SendStatus::Failed;
        const SendResult r = c.preview ? s.ops->preview() : s.ops->sendAll();
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(s.link.sent.size(), c.sent) << c.name;
        std::vector<std::string> captions;
        for (const MessageBox& box : s.ui.boxes) captions.push_back(box.caption);
        EXPECT_EQ(captions, c.captions) << c.name;
    }
}

TEST(SendOne, YesRunsSendAll) {
    Sender s("SHOP80");
    s.message(0, "AB");
    // The answer is queued before the call because the question is asked inside preview(). The
    // first transmission is the preview and the second the whole set; the last box then says that
    // all was sent.
    s.ui.answers.push_back(BoxAnswer::Yes);
    SendResult r = s.ops->preview();
    EXPECT_TRUE(r.ok());
    ASSERT_EQ(s.link.sent.size(), 2u);
    EXPECT_EQ(s.ui.boxes.back().text, s.allSentText());
}

TEST(SendOne, PreviewInHeaderModeSendsHeaderThenMessage) {
    Sender s("CAFE120");
    s.message(0, "M");
    // Message 0 is on file with M, and the buffer now holds the unsaved header H. In header mode
    // preview() has to save H, fetch M for the transmission and then put H back.
    clearBuffer(*s.buffer, ClearKind::KeepAttributes);
    Typist{*s.buffer}.type("H");
    s.buffer->headerMode = true;
    SendResult r = s.ops->preview();
    EXPECT_TRUE(r.ok());
    // Header and message share one text packet, one configuration entry and the label '?'. The
    // header comes first at '"', and the message follows at '&' with its opening codes written
    // again.
    EXPECT_EQ(s.link.last(), kLeadIn + bytesOf("<SOH>Z00") + kTimePacket + kTimeFormat +
                                 kDatePacket + bytesOf("<STX>E$?AU0029FF00<ETX>") +
                                 bytesOf("<STX>A?") + textF1("H", '"') + textF1("M", '&') +
                                 bytesOf("<ETX><STX>E.TU?<EOT>"));
    // The header is in the buffer again, and was saved.
    EXPECT_EQ(s.buffer->length, 1);
    EXPECT_EQ(s.buffer->text.chars[0], 'H');
    EXPECT_EQ(s.files->headerLength(0), 1);
}

// An empty message behind a header keeps the speed the header's load applied: the message file
// holds no per-position speeds, so loading it leaves them as the header set them.
TEST(SendOne, AnEmptyMessageTakesTheSpeedItsHeaderApplied) {
    struct Case {
        const char* what;
        int headerSpeed;  // -1: no header
        std::string message;
        std::string sentMessage;
    };
    // An empty message is sent as ESC and a speed code alone, with no position or attributes. The
    // code falls as the speed rises: speed 1 is EM (0x19), speed 3 is ETB (0x17) and speed 5 is
    // NAK (0x15). A message with text goes out at its own speed 3 whatever the header had.
    const Case cases[] = {
        {"speed 1 header, empty message", 1, "", bytesOf("<ESC><EM>")},
        {"speed 5 header, empty message", 5, "", bytesOf("<ESC><NAK>")},
        {"no header, empty message", -1, "", bytesOf("<ESC><ETB>")},
        {"speed 1 header, message of its own", 1, "M", textF1("M", '&')},
    };
    for (const Case& c : cases) {
        Sender s("CAFE120");
        s.message(0, c.message);
        if (c.headerSpeed >= 0) {
            clearBuffer(*s.buffer, ClearKind::KeepAttributes);
            Typist header{*s.buffer};
            header.speed = c.headerSpeed;
            header.type("H");
            s.files->saveHeader(*s.buffer, 0);
        }
        // The buffer still holds the header or the typed message, so it is cleared and loaded
        // again to make message 0 the one being previewed.
        clearBuffer(*s.buffer, ClearKind::KeepAttributes);
        s.files->loadMessage(*s.buffer, 0);
        s.ops->preview();
        ASSERT_FALSE(s.link.sent.empty()) << c.what;
        const std::string tail = c.sentMessage + bytesOf("<ETX><STX>E.TU?<EOT>");
        const std::string sent = s.link.last();
        // Guards the subtraction below: sizes are unsigned, so a transmission shorter than the
        // tail would wrap to a huge offset.
        ASSERT_GE(sent.size(), tail.size()) << c.what;
        EXPECT_EQ(sent.substr(sent.size() - tail.size()), tail) << c.what;
    }
}

TEST(SendAll, LabelsSkipAMessageThatIsOff) {
    Sender s("SHOP80");
    s.message(0, "A0");
    s.message(1, "B1", false);
    s.message(2, "C2");
    s.message(3, "D3");
    // message() left message 3 in the buffer. Loading message 0 makes it the edited one, which
    // Send All has to bring back after loading the others.
    s.files->loadMessage(*s.buffer, 0);
    SendResult r = s.ops->sendAll();
    EXPECT_TRUE(r.ok());
    // Labels go to active messages without gaps: message 1 is off, so messages 2 and 3 take B and
    // C.
    const std::string configuration = bytesOf("<STX>E$AAU002AFF00BAU002AFF00CAU002AFF00<ETX>");
    ASSERT_EQ(s.link.sent.size(), 1u);
    EXPECT_EQ(s.link.last(), s.start(configuration) + Sender::textFile('A', textF2("A0")) +
                                 Sender::textFile('B', textF2("C2")) +
                                 Sender::textFile('C', textF2("D3")) + Sender::finish("ABC"));
    // The stored run sequence ends at its ETX; the checksum and EOT are added only in the
    // transmission.
    EXPECT_EQ(s.ops->runSequence(), bytesOf("<STX>E.TUABC<ETX>"));
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].caption, "");
    EXPECT_EQ(s.ui.boxes[0].text, s.allSentText());
    // The message being edited is in the buffer again.
    EXPECT_EQ(s.buffer->currentMessage, 0);
    EXPECT_EQ(s.buffer->text.chars[0], 'A');
}

TEST(SendAll, FiveActiveMessagesOverALimitOfThree) {
    Sender s("SHOP80", {{"Number of messages", "3"}});
    for (int m = 0; m < 5; ++m) s.message(m, std::string("M").append(std::to_string(m)));
    // message() has already written every text to file, so there is no unsaved edit for the
    // sequence to store.
    SendResult r = s.ops->sendAllSequence(EditedMessage::AlreadySaved);
    // Exceeding the limit counts as a reported problem but does not stop the transmission.
    EXPECT_EQ(r.outcome, SendOutcome::Sent);
    EXPECT_EQ(r.problemsReported, 1);
    // Four entries, three labels in the run sequence, and a text file for each of the five.
    const std::string configuration =
        bytesOf("<STX>E$AAU002AFF00BAU002AFF00CAU002AFF00DAU002AFF00<ETX>");
    EXPECT_EQ(s.link.last(), s.start(configuration) + Sender::textFile('A', textF2("M0")) +
                                 Sender::textFile('B', textF2("M1")) +
                                 Sender::textFile('C', textF2("M2")) +
                                 Sender::textFile('D', textF2("M3")) +
                                 Sender::textFile('E', textF2("M4")) + Sender::finish("ABC"));
    ASSERT_EQ(s.ui.boxes.size(), 2u);
    EXPECT_EQ(s.ui.boxes[0].caption, "Error # 3");
    EXPECT_EQ(s.ui.boxes[0].text, "Too many messages to send. 3");
    EXPECT_EQ(s.ui.boxes[1].text, s.allSentText());
}

// Long messages: each packet's checksum keeps all sixteen bits of its sum, whose unwrapped
// value passes 0x8000 in one text file and 0xFFFF in the other; bytes above 127 subtract.
TEST(SendAll, LongTextFilesCarryTheirWholeChecksum) {
    Sender s("SHOP80");
    // The characters alone decide the ranges: 400 x 87 = 34800 passes 0x8000 = 32768, and 800 x 87
    // - 20 x 23 = 69140 passes 0xFFFF = 65535.
    s.message(0, std::string(400, 'W'));                            // about 0x8A00
    s.message(1, std::string(800, 'W') + std::string(20, '\xE9'));  // about 0x11000
    SendResult r = s.ops->sendAllSequence(EditedMessage::AlreadySaved);
    ASSERT_TRUE(r.ok());
    const std::string sent = s.link.last();
    std::vector<int> sums;
    // Visits each packet from its STX to the next ETX, and expects the four characters after the
    // ETX to be the checksum of everything between, both ends included.
    for (std::size_t stx = sent.find(bytesOf("<STX>")); stx != std::string::npos;
         stx = sent.find(bytesOf("<STX>"), stx + 1)) {
        const std::size_t etx = sent.find(bytesOf("<ETX>"), stx);
        ASSERT_NE(etx, std::string::npos);
        const std::string packet = sent.substr(stx, etx + 1 - stx);
        EXPECT_EQ(sent.substr(etx + 1, 4), checksumOf(packet)) << packet.substr(0, 8);
        // Adds the bytes again without wrapping, because checksumOf keeps only sixteen bits and
        // the range checks below need the true sum.
        int sum = 0;
        for (char c : packet) sum += static_cast<signed char>(c);
        sums.push_back(sum);
    }
    EXPECT_EQ(sums.size(), 7u);  // configuration, time, time format, date, two texts, run
    EXPECT_TRUE(std::any_of(sums.begin(), sums.end(),
                            [](int sum) { return sum >= 0x8000 && sum < 0x10000; }));
    EXPECT_TRUE(std::any_of(sums.begin(), sums.end(), [](int sum) { return sum >= 0x10000; }));
}

TEST(SendAll, EveryMessageOffSendsOneEmptyTextFile) {
    Sender s("SHOP80");
    s.message(0, "A0", false);
    s.message(1, "B1", false);
    SendResult r = s.ops->sendAllSequence(EditedMessage::AlreadySaved);
    EXPECT_TRUE(r.ok());
    // With no active message the configuration has no entries and the run sequence no labels, yet
    // one text file still goes out under A, holding only ESC and the default speed code.
    EXPECT_EQ(s.link.last(), s.start(bytesOf("<STX>E$<ETX>")) +
                                 Sender::textFile('A', bytesOf("<ESC><ETB>")) + Sender::finish(""));
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, s.allSentText());
}

TEST(SendAll, MoreActiveMessagesThanLabelsStopsAtTheLastLabel) {
    Sender s("SHOP80", {{"Number of messages", "80"}});
    // Empty texts keep the 86 files short, so that the label table is the limit reached and not
    // the transmission size.
    for (int m = 0; m < 90; ++m) s.message(m, "");
    SendResult r = s.ops->sendAllSequence(EditedMessage::AlreadySaved);
    EXPECT_EQ(r.outcome, SendOutcome::Sent);
    // One box for the limit of 80, one for the 86 labels, and the last for the completed send.
    ASSERT_EQ(s.ui.boxes.size(), 3u);
    EXPECT_EQ(s.ui.boxes[0].text, "Too many messages to send. 80");
    EXPECT_EQ(s.ui.boxes[1].text, "Too many messages to send. 86");
    const std::string sent = s.link.last();
    // 86 text files, the last one labelled '}', then the run sequence of 80 labels.
    std::size_t files = 0;
    for (std::size_t at = sent.find(bytesOf("<STX>A")); at != std::string::npos;
         at = sent.find(bytesOf("<STX>A"), at + 1))
        ++files;
    EXPECT_EQ(files, 86u);
    EXPECT_NE(sent.find(bytesOf("<STX>A}<ESC><ETB><ETX>")), std::string::npos);
    // label(86) is 0, so a zero byte here would mean that a message past the table had been given
    // a label.
    EXPECT_EQ(sent.find('\0'), std::string::npos);
}

TEST(SendAll, RgbMemoryOverTheTotalSendsNothing) {
    Sender s("COLOR96");
    for (int m = 0; m < 2; ++m) {
        clearBuffer(*s.buffer, ClearKind::KeepAttributes);
        Typist t{*s.buffer};
        for (int i = 0; i < 999; ++i) {
            // Alternating two colours makes every character need a colour code. The 1998
            // characters pass 13900 once they average 7 bytes each.
            t.colour = i % 2 ? 0x123456u : 0x654321u;
            t.type("x");
        }
        s.files->saveMessage(*s.buffer, m);
    }
    SendResult r = s.ops->sendAllSequence(EditedMessage::AlreadySaved);
    EXPECT_EQ(r.outcome, SendOutcome::NotSent);
    EXPECT_TRUE(s.link.sent.empty());
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, "Too much data to send to display 13900");
    // A refusal clears the total, so the next send does not start with this one's bytes already
    // counted.
    EXPECT_EQ(s.ops->runningTotal(), 0);
}

TEST(SendAll, TransmissionOf65536BytesOrMoreIsRefused) {
    Sender s("CAFE120");
    // Nine messages of 999 characters at about 8 bytes come to about 71900 bytes, past 65536; at 7
    // bytes they would stay below it.
    for (int m = 0; m < 9; ++m) {
        clearBuffer(*s.buffer, ClearKind::KeepAttributes);
        Typist t{*s.buffer};
        for (int i = 0; i < 999; ++i) {
            // Colour, flash and font change at every character: about 8 bytes each.
            t.colour = static_cast<std::uint32_t>(i % 2 ? 2 : 0) | (i % 2 ? kFlashBit : 0);
            t.fontSlot = i % 2 ? 5 : 0;
            t.aspect = i % 2 ? 3 : 0;
            t.put(0x85);
        }
        s.files->saveMessage(*s.buffer, m);
    }
    SendResult r = s.ops->sendAllSequence(EditedMessage::AlreadySaved);
    EXPECT_EQ(r.outcome, SendOutcome::NotSent);
    EXPECT_TRUE(s.link.sent.empty());
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].caption, "Error # 6");
    const std::string prefix = "Too much data to send to display ";
    // Has to hold before the next line, which reads the number that follows the prefix.
    ASSERT_EQ(s.ui.boxes[0].text.rfind(prefix, 0), 0u);
    EXPECT_GE(std::stoi(s.ui.boxes[0].text.substr(prefix.size())), 65536);
    // The transmission stops at its capacity and is marked as overflowed, and nothing of the
    // cut-off bytes reaches the link.
    EXPECT_TRUE(s.ops->transmission().overflowed());
    EXPECT_EQ(s.ops->transmission().size(), kTransmissionCapacity);
}

}  // namespace
}  // namespace signcast::testing
