#pragma once
// A programming error that the game code "raises": thrown, logged by the callback guard, and the
// current handler is abandoned while the frame loop goes on.
#include <stdexcept>
#include <string>

namespace engine {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
