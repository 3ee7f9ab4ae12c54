/*
 * Keeps the picked ids packed at the front of a vector whose size is the capacity, while size_
 * counts the used slots and bounds each search, so padding zeros are not matched as ids.
 */
#include "game/ui/team/cardlist/delegate/standard_array.h"

#include <algorithm>

#include "engine/log.h"
#include "game/utils/debug_util.h"

void StandardArray::init(int capacity) {
    if (capacity < 1) {
        Debug::AssertStack(false, "StandardArray:init capacity must be a number of at least 1");
        return;
    }
    clear();
    dataArray_.assign(static_cast<std::size_t>(capacity), 0);
}

bool StandardArray::find(std::int64_t data) const {
    return std::find(dataArray_.begin(), dataArray_.begin() + std::min<int>(size_, capacity()), data) !=
           dataArray_.begin() + std::min<int>(size_, capacity());
}

void StandardArray::insert(std::int64_t data) {
    ++size_;
    // A full array grows by one slot here, and capacity() grows with it: a fourth insert into
    // three slots makes both 4.
    if (size_ > capacity()) dataArray_.resize(static_cast<std::size_t>(size_), 0);
    dataArray_[static_cast<std::size_t>(size_ - 1)] = data;
}

void StandardArray::remove(std::int64_t data) {
    const auto end = dataArray_.begin() + std::min<int>(size_, capacity());
    auto it = std::find(dataArray_.begin(), end, data);
    if (it == end) return;
    dataArray_.erase(it);
    // Erasing shortened the vector, so this 0 restores the capacity: removing 7 from 5, 7, 9 gives
    // 5, 9, 0.
    dataArray_.push_back(0);
    --size_;
}

void StandardArray::clear() {
    dataArray_.clear();
    size_ = 0;
    engine::LogDebug("我被释放了");
}

std::vector<std::int64_t> StandardArray::chosen() const {
    return {dataArray_.begin(), dataArray_.begin() + std::min<int>(size_, capacity())};
}

void Set::init(const std::vector<std::int64_t>& array) {
    dataSet_ = {array.begin(), array.end()};
    size_ = static_cast<int>(array.size());
}
