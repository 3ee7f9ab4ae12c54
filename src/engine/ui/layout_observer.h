#pragma once
// One observer told the file name and the tree of every tree a layout file builds (after the
// post-load hook), so that a test can note which screens it opened and find them on show. It
// outlives the client's resets: the one who sets it clears it.
#include <functional>
#include <string_view>

namespace engine {

class Widget;

void SetLayoutOpenedObserver(std::function<void(std::string_view fileName, Widget& tree)> observer);

}  // namespace engine
