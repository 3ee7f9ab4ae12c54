#pragma once
// The activity banners of the home page (`huodong_link`).
#include <cstddef>

#include "engine/value.h"

namespace ActiveLinkReader {

// The row of the id; a miss is reported through the debug assertion and gives nothing.
const engine::Value* Get(const engine::Value& id);
std::size_t GetCount();

}  // namespace ActiveLinkReader
