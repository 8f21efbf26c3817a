/*
 * Drives one serial port at a time through a table of libserialport functions. Opening first drops
 * the port held before, then looks up, opens and configures the new one; a null port_ means that
 * no port is held, and reads, writes and drains then fail without reaching the library.
 */
#include "transport/libserialport_serial_port.h"

#include <algorithm>

#include "transport/libserialport_calls.h"

namespace signcast {
namespace {

// Lives at namespace scope because sp_ is a reference: a table local to the constructor would
// leave it dangling.
const LibserialportCalls kLibserialport;

}  // namespace

LibserialportSerialPort::LibserialportSerialPort() : sp_(kLibserialport) {}

std::vector<std::string> LibserialportSerialPort::devices() {
    std::vector<std::string> names;
    sp_port** ports = nullptr;
    if (sp_.listPorts(&ports) != SP_OK) return names;
    // The list ends with a null pointer. The names are copied into strings because freeing the
    // list frees them too.
    for (sp_port** p = ports; *p != nullptr; ++p) names.emplace_back(sp_.portName(*p));
    sp_.freePortList(ports);
    std::sort(names.begin(), names.end());
    return names;
}

bool LibserialportSerialPort::open(std::string_view device, const LineSettings& settings) {
    close();
    if (sp_.portByName(std::string(device).c_str(), &port_) != SP_OK) {
        port_ = nullptr;
        return false;
    }
    // The port must be open before it can be configured, and the chain stops at the first refusal.
    const bool configured =
        sp_.open(port_, SP_MODE_READ_WRITE) == SP_OK &&
        sp_.setBaudrate(port_, settings.baud) == SP_OK &&
        sp_.setBits(port_, settings.dataBits) == SP_OK &&
        sp_.setParity(port_, settings.parity == Parity::Even ? SP_PARITY_EVEN : SP_PARITY_NONE) ==
            SP_OK &&
        sp_.setStopbits(port_, settings.stopBits) == SP_OK &&
        sp_.setFlowcontrol(port_, SP_FLOWCONTROL_NONE) == SP_OK;
    // The lookup allocated port_, so it has to be freed even when opening failed.
    if (!configured) close();
    return configured;
}

bool LibserialportSerialPort::writeByte(std::uint8_t byte) {
    return port_ != nullptr && sp_.blockingWrite(port_, &byte, 1, kWriteTimeoutMs) == 1;
}

bool LibserialportSerialPort::drain() { return port_ != nullptr && sp_.drain(port_) == SP_OK; }

int LibserialportSerialPort::bytesWaiting() {
    return port_ != nullptr ? sp_.inputWaiting(port_) : -1;
}

// False covers both an error and no byte waiting.
bool LibserialportSerialPort::readByte(std::uint8_t& byte) {
    return port_ != nullptr && sp_.nonblockingRead(port_, &byte, 1) == 1;
}

void LibserialportSerialPort::close() {
    if (port_ == nullptr) return;
    sp_.close(port_);
    sp_.freePort(port_);
    port_ = nullptr;
}

}  // namespace signcast
