#pragma once
// The wire framing shared by the client and the test servers. One frame is a 14-byte header in
// network byte order -- u32 length of what follows the length field (10 + body), u16 protocol
// version, u32 protocol id, u32 water id -- then the JSON body as UTF-8.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace native {

inline constexpr std::size_t kFrameHeaderSize = 14;
// Smallest legal length field: the header after the length field with an empty body.
inline constexpr std::uint32_t kFrameMinLength = 10;
// A length field above this closes the connection: no message of the game comes near it, and an
// unbounded length from the wire would let a peer make us buffer without end.
inline constexpr std::uint32_t kFrameMaxLength = 16u * 1024u * 1024u;

struct Frame {
    std::uint16_t version = 0;
    std::uint32_t protoId = 0;
    std::uint32_t waterId = 0;
    std::string body;
};

// Header and body as bytes on the wire; nothing when the body is too large for one frame.
std::optional<std::string> EncodeFrame(const Frame& frame);
std::string EncodeFrameHeader(std::uint32_t length, std::uint16_t version, std::uint32_t protoId,
                              std::uint32_t waterId);

// Cuts a byte stream into frames. Bytes arrive in any split; a frame is returned once whole.
// After an error the decoder stays failed: the stream can no longer be trusted.
class FrameDecoder {
public:
    enum class Status { NeedMore, Ready, Failed };

    void Feed(std::string_view bytes);
    // Takes the next whole frame into `out` (Ready), or tells that more bytes are needed or that
    // the stream is broken (the reason is in Error()).
    Status Next(Frame& out);

    const std::string& Error() const { return error_; }
    // True while part of a frame has been received and not completed.
    bool HasPartialFrame() const { return buffer_.size() > offset_; }
    std::size_t BufferedBytes() const { return buffer_.size() - offset_; }

private:
    void Compact();

    std::string buffer_;
    std::size_t offset_ = 0;
    std::string error_;
};

}  // namespace native
