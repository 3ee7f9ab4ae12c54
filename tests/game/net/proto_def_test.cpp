#include "game/net/proto_def.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/common/global_cfg.h"
#include "game/net/net_neighbours.h"

namespace {

class ProtoDefTest : public testing::Test {
protected:
    void SetUp() override {
        ResetNeighbours();
        gIsRelease = false;
    }
    void TearDown() override {
        ResetNeighbours();
        gIsRelease = false;
    }
    static constexpr const char* kReport = "无法访问或添加未定义的表属性 ";
    engine::LogCapture log;
    ProtoDef defs;
};

TEST_F(ProtoDefTest, RecordsOfOneTypeHaveSeparateLists) {
    ProtoRecord a = defs.New("CardUpgradeReq");
    ProtoRecord b = defs.New("CardUpgradeReq");
    a.Edit("expend")->push_back({{"User_Card_Id", 7}});
    EXPECT_EQ(a.Get("expend")->size(), 1u);
    EXPECT_TRUE(b.Get("expend")->empty());
    EXPECT_EQ(b.BodyText(), R"({"expend":{},"main":{}})");
}

TEST_F(ProtoDefTest, UndeclaredFieldWriteIsRefusedAndReportedInDebug) {
    ProtoRecord lock = defs.New("CardLockReq");
    EXPECT_FALSE(lock.Set("Is_Locked", 1));
    EXPECT_FALSE(lock.Holds("Is_Locked"));
    EXPECT_EQ(lock.Get("Colour"), nullptr);
    EXPECT_TRUE(log.Contains(std::string(kReport) + "Is_Locked")) << log.Joined();
    EXPECT_TRUE(log.Contains(std::string(kReport) + "Colour"));
    EXPECT_EQ(lock.BodyText(), R"({"IsLock":0,"User_Card_Id":0})");
}

TEST_F(ProtoDefTest, ReleaseBuildRefusesSilently) {
    gIsRelease = true;
    ProtoRecord lock = defs.New("CardLockReq");
    EXPECT_FALSE(lock.Set("Is_Locked", 1));
    EXPECT_FALSE(log.Contains(kReport));
}

TEST_F(ProtoDefTest, DefaultOfNothingLeavesTheFieldOutForGood) {
    ProtoRecord name = defs.New("RandomNameReq");  // the zone id is not known yet
    EXPECT_FALSE(name.Holds("User_Zone_Id"));
    EXPECT_FALSE(name.Set("User_Zone_Id", 20001));
    EXPECT_TRUE(log.Contains(std::string(kReport) + "User_Zone_Id"));
    EXPECT_EQ(name.BodyText(), R"({"sex":0})");
}

TEST_F(ProtoDefTest, DefaultsFromThePlayerStateAreReadWhenTheRecordIsMade) {
    Neighbours().GetSerialId = [] { return engine::Value(880001); };
    Neighbours().GetUserZoneId = [] { return engine::Value(20001); };
    ProtoRecord name = defs.New("RandomNameReq");
    Neighbours().GetUserZoneId = [] { return engine::Value(99); };
    EXPECT_EQ(name.BodyText(), R"({"User_Zone_Id":20001,"serial_id":880001,"sex":0})");
}

TEST_F(ProtoDefTest, WritingNothingEmptiesTheField) {
    ProtoRecord login = defs.New("LoginReq");
    EXPECT_FALSE(login.Set("sdk_token", nullptr));
    EXPECT_FALSE(login.Holds("sdk_token"));
    EXPECT_FALSE(login.Set("sdk_token", "abc"));
    EXPECT_EQ(login.Body().count("sdk_token"), 0u);
}

struct BodyCase {
    const char* name;
    engine::Value value;
    const char* text;
};

TEST(ProtoBody, EncodingRules) {
    const BodyCase cases[] = {
        {"EmptyList", engine::Value::array(), "{}"},
        {"EmptyTable", engine::Value::object(), "{}"},
        {"NestedEmpty", {{"a", engine::Value::array()}, {"b", {engine::Value::object()}}}, R"({"a":{},"b":[{}]})"},
        {"Kinds", {{"n", 5}, {"t", "五"}, {"f", false}, {"d", 2.5}}, R"({"d":2.5,"f":false,"n":5,"t":"五"})"},
        {"IntegralStaysWhole", {{"n", 1ll << 53}}, R"({"n":9007199254740992})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DumpJson(EncodeBodyValue(c.value)), c.text);
    }
}

TEST(ProtoBody, MaskedDumpHidesSecretsOnly) {
    const engine::Value v{{"Password", 6049372}, {"User_Name", "a"}, {"x", {{"token", "t"}, {"sdk_token", "s"}}}};
    EXPECT_EQ(DumpMasked(v), R"({"Password":"***","User_Name":"a","x":{"sdk_token":"***","token":"***"}})");
}

TEST(ProtoDefTypes, UnknownTypeIsAProgrammingError) {
    ProtoDef defs;
    EXPECT_THROW(defs.New("NoSuchReq"), std::exception);
}

}  // namespace
