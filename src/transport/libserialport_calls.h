#pragma once

// The libserialport functions the system serial port calls, gathered in one table so that a test
// can put recorders in their place and see what the port hands the library. The defaults are
// libserialport's own.

#include <libserialport.h>

namespace signcast {

struct LibserialportCalls {
    decltype(&sp_list_ports) listPorts = &sp_list_ports;
    decltype(&sp_get_port_name) portName = &sp_get_port_name;
    decltype(&sp_free_port_list) freePortList = &sp_free_port_list;
    decltype(&sp_get_port_by_name) portByName = &sp_get_port_by_name;
    decltype(&sp_free_port) freePort = &sp_free_port;
    decltype(&sp_open) open = &sp_open;
    decltype(&sp_close) close = &sp_close;
    decltype(&sp_set_baudrate) setBaudrate = &sp_set_baudrate;
    decltype(&sp_set_bits) setBits = &sp_set_bits;
    decltype(&sp_set_parity) setParity = &sp_set_parity;
    decltype(&sp_set_stopbits) setStopbits = &sp_set_stopbits;
    decltype(&sp_set_flowcontrol) setFlowcontrol = &sp_set_flowcontrol;
    decltype(&sp_blocking_write) blockingWrite = &sp_blocking_write;
    decltype(&sp_drain) drain = &sp_drain;
    decltype(&sp_input_waiting) inputWaiting = &sp_input_waiting;
    decltype(&sp_nonblocking_read) nonblockingRead = &sp_nonblocking_read;
};

}  // namespace signcast
