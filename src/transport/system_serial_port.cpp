/*
 * Runs one serial device through libserialport. port_ is null while no port is held, and the byte
 * methods fail on that instead of calling the library. open() closes the port held before, so one
 * object has at most one.
 */
#include "transport/system_serial_port.h"

#include <libserialport.h>

#include <algorithm>

namespace signcast {

std::vector<std::string> SystemSerialPort::devices() {
    std::vector<std::string> names;
    sp_port** ports = nullptr;
    if (sp_list_ports(&ports) != SP_OK) return names;
    // The list ends with a null pointer. The names are copied because freeing the list frees its
    // ports too.
    for (sp_port** p = ports; *p != nullptr; ++p) names.emplace_back(sp_get_port_name(*p));
    sp_free_port_list(ports);
    std::sort(names.begin(), names.end());
    return names;
}

bool SystemSerialPort::open(std::string_view device, const LineSettings& settings) {
    close();
    if (sp_get_port_by_name(std::string(device).c_str(), &port_) != SP_OK) {
        port_ = nullptr;
        return false;
    }
    const bool configured =
        sp_open(port_, SP_MODE_READ_WRITE) == SP_OK &&
        sp_set_baudrate(port_, settings.baud) == SP_OK && sp_set_bits(port_, settings.dataBits) == SP_OK &&
        sp_set_parity(port_, settings.parity == Parity::Even ? SP_PARITY_EVEN : SP_PARITY_NONE) == SP_OK &&
        sp_set_stopbits(port_, settings.stopBits) == SP_OK &&
        sp_set_flowcontrol(port_, SP_FLOWCONTROL_NONE) == SP_OK;
    // Needed even when sp_open itself failed: the structure from the lookup still has to be freed.
    if (!configured) close();
    return configured;
}

bool SystemSerialPort::writeByte(std::uint8_t byte) {
    // A time-out writes 0 bytes and so counts as a failure.
    return port_ != nullptr && sp_blocking_write(port_, &byte, 1, kWriteTimeoutMs) == 1;
}

bool SystemSerialPort::drain() {
    return port_ != nullptr && sp_drain(port_) == SP_OK;
}

int SystemSerialPort::bytesWaiting() {
    return port_ != nullptr ? sp_input_waiting(port_) : -1;
}

bool SystemSerialPort::readByte(std::uint8_t& byte) {
    return port_ != nullptr && sp_nonblocking_read(port_, &byte, 1) == 1;
}

void SystemSerialPort::close() {
    if (port_ == nullptr) return;
    sp_close(port_);
    sp_free_port(port_);
    port_ = nullptr;
}

}  // namespace signcast
