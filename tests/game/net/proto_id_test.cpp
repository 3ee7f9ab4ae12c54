#include "game/net/proto_id.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/script_error.h"

namespace {

TEST(ProtoId, RedefinedSkillImprovementHoldsTheLaterId) {
    ProtoId ids;
    EXPECT_EQ(ProtoId::NE_SKILL_IMPROVE_REQ, 1206);
    EXPECT_EQ(ids.Get("NE_SKILL_IMPROVE_RESP"), 1206);
    EXPECT_EQ(ProtoId::NE_SKILL_INHERIT_REQ, 1207);
    EXPECT_EQ(ProtoId::NE_CHOOSE_SERVER_REQ, 1101);
    EXPECT_EQ(ProtoId::NE_HEARTBEAT_PUSH, 1902);
    EXPECT_EQ(ProtoId::NE_HEARTBEAT_REQ, 1902);
    EXPECT_EQ(ProtoId::NE_UNIONWARS_GETWORLDNOTICE_RESP, 2414);
    EXPECT_FALSE(ids.Get("NE_LUCKY_BAG_RESP").has_value());
    EXPECT_FALSE(ids.Get("NE_DATA_REQ").has_value());
}

TEST(ProtoId, NoConstantHolds1203ButItsNameIsRecorded) {
    ProtoId ids;
    std::set<int> distinct;
    for (const char* name : {"NE_CARDINFO_REQ", "NE_SKILL_IMPROVE_REQ", "NE_CARD_UPGRADE_REQ"})
        distinct.insert(ids.Get(name).value());
    EXPECT_EQ(distinct.count(1203), 0u);
    EXPECT_EQ(ids.GetProtocolName(1203), ids.GetProtocolName(1201));
}

TEST(ProtoId, TableHoldsEveryNameAndEveryRecordedId) {
    ProtoId ids;
    EXPECT_EQ(ids.ConstantCount(), 300u);
    // 159 ids of constants, the overridden 1203 and six module bases no constant holds.
    EXPECT_EQ(ids.NamedIdCount(), 166u);
}

struct NameCase {
    int id;
    const char* module;
};

TEST(ProtoId, ModuleNameOfIds) {
    ProtoId ids;
    const NameCase cases[] = {{1100, "account"}, {1203, "card"},  {1600, "dungeon"},   {1902, "system"},
                              {1993, "system"},  {2209, "equip"}, {2415, "unionWars"}, {1110, "account"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ids.GetProtocolName(c.id), c.module);
    }
}

TEST(ProtoId, UnknownIdRaisesWithTheIdInTheText) {
    ProtoId ids;
    for (int id : {1107, 2416, 0}) {
        try {
            ids.GetProtocolName(id);
            ADD_FAILURE() << id << " should raise";
        } catch (const engine::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), "[GetProtocolName] protoId " + std::to_string(id) + " not exist!");
        }
    }
}

TEST(ProtoId, DefinitionWithoutSequenceNumberStopsLoading) {
    ProtoId ids;
    ids.BEGIN_MODULEID("test", 3000);
    EXPECT_EQ(ids.GENPID(4), 3004);
    EXPECT_THROW(ids.GENPID(std::nullopt), engine::ScriptError);
}

}  // namespace
