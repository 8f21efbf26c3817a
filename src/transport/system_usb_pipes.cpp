/*
 * Carries bytes to and from a USB device over two bulk endpoints with blocking libusb transfers.
 * open() finds the device, has findEndpoints() choose the endpoints and claims their interfaces;
 * write() passes bytes straight on, while read() hands out packet_ piece by piece. handle_ is null
 * while nothing is open, and read(), write() and close() check it first.
 */
#include "transport/system_usb_pipes.h"

#include <libusb.h>

#include <algorithm>

namespace signcast {

SystemUsbPipes::~SystemUsbPipes() {
    // The handle has to be closed before the context it belongs to goes away.
    close();
    if (context_ != nullptr) libusb_exit(context_);
}

bool SystemUsbPipes::findEndpoints() {
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(libusb_get_device(handle_), &config) != 0) return false;
    // -1 marks a direction as not found yet, which lets the first match win and later endpoints
    // pass by.
    outInterface_ = inInterface_ = -1;
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        if (config->interface[i].num_altsetting < 1) continue;
        const libusb_interface_descriptor& setting = config->interface[i].altsetting[0];
        for (int e = 0; e < setting.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
            if ((endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                continue;
            const bool in =
                (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN;
            if (in && inInterface_ < 0) {
                inEndpoint_ = endpoint.bEndpointAddress;
                // Interfaces are claimed by this number, which need not equal the index i.
                inInterface_ = setting.bInterfaceNumber;
                // Keeps a transfer within packet_ and never at zero length: 64 stays 64, 0 becomes
                // 1.
                packetSize_ = std::clamp<std::size_t>(endpoint.wMaxPacketSize, 1, packet_.size());
            } else if (!in && outInterface_ < 0) {
                outEndpoint_ = endpoint.bEndpointAddress;
                outInterface_ = setting.bInterfaceNumber;
            }
        }
    }
    libusb_free_config_descriptor(config);
    return inInterface_ >= 0 && outInterface_ >= 0;
}

bool SystemUsbPipes::open(const UsbDeviceId& device) {
    close();
    // The context is made on the first open and kept through close(), so later opens reuse it.
    if (context_ == nullptr && libusb_init(&context_) != 0) {
        context_ = nullptr;
        return false;
    }
    handle_ = libusb_open_device_with_vid_pid(context_, device.vendor, device.product);
    if (handle_ == nullptr) return false;
    libusb_set_auto_detach_kernel_driver(handle_, 1);
    // When both endpoints share an interface it is claimed once, and close() likewise releases it
    // once.
    const bool claimed =
        findEndpoints() && libusb_claim_interface(handle_, outInterface_) == 0 &&
        (inInterface_ == outInterface_ || libusb_claim_interface(handle_, inInterface_) == 0);
    if (!claimed) {
        close();
        return false;
    }
    // Each open puts the time-out back to 1000 ms, so setReadTimeout() has to be called after it.
    readTimeoutMs_ = 1000;
    packetLength_ = packetPos_ = 0;
    return true;
}

std::size_t SystemUsbPipes::read(std::span<std::uint8_t> buffer) {
    if (handle_ == nullptr || buffer.empty()) return 0;
    // A new transfer starts only when the last packet is used up. After a 64-byte packet read one
    // byte at a time, the next 63 calls are served from packet_.
    if (packetPos_ == packetLength_) {
        int got = 0;
        packetLength_ = packetPos_ = 0;
        int status = libusb_bulk_transfer(handle_, inEndpoint_, packet_.data(),
                                          static_cast<int>(packetSize_), &got,
                                          static_cast<unsigned>(readTimeoutMs_));
        // A time-out can still have delivered bytes, so got is used then too. With none, the
        // result is 0, the same as for a failure.
        if (status != 0 && status != LIBUSB_ERROR_TIMEOUT) return 0;
        packetLength_ = static_cast<std::size_t>(std::clamp(got, 0, static_cast<int>(packetSize_)));
    }
    // At most the rest of one packet is returned, so a caller wanting more must call again.
    std::size_t count = std::min(buffer.size(), packetLength_ - packetPos_);
    std::copy_n(packet_.begin() + static_cast<std::ptrdiff_t>(packetPos_), count, buffer.begin());
    packetPos_ += count;
    return count;
}

std::size_t SystemUsbPipes::write(std::span<const std::uint8_t> bytes) {
    if (handle_ == nullptr) return 0;
    int sent = 0;
    // libusb takes a non-const buffer for both directions; an OUT transfer only reads it.
    int status =
        libusb_bulk_transfer(handle_, outEndpoint_, const_cast<std::uint8_t*>(bytes.data()),
                             static_cast<int>(bytes.size()), &sent, kWriteTimeoutMs);
    return status == 0 ? static_cast<std::size_t>(sent) : 0;
}

void SystemUsbPipes::close() {
    if (handle_ == nullptr) return;
    if (outInterface_ >= 0) libusb_release_interface(handle_, outInterface_);
    if (inInterface_ >= 0 && inInterface_ != outInterface_)
        libusb_release_interface(handle_, inInterface_);
    libusb_close(handle_);
    handle_ = nullptr;
    outInterface_ = inInterface_ = -1;
}

}  // namespace signcast
