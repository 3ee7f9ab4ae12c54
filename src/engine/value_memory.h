#pragma once
// Where the heap blocks behind list, object and text values come from.
//
// A document parsed from a large text is built in one go and, as a rule, ends in one go. While it
// is built, the blocks of its values are cut in parse order from 64 KiB chunks, so that a value
// lies beside its contents and ending the document walks memory in the order it was built. A
// chunk counts the blocks still alive in it and goes back with the last of them, whichever thread
// releases it: a value moved out of a document keeps its chunk alive as long as it lives. Values
// made outside such a build (copies included) take their blocks from the heap.
//
// Every block begins with the chunk it was cut from, or null for a block of its own from the
// heap, so that it goes back to where it came from.
//
// Documents built under a tag (TagScope) are cut from chunks of that tag alone, so that the
// chunks still held by one source's documents can be counted apart from the rest.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_VALUE_MEMORY_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_VALUE_MEMORY_POISON 1
#endif
#endif
#if ENGINE_VALUE_MEMORY_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace engine::value_memory {

inline constexpr std::size_t kChunkBytes = 64 * 1024;
// A larger block (the elements of a long list) is cut only from the room left in the open chunk;
// where that is too small it comes from the heap, so that no chunk is left mostly unused.
inline constexpr std::size_t kLargestCut = 4 * 1024;
inline constexpr std::size_t kAlign = 8;
#if ENGINE_VALUE_MEMORY_POISON
// Under the address sanitizer each block is followed by bytes nothing may touch, and a released
// block stays unreadable until its chunk goes back to the heap.
inline constexpr std::size_t kGap = 16;
#else
inline constexpr std::size_t kGap = 0;
#endif

// Tag 0 is every document built under no other.
inline constexpr int kTags = 4;

struct Chunk {
    // The blocks not yet released, plus kOpen while its thread may still cut blocks from it.
    std::atomic<std::int64_t> live;
    int tag;
};
inline constexpr std::int64_t kOpen = std::int64_t{1} << 40;

struct alignas(kAlign) BlockHead {
    Chunk* chunk;
};

// The chunk a thread cuts from. `room` is zero while no document is being built on the thread.
struct Cutter {
    char* next = nullptr;
    std::size_t room = 0;
    std::size_t parkedRoom = 0;
    Chunk* chunk = nullptr;
    std::int64_t cut = 0;  // blocks cut from `chunk`
    int builds = 0;
};
inline constinit thread_local Cutter tCutter{};
// The tag the documents built on this thread count under.
inline constinit thread_local int tTag = 0;

void* AllocateSlow(std::size_t bytes);
void FreeChunk(Chunk* chunk) noexcept;
[[noreturn]] void ReportReleasedTwice(const void* block) noexcept;
// Gives up the thread's open chunk, which was cut for another tag.
void CloseForTag(Cutter& c) noexcept;

inline constexpr std::size_t CutSize(std::size_t bytes) {
    return (bytes + sizeof(BlockHead) + kGap + (kAlign - 1)) & ~(kAlign - 1);
}

// `bytes` is at most half the address space (the allocator checks).
inline void* Allocate(std::size_t bytes) {
    Cutter& c = tCutter;
    const std::size_t need = CutSize(bytes);
    if (need <= c.room) {
        auto* head = reinterpret_cast<BlockHead*>(c.next);
#if ENGINE_VALUE_MEMORY_POISON
        ASAN_UNPOISON_MEMORY_REGION(head, sizeof(BlockHead) + bytes);
#endif
        head->chunk = c.chunk;
        c.next += need;
        c.room -= need;
        ++c.cut;
        return head + 1;
    }
    return AllocateSlow(bytes);
}

inline void Release(void* block, std::size_t bytes) noexcept {
    BlockHead* head = static_cast<BlockHead*>(block) - 1;
    Chunk* chunk = head->chunk;
    if (!chunk) {
        ::operator delete(static_cast<void*>(head));
        return;
    }
#if ENGINE_VALUE_MEMORY_POISON
    if (bytes > 0 && __asan_address_is_poisoned(block)) ReportReleasedTwice(block);
    ASAN_POISON_MEMORY_REGION(block, bytes);
#else
    (void)bytes;
#endif
    if (chunk->live.fetch_sub(1, std::memory_order_acq_rel) == 1) FreeChunk(chunk);
}

// While one is alive on a thread, the values made on that thread are cut from its chunks.
class BuildScope {
public:
    BuildScope() noexcept {
        Cutter& c = tCutter;
        if (c.builds++ == 0) {
            if (c.chunk != nullptr && c.chunk->tag != tTag) CloseForTag(c);
            c.room = c.parkedRoom;
        }
    }
    ~BuildScope() {
        Cutter& c = tCutter;
        if (--c.builds == 0) {
            c.parkedRoom = c.room;
            c.room = 0;
        }
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// While one is alive, the documents built on its thread count under `tag` (1 to kTags - 1; any
// other number counts as 0).
class TagScope {
public:
    explicit TagScope(int tag) noexcept : previous_(tTag) { tTag = tag > 0 && tag < kTags ? tag : 0; }
    ~TagScope() { tTag = previous_; }
    TagScope(const TagScope&) = delete;
    TagScope& operator=(const TagScope&) = delete;

private:
    int previous_;
};

// Chunks that hold blocks or are open for cutting, in the whole program (for the tests).
std::int64_t ChunksHeld() noexcept;
// The same for the documents of one tag.
std::int64_t ChunksHeld(int tag) noexcept;
// Chunks opened for the documents of one tag since the program started (for the tests).
std::int64_t ChunksOpened(int tag) noexcept;
// Gives up the calling thread's open chunk (outside a build), so that a chunk stays held only
// while a value keeps one of its blocks (for the tests).
void CloseOpenChunk() noexcept;
// Whether a block from Allocate was cut from a chunk (for the tests).
inline bool IsCut(const void* block) noexcept { return (static_cast<const BlockHead*>(block) - 1)->chunk != nullptr; }

}  // namespace engine::value_memory

namespace engine {

// The allocator of every block behind a value: nlohmann's own (the text, list or object a value
// points to) and the elements of lists and objects.
template <class T>
struct ValueAllocator {
    using value_type = T;
    using is_always_equal = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;

    ValueAllocator() noexcept = default;
    template <class U>
    ValueAllocator(const ValueAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= value_memory::kAlign, "value blocks are aligned to 8 bytes");
        if (n > (static_cast<std::size_t>(-1) / 2) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(value_memory::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { value_memory::Release(p, n * sizeof(T)); }

    friend bool operator==(const ValueAllocator&, const ValueAllocator&) noexcept { return true; }
};

}  // namespace engine
