/*
 * Replaces the hardware under the links with fakes that append to a LinkEvents list owned by the
 * test. Opens, writes, drains, pauses and closes land there in call order, whichever fake they
 * came from, while reads leave no event. Tests script the fakes through their public fields before
 * the links run, then inspect the list directly or through the two filters at the end. The list is
 * held by reference, so it must outlive the fakes.
 */
#pragma once

// In-memory stand-ins for the serial ports, the USB pipes and the pauses, recording what the links
// did in one shared event list so that tests can check the order of bytes and pauses.

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "transport/pause.h"
#include "transport/serial_port.h"
#include "transport/usb_pipes.h"

namespace signcast::testing {

struct LinkEvent {
    enum Kind { Open, Write, Drain, Pause, Close } kind;
    // Stays 0 for Open, Drain and Close.
    int value = 0;  // the byte written, the pause in ms
    // Set by opens and by the USB close; a serial close leaves it empty.
    std::string device;
    // Filled in only when a serial port is opened.
    LineSettings settings;
};

using LinkEvents = std::vector<LinkEvent>;

class RecordingSleeper final : public Sleeper {
public:
    explicit RecordingSleeper(LinkEvents& events) : events_(events) {}
    void pauseMs(int ms) override { events_.push_back({LinkEvent::Pause, ms, {}, {}}); }

private:
    LinkEvents& events_;
};

class FakeSerialPort final : public SerialPort {
public:
    explicit FakeSerialPort(LinkEvents& events) : events_(events) {}

    std::vector<std::string> devices() override { return listed; }
    bool open(std::string_view device, const LineSettings& settings) override {
        // Recorded before the check for presence, so a refused attempt shows up too.
        events_.push_back({LinkEvent::Open, 0, std::string(device), settings});
        if (!present.count(std::string(device))) return false;
        const auto reply = replies.find(std::string(device));
        // Each successful open starts the scripted answer afresh and drops bytes left unread; a
        // refused one leaves them as they were.
        waiting = reply == replies.end() ? std::deque<std::uint8_t>{} : reply->second;
        return true;
    }
    bool writeByte(std::uint8_t byte) override {
        // A failed write adds no event. With writesLeft at 2, two bytes are recorded and the third
        // call returns false; a negative count never runs out.
        if (writesLeft == 0) return false;
        if (writesLeft > 0) --writesLeft;
        events_.push_back({LinkEvent::Write, byte, {}, {}});
        return true;
    }
    bool drain() override {
        events_.push_back({LinkEvent::Drain, 0, {}, {}});
        return true;
    }
    int bytesWaiting() override { return static_cast<int>(waiting.size()); }
    bool readByte(std::uint8_t& byte) override {
        if (waiting.empty()) return false;
        byte = waiting.front();
        waiting.pop_front();
        return true;
    }
    void close() override { events_.push_back({LinkEvent::Close, 0, {}, {}}); }
    std::string openFailure() const override { return failure; }

    std::vector<std::string> listed;                          // what the machine lists
    std::string failure;                                      // the system's reason for a refusal
    std::set<std::string> present;                            // devices that open
    std::map<std::string, std::deque<std::uint8_t>> replies;  // what a device answers
    int writesLeft = -1;  // bytes that go out before writes fail
    std::deque<std::uint8_t> waiting;

private:
    LinkEvents& events_;
};

class FakeUsbPipes final : public UsbPipes {
public:
    explicit FakeUsbPipes(LinkEvents& events) : events_(events) {}

    bool open(const UsbDeviceId&) override {
        events_.push_back({LinkEvent::Open, 0, "USB", {}});
        return present;
    }
    void setReadTimeout(int ms) override { readTimeoutMs = ms; }
    std::size_t read(std::span<std::uint8_t> buffer) override {
        // Counts calls that return nothing as well, so a test can see how often the reply was
        // polled.
        ++reads;
        if (reply.empty() || buffer.empty()) return 0;
        // Hands over one byte however large the buffer is, so a caller has to loop to collect a
        // longer reply. The reply is used up and, unlike the serial one, not refilled by open.
        buffer[0] = reply.front();
        reply.pop_front();
        return 1;
    }
    std::size_t write(std::span<const std::uint8_t> bytes) override {
        // One event per byte, in the same form as serial writes.
        for (std::uint8_t b : bytes) events_.push_back({LinkEvent::Write, b, {}, {}});
        return bytes.size();
    }
    void close() override { events_.push_back({LinkEvent::Close, 0, "USB", {}}); }

    bool present = false;
    std::deque<std::uint8_t> reply;
    int readTimeoutMs = 0;
    int reads = 0;

private:
    LinkEvents& events_;
};

// The devices opened, in order.
inline std::vector<std::string> openedDevices(const LinkEvents& events) {
    // Includes devices that refused to open, since their attempts are recorded as well.
    std::vector<std::string> opened;
    for (const LinkEvent& e : events)
        if (e.kind == LinkEvent::Open) opened.push_back(e.device);
    return opened;
}

// Joins the bytes of serial and USB writes in the order sent, without marking which link took
// them.
inline std::string writtenBytes(const LinkEvents& events) {
    std::string bytes;
    for (const LinkEvent& e : events)
        if (e.kind == LinkEvent::Write) bytes += static_cast<char>(e.value);
    return bytes;
}

}  // namespace signcast::testing
