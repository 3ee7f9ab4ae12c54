#pragma once
// Intrusive reference counting for engine objects. A parent holds its children, caches hold
// their textures and frames, and any callback that may outlive a removal holds a RefPtr, so an
// object removed during a callback dies only when the callback lets go of it.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void Retain() const { ++count_; }
    void Release() const {
        assert(count_ > 0);
        if (--count_ == 0) delete this;
    }
    std::int32_t RefCount() const { return count_; }

private:
    mutable std::int32_t count_ = 0;
};

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    explicit RefPtr(T* p) : p_(p) { if (p_) p_->Retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->Retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& o) : p_(o.Get()) { if (p_) p_->Retain(); }
    ~RefPtr() { if (p_) p_->Release(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void Reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }

private:
    T* p_ = nullptr;
};

// The one way to make a refcounted object.
template <typename T, typename... A>
RefPtr<T> MakeRef(A&&... args) {
    return RefPtr<T>(new T(std::forward<A>(args)...));
}

// Static and dynamic downcasts that keep the reference.
template <typename T, typename U>
RefPtr<T> RefCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.Get()));
}

}  // namespace engine
