// signsim's reading of transmissions, from any byte stream: framing, addressing, checksums,
// commands and the text decoder take whatever arrives, in pieces of any size.

#include "fuzz_support.h"
#include "sign_state.h"

// Byte 0 picks the sign's protocol level (bits 0-2) and how the stream is cut into reads (the
// rest, as a piece length); the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    signcast::SignModel model;
    model.reading.level = (data[0] & 7) % 5;
    model.reading.pageLines = 1 + (data[0] & 7) % 3;
    std::size_t lines = 0;
    const signcast::SignLog log = [&lines](const std::string&) { ++lines; };
    signcast::SignMemory sign(model, log);
    signcast::TransmissionReader reader(sign, log);
    const std::size_t piece = 1 + (data[0] >> 3);
    std::span<const std::uint8_t> stream(data + 1, size - 1);
    std::size_t answered = 0;
    for (std::size_t at = 0; at < stream.size(); at += piece)
        answered += reader.feed(stream.subspan(at, std::min(piece, stream.size() - at))).size();
    reader.end();
    volatile std::size_t sink = answered + lines + signsim::stateJson(sign).size();
    (void)sink;
    return 0;
}
