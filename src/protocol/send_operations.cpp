/*
 * Builds one transmission in a fixed buffer and hands it to the link, for a single message or for
 * those that are on. A Send All keeps a fixed order: buildMemoryConfiguration, startTransfer,
 * addMessage for one text file at a time, finishTransfer. These steps share one encoder and one
 * message buffer, which loading overwrites. Problems add up in a running count, and a result
 * reports the difference since its operation began.
 */
#include "protocol/send_operations.h"

#include <algorithm>
#include <cstdio>

namespace signcast {

SendOperations::SendOperations(SendContext context)
    : c_(context), encoder_(context.settings, context.transport, context.reports) {}

// A truncated text is still sent; it just raises the problem count, so a result can be Sent and
// yet not ok().
void SendOperations::encode(EncodeStatus status) {
    if (status == EncodeStatus::Truncated) ++problems_;
}

LoadStatus SendOperations::loadMessage(int number) {
    clearBuffer(c_.buffer, ClearKind::KeepAttributes);
    return c_.files.loadMessage(c_.buffer, number, fill_);
}

// Loads the range purely as a test. On success the buffer is left with message `last`, so callers
// load what they need next; after a failure the remembered message comes back, unless it is the
// unreadable one.
bool SendOperations::unreadableAmong(int first, int last) {
    const int remembered = c_.buffer.currentMessage;
    for (int m = first; m <= last; ++m) {
        if (loadMessage(m) == LoadStatus::Loaded) continue;
        ++problems_;
        if (m != remembered) loadMessage(remembered);
        return true;
    }
    return false;
}

void SendOperations::loadHeader(int number) {
    clearBuffer(c_.buffer, ClearKind::KeepAttributes);
    c_.files.loadHeader(c_.buffer, number, fill_);
}

// Reads the off state from the buffer, so message m must be loaded before the call; the number
// serves the filter alone.
bool SendOperations::leftOut(int m) const {
    return c_.buffer.messageIsOff() || (runFilter_ && !runFilter_->runs(m));
}

SendOutcome SendOperations::hand(const Transmission& transmission) {
    switch (c_.link.send(transmission.bytes())) {
        case SendStatus::Sent:
            return SendOutcome::Sent;
        case SendStatus::Cancelled:
            return SendOutcome::Cancelled;
        case SendStatus::Failed:
            break;
    }
    return SendOutcome::LinkFailed;
}

SendResult SendOperations::resultSince(int problemsBefore, SendOutcome outcome) const {
    return {.outcome = outcome, .problemsReported = problems_ - problemsBefore};
}

// Without RGB the size is estimated from the length: 100 gives 100 * 5 / 4 + 40 = 165, hexadecimal
// 00A5, so an unlocked entry reads AU00A5FF00. On RGB a trial encoding overwrites the encoded
// text, so call this before encoding what is to be sent.
MemoryEntry SendOperations::memoryEntry(int message, int fileNumber) {
    loadMessage(message);
    int size = 0;
    if (!c_.settings.isRgb()) {
        size = c_.buffer.length * 5 / 4 + 40;
    } else {
        // The sign reserves what the text file will take, measured by encoding it.
        resetSendState();
        loadMessage(message);
        encode(encoder_.encodeMessage(c_.buffer));
        // The trial must leave no trace in the encoder's memory, or the real encoding would omit
        // control codes it takes as already written.
        encoder_.forgetWritten();
        (void)fileNumber;  // the packet's label is one character whatever the file number
        // STX, 'A' and the label make 3 bytes, ETX 1; the next line adds 4 checksum digits and 100
        // more. An encoded text of 200 bytes gives 204, then 308, written as 0134.
        const int packetLength = 3 + static_cast<int>(encoder_.encodedText().size()) + 1;
        size = packetLength + 4 + 100;
        encoder_.clearEncodedText();
        runningTotal_ += size;
    }
    const bool locked = c_.settings.protocol >= 4 && c_.settings.irLock > 0;
    char text[24];
    std::snprintf(text, sizeof text, locked ? "AL%04XFF00" : "AU%04XFF00",
                  static_cast<unsigned>(size));
    MemoryEntry entry;
    entry.append(text);
    return entry;
}

bool SendOperations::noSignLink() {
    if (c_.transport.portNumber != 0) return false;
    c_.reports.information(InfoKind::NoCommunication, std::nullopt, Ask::No);
    ++problems_;
    return true;
}

SendResult SendOperations::sendOne(int message) {
    const int before = problems_;
    encoder_.forgetFlash();
    if (noSignLink() || unreadableAmong(message, message))
        return resultSince(before, SendOutcome::NotSent);
    transmission_.clear();
    // Made before the real encoding, because measuring on RGB clears the encoded text.
    const MemoryEntry entry = memoryEntry(message, 0);

    clockPackets_.refresh(c_.clock);
    clearBuffer(c_.buffer, ClearKind::KeepAttributes);
    encoder_.clearEncodedText();
    runningTotal_ = 0;
    // encodeHeader clears the encoded text and encodeMessage appends to it, so the header has to
    // come first.
    if (c_.files.headerLength(message) != 0) {
        loadHeader(message);
        encode(encoder_.encodeHeader(c_.buffer));
    }
    loadMessage(message);
    encode(encoder_.encodeMessage(c_.buffer));

    // Only the ready-made time-format packet carries a checksum here, and the last packet has no
    // ETX: this is the layout the signs expect for a single message.
    Transmission& t = transmission_;
    for (int i = 0; i < kLeadInBytes; ++i) t.push(kSoh);
    t.push(kSoh);
    t.append(kDestination);
    t.append(clockPackets_.timePacket());
    t.append(kTimeFormatPacket);
    t.append(clockPackets_.datePacket());
    t.push(kStx);
    t.append("E$?");
    t.append(entry.bytes());
    t.push(kEtx);
    t.push(kStx);
    t.append("A?");
    t.append(encoder_.encodedText());
    t.push(kEtx);
    t.push(kStx);
    t.append("E.TU?");
    t.push(kEot);

    const SendOutcome outcome = hand(t);
    SendResult result = resultSince(before, outcome);
    result.scope = SendScope::ThisMessage;
    // The offer to send the rest follows a send that reached the sign, never a failed one.
    if (outcome == SendOutcome::Sent &&
        c_.reports.information(InfoKind::SendAllOthers, std::nullopt, Ask::YesNo)) {
        SendResult all = sendAllSequence(EditedMessage::Save);
        result.problemsReported = problems_ - before;
        // If the nested Send All handed nothing over, the scope stays ThisMessage while the
        // outcome becomes NotSent.
        if (all.scope != SendScope::Nothing) result.scope = all.scope;
        if (all.outcome != SendOutcome::Sent) result.outcome = all.outcome;
    }
    return result;
}

// Gives consecutive file numbers to the messages that are not left out: if 0 and 2 go out of
// three, they become files 0 and 1, and the run sequence lists AB. Returns false only when the RGB
// memory total is exceeded; the other two limits are reported and cut the list short, and the send
// goes on.
bool SendOperations::buildMemoryConfiguration(int count) {
    const int limit = std::clamp(c_.settings.numberOfMessages, 0, kMaxTextFiles);
    configuration_.clear();
    configuration_.push(kStx);
    configuration_.append("E$");
    int entries = 0;
    bool success = true;
    for (int m = 0; m < count; ++m) {
        // Tested before each message, on or off, so the configuration can hold limit + 1
        // entries while the run sequence lists limit labels.
        if (entries > limit) {
            c_.reports.errorWithNumber(ErrorKind::TooManyMessages, std::nullopt, limit);
            ++problems_;
            entries = limit;
            break;
        }
        loadMessage(m);
        if (leftOut(m)) continue;
        configuration_.push(label(entries));
        configuration_.append(memoryEntry(m, entries).bytes());
        if (configuration_.wantedSize() > kConfigurationLimit) {
            c_.reports.errorWithNumber(ErrorKind::TooManyConfigurations, std::nullopt,
                                       static_cast<int>(kConfigurationLimit));
            ++problems_;
            break;
        }
        if (c_.settings.isRgb() && runningTotal_ > kRunningTotalLimit) {
            c_.reports.errorWithNumber(ErrorKind::TooMuchData, std::nullopt,
                                       kRunningTotalLimit + 1);
            ++problems_;
            success = false;
            break;
        }
        ++entries;
    }
    configuration_.push(kEtx);

    runSequence_.clear();
    runSequence_.push(kStx);
    runSequence_.append("E.TU");
    for (int f = 0; f < entries; ++f) runSequence_.push(label(f));
    runSequence_.push(kEtx);

    runningTotal_ = 0;
    encoder_.clearEncodedText();
    transmission_.clear();
    return success;
}

// The configuration packet must have been built by now, as it goes first. kTimeFormatPacket brings
// its own checksum; the other packets get theirs here.
void SendOperations::startTransfer() {
    clockPackets_.refresh(c_.clock);
    Transmission& t = transmission_;
    t.clear();
    t.push(kSoh);
    t.append(kDestination);
    t.append(configuration_.bytes());
    appendChecksum(configuration_.bytes(), t);
    t.append(clockPackets_.timePacket());
    for (char digit : checksumDigits(clockPackets_.timePacket())) t.push(digit);
    t.append(kTimeFormatPacket);
    t.append(clockPackets_.datePacket());
    for (char digit : checksumDigits(clockPackets_.datePacket())) t.push(digit);
}

// The message number comes from the buffer's currentMessage, the label from fileNumber. They
// differ once a message is left out: with message 1 off, message 2 is sent as file 1, label B.
void SendOperations::addMessage(int fileNumber) {
    resetSendState();
    const int message = c_.buffer.currentMessage;
    if (c_.files.headerLength(message) != 0) {
        loadHeader(message);
        encode(encoder_.encodeHeader(c_.buffer));
    }
    loadMessage(message);
    encode(encoder_.encodeMessage(c_.buffer));

    packet_.clear();
    packet_.push(kStx);
    packet_.push('A');
    packet_.push(label(fileNumber));
    packet_.append(encoder_.encodedText());
    packet_.push(kEtx);
    transmission_.append(packet_.bytes());
    appendChecksum(packet_.bytes(), transmission_);
}

// wantedSize also counts bytes that did not fit, so an overfull transmission is refused here
// instead of going out cut short. With the closing EOT included, 65,535 bytes still go out and
// 65,536 do not.
SendResult SendOperations::finishTransfer() {
    const int before = problems_;
    encoder_.forgetFlash();
    if (noSignLink()) return resultSince(before, SendOutcome::NotSent);
    transmission_.append(runSequence_.bytes());
    appendChecksum(runSequence_.bytes(), transmission_);
    transmission_.push(kEot);
    if (transmission_.wantedSize() >= kRefusedTransmission) {
        c_.reports.errorWithNumber(ErrorKind::TooMuchData, std::nullopt,
                                   static_cast<int>(transmission_.wantedSize()));
        ++problems_;
        return resultSince(before, SendOutcome::NotSent);
    }
    return resultSince(before, hand(transmission_));
}

// Saves first, because the loops below reuse the buffer. The filter's moment is fixed next and the
// files are tested, so trouble there stops the send before anything is built.
SendResult SendOperations::sendAllSequence(EditedMessage edited) {
    const int before = problems_;
    MessageBuffer& buffer = c_.buffer;
    const int remembered = buffer.currentMessage;
    const int last = c_.files.lastMessageNumber();
    if (edited == EditedMessage::Save &&
        c_.files.saveMessage(buffer, remembered) == SaveStatus::Failed)
        ++problems_;
    if (runFilter_ && !runFilter_->start()) {
        ++problems_;
        return resultSince(before, SendOutcome::NotSent);
    }
    if (unreadableAmong(0, last)) return resultSince(before, SendOutcome::NotSent);

    const bool configured = buildMemoryConfiguration(last + 1);
    int sent = 0;
    std::vector<int> notDue;
    for (int m = 0; m <= last; ++m) {
        buffer.currentMessage = m;
        loadMessage(m);
        // A message gets on this list only when it is on and the filter rejects it, so a non-empty
        // list means runFilter_ is set where nextRun is called below.
        if (!buffer.messageIsOff() && leftOut(m)) notDue.push_back(m);
        if (leftOut(m)) continue;
        if (sent == 0) startTransfer();
        // The label table names 86 text files; the rest cannot be addressed.
        if (sent >= kLabelCount) {
            c_.reports.errorWithNumber(ErrorKind::TooManyMessages, std::nullopt, kLabelCount);
            ++problems_;
            break;
        }
        addMessage(sent);
        ++sent;
    }
    if (sent == 0) {
        // No message is on: the sign still gets one empty text file.
        clearBuffer(buffer, ClearKind::KeepAttributes);
        startTransfer();
        // A number past the last message keeps addMessage from picking up one that is left out.
        // The configuration and the run sequence list no file in this case.
        buffer.currentMessage = last + 1;
        addMessage(0);
    }

    SendOutcome outcome = SendOutcome::NotSent;
    // Only the outcome is taken, since finishTransfer has already added its problems to problems_,
    // which the result below counts from `before`. After a failed configuration the texts are
    // built but not handed over.
    if (configured) outcome = finishTransfer().outcome;

    buffer.currentMessage = remembered;
    loadMessage(remembered);
    // "All sent" only when the sign took the transmission.
    if (configured && outcome == SendOutcome::Sent)
        c_.reports.allSent(static_cast<int>(notDue.size()),
                           notDue.empty() ? std::string() : runFilter_->nextRun(notDue));
    SendResult result = resultSince(before, outcome);
    if (outcome != SendOutcome::NotSent) result.scope = SendScope::AllMessages;
    return result;
}

// The Send All that sendOne may start saves the buffer as a message, so in header mode the message
// is loaded before the send and the header put back afterwards.
SendResult SendOperations::preview() {
    MessageBuffer& buffer = c_.buffer;
    const int message = buffer.currentMessage;
    // Kept apart because sendOne counts from its own start and would miss earlier failures; they
    // join the total and the result at the end.
    int failedSaves = 0;
    resetSendState();
    SendResult result;
    if (c_.files.saveEdited(buffer) == SaveStatus::Failed) ++failedSaves;
    if (buffer.headerMode) {
        loadMessage(message);
        result = sendOne(message);
        loadHeader(message);
    } else {
        result = sendOne(message);
    }
    problems_ += failedSaves;
    result.problemsReported += failedSaves;
    return result;
}

// Treats header mode and failed saves as preview does, but needs no reset here, as addMessage
// resets the send state before each text.
SendResult SendOperations::sendAll() {
    MessageBuffer& buffer = c_.buffer;
    const int message = buffer.currentMessage;
    int failedSaves = 0;
    SendResult result;
    if (c_.files.saveEdited(buffer) == SaveStatus::Failed) ++failedSaves;
    if (buffer.headerMode) {
        loadMessage(message);
        result = sendAllSequence(EditedMessage::Save);
        loadHeader(message);
    } else {
        result = sendAllSequence(EditedMessage::Save);
    }
    problems_ += failedSaves;
    result.problemsReported += failedSaves;
    return result;
}

}  // namespace signcast
