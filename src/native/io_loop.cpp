#include "native/io_loop.h"

namespace native {

asio::io_context& IoContext() {
    static asio::io_context context;
    return context;
}

std::size_t PollIo() {
    auto& io = IoContext();
    std::size_t ran = io.poll();
    // poll() stops the context once it runs out of work; later sockets need it running again.
    if (io.stopped()) io.restart();
    return ran;
}

}  // namespace native
