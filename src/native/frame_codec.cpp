#include "native/frame_codec.h"

#include <fmt/format.h>

namespace native {

namespace {

void PutU32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>((v >> 24) & 0xFF));
    out.push_back(static_cast<char>((v >> 16) & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

std::uint32_t GetU32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (std::uint32_t{u[0]} << 24) | (std::uint32_t{u[1]} << 16) | (std::uint32_t{u[2]} << 8) |
           std::uint32_t{u[3]};
}

std::uint16_t GetU16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>((u[0] << 8) | u[1]);
}

}  // namespace

std::string EncodeFrameHeader(std::uint32_t length, std::uint16_t version, std::uint32_t protoId,
                              std::uint32_t waterId) {
    std::string out;
    out.reserve(kFrameHeaderSize);
    PutU32(out, length);
    PutU16(out, version);
    PutU32(out, protoId);
    PutU32(out, waterId);
    return out;
}

std::optional<std::string> EncodeFrame(const Frame& frame) {
    if (frame.body.size() > kFrameMaxLength - kFrameMinLength) return std::nullopt;
    const auto length = static_cast<std::uint32_t>(kFrameMinLength + frame.body.size());
    std::string out = EncodeFrameHeader(length, frame.version, frame.protoId, frame.waterId);
    out += frame.body;
    return out;
}

void FrameDecoder::Feed(std::string_view bytes) {
    if (!error_.empty()) return;
    Compact();
    buffer_.append(bytes.data(), bytes.size());
}

FrameDecoder::Status FrameDecoder::Next(Frame& out) {
    if (!error_.empty()) return Status::Failed;
    const std::size_t avail = buffer_.size() - offset_;
    if (avail < 4) return Status::NeedMore;
    const char* p = buffer_.data() + offset_;
    const std::uint32_t length = GetU32(p);
    if (length < kFrameMinLength) {
        error_ = fmt::format("frame length {} is shorter than the {}-byte header", length, kFrameMinLength);
        return Status::Failed;
    }
    if (length > kFrameMaxLength) {
        // The whole header is waited for, so the report can name the message's protocol id.
        if (avail < kFrameHeaderSize) return Status::NeedMore;
        error_ = fmt::format("frame length {} of protocol {} is over the limit of {} bytes", length, GetU32(p + 6),
                             kFrameMaxLength);
        return Status::Failed;
    }
    if (avail < 4 + std::size_t{length}) return Status::NeedMore;
    out.version = GetU16(p + 4);
    out.protoId = GetU32(p + 6);
    out.waterId = GetU32(p + 10);
    out.body.assign(p + kFrameHeaderSize, length - kFrameMinLength);
    offset_ += 4 + std::size_t{length};
    return Status::Ready;
}

void FrameDecoder::Compact() {
    // Drop consumed bytes only when they dominate, so many small frames per read stay cheap.
    if (offset_ == 0) return;
    if (offset_ == buffer_.size()) {
        buffer_.clear();
        offset_ = 0;
    } else if (offset_ > buffer_.size() / 2) {
        buffer_.erase(0, offset_);
        offset_ = 0;
    }
}

}  // namespace native
