// Every reply and push handler bound in the dispatch table, fed random, mutated and truncated
// bodies through the real receive step on a connected slot: nothing crashes, and nothing throws
// out of the receive step (a handler that raises is abandoned inside the dispatch guard).
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/net/net_data.h"
#include "game/net/net_request.h"
#include "game/net/net_response.h"
#include "game/net/proto_dispatch.h"
#include "support/net_client.h"
#include "testserver/lib/game_servers.h"

namespace {

using engine::Value;

constexpr std::uint32_t kSeed = 20261226;
constexpr std::size_t kTotalCases = 4000;
constexpr std::size_t kMinCasesPerId = 12;

// Reply bodies of the test server's fixtures by protocol id, and every key they use.
struct Seeds {
    std::map<int, std::vector<Value>> bodies;
    std::vector<std::string> keys;
};

void CollectKeys(const Value& v, std::set<std::string>& keys) {
    if (v.is_object()) {
        for (const auto& [k, child] : v.items()) {
            keys.insert(k);
            CollectKeys(child, keys);
        }
    } else if (v.is_array()) {
        for (const auto& child : v) CollectKeys(child, keys);
    }
}

Seeds LoadSeeds() {
    Seeds seeds;
    std::set<std::string> keys = {"result", "code", "message", "data", "protoId"};
    const std::filesystem::path root = testserver::DefaultFixtureDir();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // the same order on every run
    for (const auto& file : files) {
        const std::string name = std::filesystem::relative(file, root).replace_extension().string();
        const Value fixture = testserver::LoadFixture(root.string(), name);
        for (const auto& [key, body] : fixture.items()) {
            if (auto id = engine::AsInt(Value(key))) seeds.bodies[static_cast<int>(*id)].push_back(body);
            CollectKeys(body, keys);
        }
    }
    seeds.keys.assign(keys.begin(), keys.end());
    return seeds;
}

class BodyFuzzer {
public:
    explicit BodyFuzzer(std::vector<std::string> keys) : keys_(std::move(keys)) {}

    // One body text for the id: a random reply, a mutated fixture reply or noise, maybe cut short.
    std::string Next(const std::vector<Value>* seedBodies) {
        std::string text;
        const int kind = Pick(10);
        if (kind < 4 || seedBodies == nullptr || seedBodies->empty()) {
            text = (Pick(8) == 0 ? Any(3) : Reply()).dump();
        } else if (kind < 9) {
            Value body = (*seedBodies)[static_cast<std::size_t>(Pick(static_cast<int>(seedBodies->size())))];
            for (int i = 0, n = 1 + Pick(3); i < n; ++i) Mutate(body, 0);
            text = body.dump();
        } else {
            text = Noise();
        }
        if (!text.empty() && Pick(4) == 0) text.resize(static_cast<std::size_t>(Pick(static_cast<int>(text.size()))));
        return text;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    Value Scalar() {
        switch (Pick(14)) {
            case 0: return nullptr;
            case 1: return true;
            case 2: return false;
            case 3: return 0;
            case 4: return 1;
            case 5: return -1;
            case 6: return 1000;
            case 7: return 1903;
            case 8: return std::int64_t{1} << 53;
            case 9: return 3.75;
            case 10: return "";
            case 11: return "12";
            case 12: return "2026-01-02 08:00:00";
            default: return "测试|10031";
        }
    }

    Value Any(int depth) {
        if (depth <= 0 || Pick(3) == 0) return Scalar();
        if (Pick(2) == 0) {
            Value list = Value::array();
            for (int i = 0, n = Pick(5); i < n; ++i) list.push_back(Any(depth - 1));
            return list;
        }
        Value table = Value::object();
        for (int i = 0, n = Pick(6); i < n; ++i) table[Key()] = Any(depth - 1);
        return table;
    }

    Value Reply() {
        Value body = Value::object();
        if (Pick(5) != 0) body["result"] = Pick(4) == 0 ? Scalar() : Value(Pick(2) == 0);
        if (Pick(5) != 0) body["code"] = Pick(3) == 0 ? Scalar() : Value(Pick(2) == 0 ? 1000 : 1002);
        if (Pick(6) != 0) body["data"] = Any(4);
        for (int i = 0, n = Pick(3); i < n; ++i) body[Key()] = Any(2);
        return body;
    }

    // Replaces, removes or descends into one random place of the value.
    void Mutate(Value& v, int depth) {
        const bool container = (v.is_object() || v.is_array()) && !v.empty();
        if (!container || depth > 6 || Pick(4) == 0) {
            v = Any(2);
            return;
        }
        const std::size_t at = static_cast<std::size_t>(Pick(static_cast<int>(v.size())));
        auto it = std::next(v.begin(), static_cast<std::ptrdiff_t>(at));
        if (Pick(6) == 0) {
            v.erase(it);
            return;
        }
        Mutate(*it, depth + 1);
    }

    std::string Noise() {
        static const char* const kPieces[] = {"{", "}",     "[",   "]",      "\"",  ":",
                                              ",", "null", "1e999", "\\u", "\xff", "\xe6\xb5"};
        std::string text;
        for (int i = 0, n = Pick(12); i < n; ++i) text += kPieces[Pick(static_cast<int>(std::size(kPieces)))];
        return text;
    }

    std::string Key() { return keys_[static_cast<std::size_t>(Pick(static_cast<int>(keys_.size())))]; }

    std::mt19937 rng_{kSeed};
    std::vector<std::string> keys_;
};

class ReplyFuzzTest : public testsupport::NetClientTest {};

TEST_F(ReplyFuzzTest, EveryBoundHandlerSurvivesRandomAndTruncatedBodies) {
    ConnectGame();
    // The chat slot's id is never reset, so no handler's effect on the game slot turns the
    // later cases into messages from a stranger.
    gNetReq->ConnectToServer("127.0.0.1", servers->chatRoom.Port(), SERVER_TYPE_CHAT);
    ASSERT_TRUE(StepUntil([&] { return !servers->chatRoom.OpenSessions().empty(); }));
    const int connId = gNetData->nChatSessionId;

    const Seeds seeds = LoadSeeds();
    ASSERT_FALSE(seeds.bodies.empty()) << "the test server's fixtures seed the bodies";
    std::vector<int> ids;
    for (const auto& [id, bound] : gProtoDispatch->handlerMap) ids.push_back(id);
    ASSERT_FALSE(ids.empty());
    const std::size_t perId = std::max(kMinCasesPerId, (kTotalCases + ids.size() - 1) / ids.size());

    BodyFuzzer fuzzer(seeds.keys);
    const bool silenced = engine::IsConsoleSilenced();
    engine::SetConsoleSilenced(true);
    int water = 0;
    for (int id : ids) {
        auto seed = seeds.bodies.find(id);
        const std::vector<Value>* seedBodies = seed != seeds.bodies.end() ? &seed->second : nullptr;
        for (std::size_t i = 0; i < perId; ++i) {
            const std::string text = fuzzer.Next(seedBodies);
            try {
                gNetResp->HandleDataRecv(connId, id, ++water, text);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "message " << id << " threw '" << e.what() << "' on body " << text;
            } catch (...) {
                ADD_FAILURE() << "message " << id << " threw on body " << text;
            }
        }
        log.Clear();  // the lines of one id are not needed once it has passed
    }
    StepSeconds(2);  // what the handlers scheduled runs too
    engine::SetConsoleSilenced(silenced);
}

}  // namespace
