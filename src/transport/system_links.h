#pragma once

// The serial ports, USB pipes and pauses of this machine, with the link selection over them: what
// the editor and signcast-cli talk to the sign through.

#include <filesystem>

#include "settings/settings.h"
#include "texts/reports.h"
#include "transport/links.h"
#include "transport/machine_serial_port.h"
#include "transport/pause.h"
#include "transport/system_usb_pipes.h"

namespace signcast {

struct SystemLinks {
    MachineSerialPort serial;
    SystemUsbPipes usb;
    SystemSleeper sleeper;
    Links links;

    SystemLinks(const std::filesystem::path& folder, const Settings& settings, Reports& reports)
        : links(folder, settings, readLinkConfig(folder), reports,
                LinkDevices{serial, usb, sleeper}) {}
};

}  // namespace signcast
