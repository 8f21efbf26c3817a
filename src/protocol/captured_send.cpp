/*
 * Runs a send against a link that only records, with the caller's Ui behind a box filter, and
 * lists the messages that are on by loading each into the caller's buffer.
 */
#include "protocol/captured_send.h"

#include "protocol/capturing_link.h"
#include "protocol/protocol_level.h"

namespace signcast {
namespace {

class BuildOnlyUi final : public Ui {
public:
    explicit BuildOnlyUi(Ui& ui) : ui_(ui) {}
    BoxAnswer showBox(const MessageBox& box) override {
        // Tested before the caption, so a Yes/No box without one still gets No.
        if (box.buttons == BoxButtons::YesNo) return BoxAnswer::No;
        if (box.caption.empty()) return BoxAnswer::Ok;
        return ui_.showBox(box);
    }

private:
    Ui& ui_;
};

}  // namespace

CapturedSend captureSend(const Settings& settings, MessageBuffer& buffer, MessageFiles& files,
                         Ui& ui, const Clock& clock,
                         const std::function<SendResult(SendOperations&)>& send) {
    BuildOnlyUi buildUi(ui);
    Reports reports(buildUi, settings.language());
    TransportObject transport;
    transport.protocolLevel = protocolLevelFor(settings.protocol);
    transport.portNumber = 1;
    transport.signFound = true;
    CapturingLink link;
    SendOperations operations({settings, buffer, files, reports, transport, link, clock});
    const SendResult result = send(operations);
    // A send that handed the link nothing is not ok, whatever its result says.
    return {link.captured(), link.count() != 0 && result.ok()};
}

std::vector<int> messagesOn(MessageBuffer& buffer, MessageFiles& files, const RunFilter* filter) {
    std::vector<int> on;
    // The last number is included: if it is 3, messages 0 to 3 are loaded, four in all.
    for (int m = 0; m <= files.lastMessageNumber(); ++m) {
        clearBuffer(buffer, ClearKind::KeepAttributes);
        files.loadMessage(buffer, m);
        if (!buffer.messageIsOff() && (!filter || filter->runs(m))) on.push_back(m);
    }
    return on;
}

}  // namespace signcast
