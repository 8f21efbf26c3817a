#pragma once

// The send operations: one message alone (Preview) or every message that is on (Send All), each
// built into one transmission and handed to the link. The transmission, the encoded text, the
// memory configuration and the run sequence are fixed-size strings owned here.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/clock.h"
#include "protocol/bounded_bytes.h"
#include "protocol/encoder.h"
#include "protocol/framing.h"
#include "protocol/run_filter.h"
#include "settings/settings.h"
#include "store/message_buffer.h"
#include "store/message_files.h"
#include "texts/reports.h"
#include "transport/transport_object.h"

namespace signcast {

inline constexpr int kMaxTextFiles = 80;                  // text files in one send-all, at most
inline constexpr std::size_t kConfigurationLimit = 1600;  // characters of STX "E$" ... ETX
inline constexpr int kRunningTotalLimit = 13899;          // memory reserved on RGB signs
inline constexpr std::size_t kRefusedTransmission = 65536;

// An entry body: "A", lock letter, four hexadecimal digits of the size, "FF00".
using MemoryEntry = BoundedBytes<16>;
using ConfigurationText = BoundedBytes<kConfigurationLimit + 16>;
using RunSequenceText = BoundedBytes<8 + kLabelCount>;

enum class SendOutcome {
    Sent,        // the link took the whole transmission
    LinkFailed,  // the link reported a failure (and told the user why)
    Cancelled,   // the user stopped the transmission under way
    NotSent,     // nothing was handed to the link: no sign link known, or refused as too long
};

// What the last transmission handed to the link held.
enum class SendScope { Nothing, ThisMessage, AllMessages };

struct SendResult {
    SendOutcome outcome = SendOutcome::NotSent;
    SendScope scope = SendScope::Nothing;
    // Reports raised on the way: errors 3, 5, 6, 7, info 9 and failed saves. A transmission can
    // be sent and still have had a problem (a truncated message, too many messages).
    int problemsReported = 0;
    bool ok() const { return outcome == SendOutcome::Sent && problemsReported == 0; }
};

// Whether the Send All sequence saves the message the buffer holds before it starts.
enum class EditedMessage { Save, AlreadySaved };

// What a send reaches; everything is owned by the application (or a test).
struct SendContext {
    const Settings& settings;
    MessageBuffer& buffer;
    MessageFiles& files;
    Reports& reports;
    const TransportObject& transport;
    SignTransport& link;
    const Clock& clock;
};

class SendOperations {
public:
    explicit SendOperations(SendContext context);
    SendOperations(const SendOperations&) = delete;
    SendOperations& operator=(const SendOperations&) = delete;

    // The two palette commands, for the editor; the buffer holds the message or the
    // header being edited and holds it again afterwards.
    // Preview: saves what is edited and sends message `currentMessage` alone; when that reached
    // the sign, asks "Send all other messages ?" and on Yes runs the Send All sequence.
    SendResult preview();
    // Send All: saves what is edited, sends every message that is on, reloads.
    SendResult sendAll();

    // The Send All sequence: memory configuration, a text file for each message that is on, run
    // sequence; the all-sent box only when the link took the transmission. Afterwards the buffer
    // holds message `currentMessage` again.
    SendResult sendAllSequence(EditedMessage edited);

    // The steps the two commands are made of, for callers that sequence them themselves.
    void resetSendState() { encoder_.resetSendState(); }
    MemoryEntry memoryEntry(int message, int fileNumber);
    // The caller has reset the send state and saved the message.
    SendResult sendOne(int message);
    bool buildMemoryConfiguration(int count);
    void startTransfer();
    void addMessage(int fileNumber);
    SendResult finishTransfer();

    // Send All then leaves out the messages that are on but not due; nullptr sends them all.
    void setRunFilter(RunFilter* filter) { runFilter_ = filter; }
    // Every message and header the send loads then takes this step (nullptr: none).
    void setMessageFill(MessageFill* fill) { fill_ = fill; }

    const Transmission& transmission() const { return transmission_; }
    std::string_view runSequence() const { return runSequence_.view(); }
    MessageEncoder& encoder() { return encoder_; }
    // The memory the entries made so far reserve on an RGB sign.
    int runningTotal() const { return runningTotal_; }

private:
    void encode(EncodeStatus status);
    // Port 0 blocks every send: says so and counts it as a problem.
    bool noSignLink();
    LoadStatus loadMessage(int number);
    // Loads messages first..last: a message whose file cannot be read would go missing on the
    // sign, so the first one found (reported by the load) stops the send. The buffer then holds
    // the message it held before.
    bool unreadableAmong(int first, int last);
    void loadHeader(int number);
    // The message in the buffer, number m, gets no text file: it is off or not due.
    bool leftOut(int m) const;
    SendOutcome hand(const Transmission& transmission);
    SendResult resultSince(int problemsBefore, SendOutcome outcome) const;

    SendContext c_;
    MessageEncoder encoder_;
    ClockPackets clockPackets_;
    Transmission transmission_;
    ConfigurationText configuration_;
    RunSequenceText runSequence_;
    BoundedBytes<kEncodedTextCapacity + 8> packet_;
    int problems_ = 0;
    int runningTotal_ = 0;
    RunFilter* runFilter_ = nullptr;
    MessageFill* fill_ = nullptr;
};

}  // namespace signcast
