#include "transport/machine_serial_port.h"

namespace signcast {

bool MachineSerialPort::open(std::string_view device, const LineSettings& settings) {
    close();
    // When both refuse, termios has the system's own reason (no such file, permission denied).
    if (library_.open(device, settings))
        open_ = &library_;
    else if (termios_.open(device, settings))
        open_ = &termios_;
    return open_ != nullptr;
}

void MachineSerialPort::close() {
    if (open_ != nullptr) open_->close();
    open_ = nullptr;
}

}  // namespace signcast
