#pragma once
// The one Asio context of the native modules. Nothing runs it on a thread of its own: the frame's
// network phase polls it, so every completion handler runs on the engine thread.
#include <cstddef>

#include <asio/io_context.hpp>

namespace native {

asio::io_context& IoContext();

// Runs the handlers that are ready, without blocking; returns how many ran.
std::size_t PollIo();

}  // namespace native
