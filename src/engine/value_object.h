#pragma once
// The members of an object value: keys and values side by side in one vector, kept sorted by key
// and found by binary search. It reads like the std::map it replaces (same order, same lookups,
// same text when written out) but costs one allocation per object instead of one per key.
//
// Unlike a map it moves its members when a key is added or removed: a reference, pointer or
// iterator into an object does not survive an insertion into or an erasure from that object.
// Under AddressSanitizer every such change moves the members to a fresh buffer, so that a
// reference kept across one reads freed memory and is reported by the tests.
#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_VALUE_MOVE_ON_CHANGE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_VALUE_MOVE_ON_CHANGE 1
#endif
#endif

namespace engine {

template <class Key, class T, class IgnoredLess = std::less<>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class FlatObject {
public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<Key, T>;
    using key_compare = std::less<>;
    using container_type =
        std::vector<value_type, typename std::allocator_traits<Allocator>::template rebind_alloc<value_type>>;
    using iterator = typename container_type::iterator;
    using const_iterator = typename container_type::const_iterator;
    using reverse_iterator = typename container_type::reverse_iterator;
    using const_reverse_iterator = typename container_type::const_reverse_iterator;
    using size_type = typename container_type::size_type;
    using difference_type = typename container_type::difference_type;
    using reference = value_type&;
    using const_reference = const value_type&;

    FlatObject() = default;
    template <class It>
    FlatObject(It first, It last) {
        if constexpr (std::is_base_of_v<std::forward_iterator_tag,
                                        typename std::iterator_traits<It>::iterator_category>)
            items_.reserve(static_cast<size_type>(std::distance(first, last)));
        for (; first != last; ++first) items_.emplace_back(first->first, first->second);
        RestoreOrder(/*keepLast=*/false);
    }
    FlatObject(std::initializer_list<value_type> init) : FlatObject(init.begin(), init.end()) {}

    iterator begin() noexcept { return items_.begin(); }
    iterator end() noexcept { return items_.end(); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    const_iterator cbegin() const noexcept { return items_.cbegin(); }
    const_iterator cend() const noexcept { return items_.cend(); }
    reverse_iterator rbegin() noexcept { return items_.rbegin(); }
    reverse_iterator rend() noexcept { return items_.rend(); }
    const_reverse_iterator rbegin() const noexcept { return items_.rbegin(); }
    const_reverse_iterator rend() const noexcept { return items_.rend(); }

    bool empty() const noexcept { return items_.empty(); }
    size_type size() const noexcept { return items_.size(); }
    size_type max_size() const noexcept { return items_.max_size(); }
    void clear() noexcept { items_.clear(); }
    void reserve(size_type n) { items_.reserve(n); }

    template <class K>
    iterator find(const K& key) {
        return FindIn(items_, key);
    }
    template <class K>
    const_iterator find(const K& key) const {
        return FindIn(items_, key);
    }
    template <class K>
    size_type count(const K& key) const {
        return find(key) != end() ? 1 : 0;
    }
    template <class K>
    bool contains(const K& key) const {
        return find(key) != end();
    }

    template <class K>
    T& at(const K& key) {
        auto it = find(key);
        if (it == items_.end()) throw std::out_of_range("key not found");
        return it->second;
    }
    template <class K>
    const T& at(const K& key) const {
        auto it = find(key);
        if (it == items_.end()) throw std::out_of_range("key not found");
        return it->second;
    }

    template <class K>
    T& operator[](K&& key) {
        return try_emplace(std::forward<K>(key)).first->second;
    }

    // Adds the member unless the key is there already; the value is built only when it is added.
    template <class K, class... Args>
    std::pair<iterator, bool> try_emplace(K&& key, Args&&... args) {
        auto it = LowerBound(key);
        if (it != items_.end() && View(it->first) == View(key)) return {it, false};
        return {Insert(it, Key(std::forward<K>(key)), T(std::forward<Args>(args)...)), true};
    }
    template <class K, class V>
    std::pair<iterator, bool> emplace(K&& key, V&& value) {
        return try_emplace(std::forward<K>(key), std::forward<V>(value));
    }
    template <class K, class V>
    std::pair<iterator, bool> emplace(std::pair<K, V>&& member) {
        return try_emplace(std::move(member.first), std::move(member.second));
    }
    template <class K, class V>
    std::pair<iterator, bool> emplace(const std::pair<K, V>& member) {
        return try_emplace(member.first, member.second);
    }
    std::pair<iterator, bool> insert(value_type&& member) { return emplace(std::move(member)); }
    std::pair<iterator, bool> insert(const value_type& member) { return emplace(member); }
    template <class It>
    void insert(It first, It last) {
        for (; first != last; ++first) try_emplace(first->first, first->second);
    }

    iterator erase(const_iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator pos) { return erase(const_iterator(pos)); }
    iterator erase(const_iterator first, const_iterator last) {
        const difference_type at = first - items_.cbegin();
        items_.erase(first, last);
        MoveAfterChange();
        return items_.begin() + at;
    }
    template <class K, std::enable_if_t<!std::is_convertible_v<const K&, const_iterator> &&
                                            !std::is_convertible_v<const K&, iterator>, int> = 0>
    size_type erase(const K& key) {
        auto it = find(key);
        if (it == items_.end()) return 0;
        erase(const_iterator(it));
        return 1;
    }

    // For builders that take members in document order: appends without keeping the order;
    // RestoreOrder() then sorts by key, and of a key given twice keeps the later member (as a
    // parser that assigns member by member does). Nothing may read the object in between.
    T& AppendUnordered(std::string_view key) {
        return items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple()).second;
    }
    void RestoreOrder(bool keepLast = true) {
        auto less = [](const value_type& a, const value_type& b) { return View(a.first) < View(b.first); };
        if (std::adjacent_find(items_.begin(), items_.end(), [&](const value_type& a, const value_type& b) {
                return !less(a, b);
            }) == items_.end())
            return;
        std::stable_sort(items_.begin(), items_.end(), less);
        // Of each run of one key, keep the last member (or the first) at the run's place.
        auto out = items_.begin();
        for (auto run = items_.begin(); run != items_.end();) {
            auto next = std::find_if(run, items_.end(), [&](const value_type& m) { return less(*run, m); });
            auto keep = keepLast ? std::prev(next) : run;
            if (out != keep) *out = std::move(*keep);
            ++out;
            run = next;
        }
        items_.erase(out, items_.end());
    }

    friend bool operator==(const FlatObject& a, const FlatObject& b) { return a.items_ == b.items_; }
    friend auto operator<=>(const FlatObject& a, const FlatObject& b) { return a.items_ <=> b.items_; }

private:
    template <class K>
    static std::string_view View(const K& key) {
        return std::string_view(key);
    }
    template <class Items, class K>
    static auto LowerBoundIn(Items& items, const K& key) {
        return std::lower_bound(items.begin(), items.end(), View(key),
                                [](const value_type& m, std::string_view want) { return View(m.first) < want; });
    }
    template <class Items, class K>
    static auto FindIn(Items& items, const K& key) {
        auto it = LowerBoundIn(items, key);
        return it != items.end() && View(it->first) == View(key) ? it : items.end();
    }
    template <class K>
    iterator LowerBound(const K& key) {
        return LowerBoundIn(items_, key);
    }
    iterator Insert(iterator at, Key&& key, T&& value) {
#if ENGINE_VALUE_MOVE_ON_CHANGE
        container_type moved;
        moved.reserve(items_.size() + 1);
        const difference_type offset = at - items_.begin();
        std::move(items_.begin(), at, std::back_inserter(moved));
        moved.emplace_back(std::move(key), std::move(value));
        std::move(at, items_.end(), std::back_inserter(moved));
        items_.swap(moved);
        return items_.begin() + offset;
#else
        return items_.emplace(at, std::move(key), std::move(value));
#endif
    }
    void MoveAfterChange() {
#if ENGINE_VALUE_MOVE_ON_CHANGE
        container_type moved;
        moved.reserve(items_.size());
        std::move(items_.begin(), items_.end(), std::back_inserter(moved));
        items_.swap(moved);
#endif
    }

    container_type items_;
};

}  // namespace engine
