/*
 * Talks to a sign over the workspace's configured link. Each command searches the sign first and
 * goes on only if it answered; the search and the later steps share one TransportObject, so their
 * order cannot change. Both commands make their own Reports on the workspace's user interface, in
 * the language of the settings.
 */
#include "cli/sign_commands.h"

#include <cstdio>
#include <string>

#include "protocol/send_operations.h"
#include "protocol/sign_search.h"
#include "transport/system_links.h"

namespace signcast {
namespace {

// The search reports a sign that does not answer; one that is not searched for is said here.
SearchResult search(Links& links, TransportObject& transport, Reports& reports) {
    SearchResult found = searchSign(links, transport, reports);
    if (!found.found && (transport.portNumber == 0 || transport.protocolLevel == 3))
        std::fprintf(stderr,
                     "signcast-cli: no sign search: COM is 0 or Protocol is not 0, 1, 2 or 4\n");
    return found;
}

}  // namespace

// A message that does not exist is refused before the link is set up. `schedule` has to live until
// the send is over, since its filter is handed on as a pointer. `place` is left alone unless the
// send ended well.
int runSend(OpenedWorkspace& workspace, const TransmissionRequest& request, MessageFill& fill,
            std::string& place) {
    const Settings& settings = workspace.settings();
    MessageBuffer& buffer = workspace.buffer();
    MessageFiles& files = workspace.files();
    if (!requestedMessageExists(files, request)) return 1;
    Reports reports(workspace.reports().ui(), settings.language());
    SystemLinks system(workspace.folder(), settings, reports);
    TransportObject transport;
    if (!search(system.links, transport, reports).found) return 1;

    SystemClock clock;
    SendOperations ops({settings, buffer, files, reports, transport, system.links, clock});
    RequestSchedule schedule(request, workspace.folder(), reports);
    if (!sendFromFiles(ops, buffer, files, request, schedule.filter(), &fill).ok()) return 1;
    place = signPlace(settings, transport.portNumber);
    return 0;
}

int runFindSign(OpenedWorkspace& workspace) {
    const Settings& settings = workspace.settings();
    Reports reports(workspace.reports().ui(), settings.language());
    SystemLinks system(workspace.folder(), settings, reports);
    TransportObject transport;
    SearchResult found = search(system.links, transport, reports);
    if (!found.found) return 1;
    std::printf("sign answered at %s, signature %s\n",
                signPlace(settings, transport.portNumber).c_str(), found.signature.c_str());
    // The place is already printed by now, so the status can be 1 although the sign answered.
    return sendTimeFormat(system.links, settings, transport) == SendStatus::Sent ? 0 : 1;
}

}  // namespace signcast
