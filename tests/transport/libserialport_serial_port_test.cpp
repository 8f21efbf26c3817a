// The production serial port with recorders in place of libserialport: the line settings, the
// write, drain and read calls it makes, and what it does when the library refuses one.

#include "transport/libserialport_serial_port.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/recording_ui.h"
#include "support/temp_folder.h"
#include "transport/libserialport_calls.h"
#include "transport/serial_link.h"

namespace signcast::testing {
namespace {

// What the port asked of the library, one text per call, and what the library answers.
struct Library {
    std::vector<std::string> calls;
    // Must match the recorded text to the letter, for example "baud 9600"; while empty, it matches
    // none of the recorded calls.
    std::string refuse;  // the call that fails, by its text
    std::vector<std::uint8_t> incoming;
};
// The recorders capture nothing, so they reach the running test's record through this pointer.
// RecordedPort sets it before a test body runs and clears it afterwards; a recorder called outside
// that time would dereference null.
Library* library = nullptr;

// libserialport keeps sp_port opaque, so the tests cannot make one. The address of a static byte
// serves as a handle that is not null, and no recorder looks behind it.
sp_port* thePort() {
    static char storage;
    return reinterpret_cast<sp_port*>(&storage);
}

// Records the call before deciding on the answer, so a refused call shows up in the list too.
sp_return answer(const std::string& call) {
    library->calls.push_back(call);
    return call == library->refuse ? SP_ERR_FAIL : SP_OK;
}

std::string parityName(sp_parity parity) {
    switch (parity) {
        case SP_PARITY_NONE:
            return "none";
        case SP_PARITY_EVEN:
            return "even";
        case SP_PARITY_ODD:
            return "odd";
        case SP_PARITY_MARK:
            return "mark";
        case SP_PARITY_SPACE:
            return "space";
        default:
            return "invalid";
    }
}

std::string flowName(sp_flowcontrol flow) {
    switch (flow) {
        case SP_FLOWCONTROL_NONE:
            return "none";
        case SP_FLOWCONTROL_XONXOFF:
            return "xon/xoff";
        case SP_FLOWCONTROL_RTSCTS:
            return "rts/cts";
        case SP_FLOWCONTROL_DTRDSR:
            return "dtr/dsr";
        default:
            return "invalid";
    }
}

LibserialportCalls recorders() {
    LibserialportCalls c;
    c.listPorts = [](sp_port*** list) {
        // The list ends with a null pointer, as libserialport's own does. Both entries are the
        // same handle, since only the names have to differ.
        static sp_port* ports[] = {thePort(), thePort(), nullptr};
        *list = ports;
        return answer("list");
    };
    // Goes by the number of calls and not by the port passed in: the first call gives
    // /dev/ttyUSB0, the second /dev/ttyS0, and so on in turn. The counter is static and carries
    // over between tests.
    c.portName = [](const sp_port*) {
        static int next = 0;
        static char names[2][16] = {"/dev/ttyUSB0", "/dev/ttyS0"};
        return names[next++ % 2];
    };
    c.freePortList = [](sp_port**) { library->calls.push_back("free list"); };
    c.portByName = [](const char* name, sp_port** port) {
        // A refused lookup hands back a null port, so the caller has nothing to close or free.
        const sp_return r = answer(std::string("port ") + name);
        *port = r == SP_OK ? thePort() : nullptr;
        return r;
    };
    c.freePort = [](sp_port*) { library->calls.push_back("free port"); };
    c.open = [](sp_port*, sp_mode mode) {
        return answer(mode == SP_MODE_READ_WRITE ? "open read-write" : "open other");
    };
    c.close = [](sp_port*) { return answer("close"); };
    c.setBaudrate = [](sp_port*, int baud) { return answer("baud " + std::to_string(baud)); };
    c.setBits = [](sp_port*, int bits) { return answer("data bits " + std::to_string(bits)); };
    c.setParity = [](sp_port*, sp_parity parity) { return answer("parity " + parityName(parity)); };
    c.setStopbits = [](sp_port*, int bits) { return answer("stop bits " + std::to_string(bits)); };
    c.setFlowcontrol = [](sp_port*, sp_flowcontrol flow) {
        return answer("flow control " + flowName(flow));
    };
    c.blockingWrite = [](sp_port*, const void* bytes, size_t count, unsigned timeoutMs) {
        char text[48];
        // Shows only the first byte, with the count beside it: 'A' alone gives "write 41 x1 within
        // 2000 ms". A larger block would show up as a count above 1.
        std::snprintf(text, sizeof text, "write %02X x%zu within %u ms",
                      *static_cast<const unsigned char*>(bytes), count, timeoutMs);
        // On success the result is the full count, as libserialport reports it, so a partly
        // finished write does not occur here.
        return answer(text) == SP_OK ? static_cast<sp_return>(count) : SP_ERR_FAIL;
    };
    c.drain = [](sp_port*) { return answer("drain"); };
    c.inputWaiting = [](sp_port*) {
        library->calls.push_back("waiting");
        return static_cast<sp_return>(library->incoming.size());
    };
    c.nonblockingRead = [](sp_port*, void* byte, size_t count) {
        library->calls.push_back("read");
        // No byte waiting gives SP_OK, which is 0 and so also reads as "0 bytes read". Otherwise
        // one byte is handed over, however many were asked for.
        if (library->incoming.empty() || count < 1) return SP_OK;
        *static_cast<std::uint8_t*>(byte) = library->incoming.front();
        library->incoming.erase(library->incoming.begin());
        return static_cast<sp_return>(1);
    };
    return c;
}

// Ties one port to one record. `calls` is declared before `port` because the port is built from
// it.
struct RecordedPort : ::testing::Test {
    Library recorded;
    LibserialportCalls calls = recorders();
    LibserialportSerialPort port{calls};

    RecordedPort() { library = &recorded; }
    ~RecordedPort() override {
        // Closing belongs in this body: the members are destroyed after it, when `library` is
        // already null and a recorder could no longer store its call.
        port.close();
        library = nullptr;
    }
    // Hands over the calls and leaves the list empty, so each check sees only what happened since
    // the last take().
    std::vector<std::string> take() { return std::exchange(recorded.calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(RecordedPort, PaletteSignsGet9600SevenEvenTwoWithoutFlowControl) {
    // Protocol 1 stands for the palette signs here. The list is compared whole, so an extra call
    // or a changed order fails as well.
    ASSERT_TRUE(port.open("/dev/ttyS1", lineSettingsFor(1)));
    EXPECT_EQ(take(), (Calls{"port /dev/ttyS1", "open read-write", "baud 9600", "data bits 7",
                             "parity even", "stop bits 2", "flow control none"}));
    port.close();
    EXPECT_EQ(take(), (Calls{"close", "free port"}));
}

TEST_F(RecordedPort, RgbSignsGet9600EightNoneOne) {
    ASSERT_TRUE(port.open("/dev/ttyUSB0", lineSettingsFor(4)));
    EXPECT_EQ(take(), (Calls{"port /dev/ttyUSB0", "open read-write", "baud 9600", "data bits 8",
                             "parity none", "stop bits 1", "flow control none"}));
}

TEST_F(RecordedPort, ASettingTheLibraryRefusesClosesThePort) {
    // Refuses each step after the lookup in turn. The settings are those of protocol 1, so the
    // texts here have to match that protocol's calls.
    for (std::string refused : {"open read-write", "baud 9600", "data bits 7", "parity even",
                                "stop bits 2", "flow control none"}) {
        recorded.refuse = refused;
        EXPECT_FALSE(port.open("/dev/ttyS1", lineSettingsFor(1))) << refused;
        const Calls made = take();
        EXPECT_EQ(made.back(), "free port") << refused;
        // Third from the end means that just one call lies between the refusal and the free, so no
        // later setting is tried. With "data bits 7" refused, "parity even" must not appear.
        EXPECT_EQ(made[made.size() - 3], refused);
        // Nothing is written to a port that failed to open.
        EXPECT_FALSE(port.writeByte('A'));
        EXPECT_FALSE(port.drain());
        EXPECT_TRUE(take().empty());
    }
    // When the lookup itself fails there is no port yet, so neither a close nor a free may follow.
    recorded.refuse = "port /dev/ttyS9";
    EXPECT_FALSE(port.open("/dev/ttyS9", lineSettingsFor(1)));
    EXPECT_EQ(take(), Calls{"port /dev/ttyS9"});
}

TEST_F(RecordedPort, ReadsWhatIsWaitingAndListsDevicesByName) {
    ASSERT_TRUE(port.open("/dev/ttyS1", lineSettingsFor(1)));
    take();
    recorded.incoming = {'E', 0x04};
    EXPECT_EQ(port.bytesWaiting(), 2);
    std::uint8_t byte = 0;
    EXPECT_TRUE(port.readByte(byte));
    EXPECT_EQ(byte, 'E');
    EXPECT_EQ(take(), (Calls{"waiting", "read"}));
    // 41 is 'A' in hexadecimal, as the recorder writes it.
    recorded.refuse = "write 41 x1 within 2000 ms";
    EXPECT_FALSE(port.writeByte('A'));

    // The recorder lists /dev/ttyUSB0 first, so this order shows that the names are sorted.
    EXPECT_EQ(port.devices(), (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0"}));
}

// A whole transmission through the serial link: each byte, the synchronisation bytes first,
// goes to the library alone and is drained before the next.
TEST_F(RecordedPort, TheLinkWritesAndDrainsEveryByteAlone) {
    TempFolder dir;
    RecordingUi ui;
    Reports reports(ui);
    Settings settings;
    settings.protocol = 1;
    // Returns at once, so the pauses the link asks for cost the test no time.
    struct NoPause final : Sleeper {
        void pauseMs(int) override {}
    } sleeper;
    LinkConfig config;
    config.comDevices[2] = "/dev/ttyS1";
    LinkContext context{dir.path(), settings, reports, sleeper};
    SerialLink link(context, port, config);
    // Opening COM 2 once makes it the link's port. After the close, sendTransmission opens it
    // again by itself, which is why the expected calls start with the lookup.
    ASSERT_TRUE(link.open(2));
    link.close();
    take();

    const std::vector<std::uint8_t> transmission{0x01, 'Z', '0', '0', 0x04};
    EXPECT_EQ(link.sendTransmission(transmission), SendStatus::Sent);
    Calls expected{"port /dev/ttyS1", "open read-write", "baud 9600",        "data bits 7",
                   "parity even",     "stop bits 2",     "flow control none"};
    // Five zero bytes come first, each with its own drain; then the transmission, where 'Z' is 5A
    // and '0' is 30.
    for (int i = 0; i < 5; ++i)
        expected.insert(expected.end(), {"write 00 x1 within 2000 ms", "drain"});
    for (const char* byte : {"01", "5A", "30", "30", "04"})
        expected.insert(expected.end(),
                        {"write " + std::string(byte) + " x1 within 2000 ms", "drain"});
    expected.insert(expected.end(), {"close", "free port"});
    EXPECT_EQ(take(), expected);
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace signcast::testing
