#pragma once
// StandardArray: a fixed-capacity array of user card ids, the selection of the training and sale
// pickers. Slots 1..length() hold the chosen ids in the order of choosing, the rest hold 0.
// insert does not check the capacity: callers ask isFull first. Set is a plain id set.
#include <cstdint>
#include <set>
#include <vector>

class StandardArray {
public:
    // A capacity below 1 is refused with a debug assertion and leaves the array unchanged.
    void init(int capacity);
    bool find(std::int64_t data) const;
    void insert(std::int64_t data);
    // Removes the first match; later ids move down and a 0 fills the end.
    void remove(std::int64_t data);
    void del(std::int64_t data) { remove(data); }
    int length() const { return size_; }
    int capacity() const { return static_cast<int>(dataArray_.size()); }
    bool isEmpty() const { return size_ <= 0; }
    bool isFull() const { return size_ >= capacity(); }
    void clear();
    const std::vector<std::int64_t>& dataArray() const { return dataArray_; }
    // The chosen ids, in the order chosen.
    std::vector<std::int64_t> chosen() const;

protected:
    // `capacity` slots of 0, the count left as it is: a construction that clears nothing, so it
    // logs no release.
    void SetSlots(int capacity) { dataArray_.assign(static_cast<std::size_t>(capacity), 0); }

private:
    std::vector<std::int64_t> dataArray_;
    int size_ = 0;
};

class Set {
public:
    void init(const std::vector<std::int64_t>& array);
    int length() const { return size_; }
    bool contains(std::int64_t data) const { return dataSet_.count(data) > 0; }

private:
    std::set<std::int64_t> dataSet_;
    int size_ = 0;
};
