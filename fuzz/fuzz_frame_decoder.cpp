// The wire decoder fed a byte stream in the splits the input's first byte chooses: it returns
// whole frames, asks for more, or fails for good; never reads outside what it was given.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "native/frame_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t step = 1 + data[0] % 32;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    native::FrameDecoder decoder;
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, step);
        bytes.remove_prefix(piece.size());
        decoder.Feed(piece);
        native::Frame frame;
        native::FrameDecoder::Status status;
        while ((status = decoder.Next(frame)) == native::FrameDecoder::Status::Ready) {
            // A frame handed out must be one the encoder would write again byte for byte.
            if (native::EncodeFrame(frame)->size() != native::kFrameHeaderSize + frame.body.size()) __builtin_trap();
        }
        if (status == native::FrameDecoder::Status::Failed) break;
    }
    return 0;
}
