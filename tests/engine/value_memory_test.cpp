// Values of a large document are cut from chunks that go back with their last block. Whatever
// thread builds or ends them, and however long one of them outlives the rest, no value may lose
// its memory while it lives, and no chunk may stay once its values are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/value.h"
#include "engine/value_memory.h"
#include "engine/value_parse.h"
#include "support/source_root.h"

namespace {

using engine::Value;
namespace memory = engine::value_memory;

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A reply of many records, long enough to be built in chunks.
std::string LargeReply(int records) {
    std::string text = R"({"code":1000,"data":[)";
    for (int i = 0; i < records; ++i) {
        if (i > 0) text += ',';
        text += R"({"User_Card_Id":)" + std::to_string(1000000 + i) +
                R"(,"Level":3,"Skill_Ids":{"skill1":1,"skill2":2},"Arms":[1,2,3],"Name":"第)" + std::to_string(i) +
                R"(张卡牌的名字很长很长","Notice_Content_Of_Some_Length":"x"})";
    }
    text += "]}";
    return text;
}

// Runs `work` on a thread of its own, so that the thread's chunk is given up when it returns.
template <class Work>
void OnOwnThread(Work&& work) {
    std::thread t(std::forward<Work>(work));
    t.join();
}

const Value::object_t* ObjectBlock(const Value& v) { return v.get_ptr<const Value::object_t*>(); }

TEST(ValueMemory, ADocumentsChunksGoBackWithItsLastValueOnAnyThread) {
    const std::int64_t before = memory::ChunksHeld();
    const std::string text = LargeReply(800);
    std::optional<Value> doc;
    OnOwnThread([&] { doc = engine::ParseJsonFast(text); });
    ASSERT_TRUE(doc.has_value());
    EXPECT_TRUE(memory::IsCut(ObjectBlock(*doc)));
    EXPECT_GT(memory::ChunksHeld(), before);
    // The builder's thread has ended; the values are read and ended on this one.
    EXPECT_EQ((*doc)["data"][799]["User_Card_Id"].get<std::int64_t>(), 1000799);
    EXPECT_EQ(doc->dump(), engine::ParseJsonPlain(text)->dump());
    doc.reset();
    EXPECT_EQ(memory::ChunksHeld(), before);
}

TEST(ValueMemory, AValueMovedOutOfItsDocumentOutlivesIt) {
    const std::int64_t before = memory::ChunksHeld();
    const std::string text = LargeReply(600);
    Value kept;
    OnOwnThread([&] {
        std::optional<Value> doc = engine::ParseJsonFast(text);
        ASSERT_TRUE(doc.has_value());
        kept = std::move((*doc)["data"][300]);
    });
    // The rest of the document has ended; the record moved out still holds its chunk.
    EXPECT_GT(memory::ChunksHeld(), before);
    EXPECT_TRUE(memory::IsCut(ObjectBlock(kept)));
    EXPECT_EQ(kept.dump(), (*engine::ParseJsonPlain(text))["data"][300].dump());
    kept["Level"] = 4;  // changed after the build: the members move to the heap
    kept["Added"] = Value::array({1, 2});
    EXPECT_EQ(kept["Level"], 4);
    EXPECT_EQ(kept["Name"], "第300张卡牌的名字很长很长");
    kept = nullptr;
    EXPECT_EQ(memory::ChunksHeld(), before);
}

TEST(ValueMemory, CopiesMadeOutsideABuildTakeNoChunk) {
    const std::int64_t before = memory::ChunksHeld();
    const std::string text = LargeReply(500);
    std::optional<Value> doc;
    OnOwnThread([&] { doc = engine::ParseJsonFast(text); });
    ASSERT_TRUE(doc.has_value());
    const Value copy = *doc;
    const Value record = (*doc)["data"][7];
    EXPECT_FALSE(memory::IsCut(ObjectBlock(copy)));
    EXPECT_FALSE(memory::IsCut(ObjectBlock(record)));
    doc.reset();
    EXPECT_EQ(memory::ChunksHeld(), before);
    EXPECT_EQ(copy.dump(), engine::ParseJsonPlain(text)->dump());
    EXPECT_EQ(record["Skill_Ids"]["skill2"], 2);
}

// A tagged document is cut from chunks of its tag alone, even on a thread whose open chunk an
// untagged document was cut from: a piece it keeps counts under its tag and no other.
TEST(ValueMemory, ATaggedDocumentsChunksCountUnderItsTagAlone) {
    constexpr int kTag = 2;
    const std::int64_t before = memory::ChunksHeld();
    const std::string text = LargeReply(300);
    Value untagged;
    Value tagged;
    std::int64_t heldWhileOpen = 0;
    OnOwnThread([&] {
        std::optional<Value> plain = engine::ParseJsonFast(text);
        ASSERT_TRUE(plain.has_value());
        untagged = std::move((*plain)["data"][1]);
        {
            memory::TagScope scope(kTag);
            std::optional<Value> doc = engine::ParseJsonFast(text);
            ASSERT_TRUE(doc.has_value());
            tagged = std::move((*doc)["data"][2]);
        }
        // the tagged build's chunk stays open for the thread's next tagged document
        heldWhileOpen = memory::ChunksHeld(kTag);
        memory::CloseOpenChunk();
        EXPECT_EQ(memory::ChunksHeld(kTag), 1) << "the one chunk the kept record lies in";
    });
    EXPECT_GE(heldWhileOpen, 1);
    EXPECT_EQ(memory::ChunksHeld(kTag), 1);
    EXPECT_TRUE(memory::IsCut(ObjectBlock(tagged)));
    tagged = nullptr;
    EXPECT_EQ(memory::ChunksHeld(kTag), 0);
    EXPECT_GT(memory::ChunksHeld(), before) << "the untagged record still holds its own chunk";
    EXPECT_EQ(untagged["User_Card_Id"], 1000001);
    untagged = nullptr;
    EXPECT_EQ(memory::ChunksHeld(), before);
}

// A copy of a tagged piece keeps nothing of its document.
TEST(ValueMemory, ACopyOfATaggedPieceLetsItsChunksGo) {
    constexpr int kTag = 3;
    Value copy;
    OnOwnThread([&] {
        memory::TagScope scope(kTag);
        std::optional<Value> doc = engine::ParseJsonFast(LargeReply(300));
        ASSERT_TRUE(doc.has_value());
        copy = (*doc)["data"][5];
        EXPECT_GE(memory::ChunksHeld(kTag), 1);
    });
    EXPECT_EQ(memory::ChunksHeld(kTag), 0);
    EXPECT_FALSE(memory::IsCut(ObjectBlock(copy)));
    EXPECT_EQ(copy["Name"], "第5张卡牌的名字很长很长");
}

// Several threads build at once; one thread ends everything, and one document is ended in pieces
// by several threads at once.
TEST(ValueMemory, ThreadsBuildingAndEndingAtOnceLoseNothing) {
    const std::int64_t before = memory::ChunksHeld();
    const std::string text = LargeReply(400);
    const std::string expected = engine::ParseJsonPlain(text)->dump();
    std::vector<std::optional<Value>> docs(4);
    {
        std::vector<std::thread> builders;
        for (auto& doc : docs) builders.emplace_back([&] { doc = engine::ParseJsonFast(text); });
        for (auto& t : builders) t.join();
    }
    for (const auto& doc : docs) {
        ASSERT_TRUE(doc.has_value());
        EXPECT_EQ(doc->dump(), expected);
    }
    // The records of the first document, ended a quarter by each of four threads at once.
    Value::array_t& records = (*docs[0])["data"].get_ref<Value::array_t&>();
    {
        std::vector<std::thread> enders;
        const std::size_t quarter = records.size() / 4;
        for (std::size_t part = 0; part < 4; ++part)
            enders.emplace_back([&records, part, quarter] {
                for (std::size_t i = part * quarter; i < (part + 1) * quarter; ++i) records[i] = nullptr;
            });
        for (auto& t : enders) t.join();
    }
    docs.clear();
    EXPECT_EQ(memory::ChunksHeld(), before);
}

// Within a build small blocks are cut, a new chunk opened when the open one is full; a large block
// is cut only from the room left, else it comes from the heap. Outside a build nothing is cut.
TEST(ValueMemory, OnlyBlocksMadeWithinABuildAreCut) {
    const std::int64_t before = memory::ChunksHeld();
    OnOwnThread([&] {
        void* outside = memory::Allocate(64);
        EXPECT_FALSE(memory::IsCut(outside));
        EXPECT_EQ(memory::ChunksHeld(), before);
        std::vector<std::pair<void*, std::size_t>> blocks;
        auto take = [&](std::size_t bytes) {
            blocks.emplace_back(memory::Allocate(bytes), bytes);
            return blocks.back().first;
        };
        void* afterBuild = nullptr;
        {
            memory::BuildScope build;
            EXPECT_FALSE(memory::IsCut(take(memory::kLargestCut + 1)));  // no chunk open yet
            EXPECT_EQ(memory::ChunksHeld(), before);
            EXPECT_TRUE(memory::IsCut(take(16)));  // opens one
            EXPECT_TRUE(memory::IsCut(take(memory::kChunkBytes - 3 * memory::kLargestCut)));
            EXPECT_EQ(memory::ChunksHeld(), before + 1);
            EXPECT_FALSE(memory::IsCut(take(4 * memory::kLargestCut)));  // more than the room left
            EXPECT_EQ(memory::ChunksHeld(), before + 1);
            EXPECT_TRUE(memory::IsCut(take(24)));
            {
                memory::BuildScope inner;
                EXPECT_TRUE(memory::IsCut(take(8)));
            }
            EXPECT_TRUE(memory::IsCut(take(40)));  // the outer build still cuts
            EXPECT_EQ(memory::ChunksHeld(), before + 1);
        }
        afterBuild = take(24);
        EXPECT_FALSE(memory::IsCut(afterBuild));
        memory::Release(outside, 64);
        for (const auto& [block, bytes] : blocks) memory::Release(block, bytes);
        EXPECT_EQ(memory::ChunksHeld(), before + 1);  // the thread's own chunk stays open
    });
    EXPECT_EQ(memory::ChunksHeld(), before);
}

// A block handed out is the size asked and aligned for a value, whether cut or from the heap, and
// no two overlap; a build that needs more than one chunk moves on to the next.
TEST(ValueMemory, BlocksSpanChunksWithoutOverlap) {
    const std::int64_t before = memory::ChunksHeld();
    OnOwnThread([&] {
        memory::BuildScope build;
        std::vector<std::pair<unsigned char*, std::size_t>> blocks;
        std::size_t total = 0;
        for (std::size_t i = 0; total < 3 * memory::kChunkBytes; ++i) {
            const std::size_t bytes = 1 + (i * 37) % 700;
            auto* block = static_cast<unsigned char*>(memory::Allocate(bytes));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % memory::kAlign, 0u);
            std::fill(block, block + bytes, static_cast<unsigned char>(i));
            blocks.emplace_back(block, bytes);
            total += bytes;
        }
        EXPECT_GE(memory::ChunksHeld(), before + 3);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const auto [block, bytes] = blocks[i];
            for (std::size_t b = 0; b < bytes; ++b) ASSERT_EQ(block[b], static_cast<unsigned char>(i)) << "block " << i;
        }
        for (const auto& [block, bytes] : blocks) memory::Release(block, bytes);
        EXPECT_EQ(memory::ChunksHeld(), before + 1);  // only the open one
    });
    EXPECT_EQ(memory::ChunksHeld(), before);
}

// Short replies are made on the heap, so that one kept for long holds no chunk; the design tables
// are built in chunks, and a load after a load reuses what the first gave back.
TEST(ValueMemory, ShortRepliesTakeNoChunkAndTableLoadsGiveTheirsBack) {
    const std::int64_t before = memory::ChunksHeld();
    std::vector<std::string> tables;
    for (const auto& entry :
         std::filesystem::directory_iterator(test_support::SourceRoot() / "res" / "data" / "csv_config"))
        if (entry.path().extension() == ".json") tables.push_back(ReadAll(entry.path()));
    ASSERT_FALSE(tables.empty());
    OnOwnThread([&] {
        const std::optional<Value> reply = engine::ParseJson(R"({"result":true,"code":1000,"data":{"a":[1,2]}})");
        ASSERT_TRUE(reply.has_value());
        EXPECT_FALSE(memory::IsCut(ObjectBlock(*reply)));
        EXPECT_EQ(memory::ChunksHeld(), before);
        std::int64_t firstHeld = 0;
        for (int load = 0; load < 3; ++load) {
            std::vector<Value> all;
            for (const std::string& t : tables) {
                std::optional<Value> v = engine::ParseJson(t);
                ASSERT_TRUE(v.has_value());
                all.push_back(std::move(*v));
            }
            if (load == 0) firstHeld = memory::ChunksHeld();
            // The same documents again need no more chunks than the first time.
            EXPECT_LE(memory::ChunksHeld(), firstHeld + 2);
        }
    });
    EXPECT_EQ(memory::ChunksHeld(), before);
}

#if ENGINE_VALUE_MEMORY_POISON
// A member kept across an insertion reads memory given back, which the sanitizer reports for
// values cut from chunks as it does for values on the heap.
TEST(ValueMemoryDeathTest, AMemberKeptAcrossAnInsertionIsReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            std::optional<Value> doc = engine::ParseJsonFast(LargeReply(200));
            Value& record = (*doc)["data"][0];
            const Value& level = record["Level"];
            record["Zzz"] = 1;
            std::printf("%d\n", level.get<int>());
        },
        "use-after-poison|heap-use-after-free");
}

TEST(ValueMemoryDeathTest, ABlockReleasedTwiceIsReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            memory::BuildScope build;
            void* block = memory::Allocate(24);
            memory::Release(block, 24);
            memory::Release(block, 24);
        },
        "released twice");
}
#endif

}  // namespace
