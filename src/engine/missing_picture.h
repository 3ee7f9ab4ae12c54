#pragma once
// The size of a picture that is not there. The game ships without its pictures, so a missing one
// takes the size of what it is for, read from its file's name and folder: a red point is a small
// dot, a sign a small mark, an item, card or equipment icon a tile, a card's photo a tall
// picture, a path line a thin strip, anything else the neutral placeholder size. The node tree
// holds this size (a sprite's content size, the size an image view adopts), the hit test reads
// it and the window draws the placeholder in exactly that box, so tests and players see one
// geometry. A size given by code, a layout or a table (a texture rectangle) always wins.
#include <string_view>

#include "engine/geometry.h"

namespace engine {

Size MissingPictureSize(std::string_view name);

}  // namespace engine
