// The shipped fixtures agree with the design tables the client reads: every card, skill, item and
// piece of equipment they name has its row, a card's level is inside its quality's cap and its
// experience inside its level's range (so the strengthening page previews what the server
// grants), and a player's experience is inside its level's range with at least the level's card
// places. Every fixture file is read, and every account's record as the server hands it out.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "engine/file_utils.h"
#include "native/io_loop.h"
#include "testserver/lib/design_tables.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_progress.h"

namespace {

using engine::Value;
using testserver::DesignTables;
using testserver::RowInt;

class FixtureTables {
public:
    // The strengthening table's threshold of each quality and level, and each quality's last level.
    FixtureTables() {
        for (const Value& row : tables_.Rows("train_card_upgrade")) {
            const std::int64_t quality = RowInt(&row, "quality");
            const std::int64_t level = RowInt(&row, "level");
            threshold_[{quality, level}] = RowInt(&row, "serverExp");
            cap_[quality] = std::max(cap_[quality], level);
        }
    }

    // Every fault of one value (a file's whole body), each naming where it lies.
    void Check(const Value& v, const std::string& where) {
        if (v.is_array()) {
            for (std::size_t i = 0; i < v.size(); ++i) Check(v[i], where + "/" + std::to_string(i));
            return;
        }
        if (!v.is_object()) return;
        CheckCard(v, where);
        CheckPlayer(v, where);
        Named(v, "Item_Id", "item_config", where);
        Named(v, "Arms_SerialId", "equipment_config", where);
        if (const Value* skills = engine::Find(v, "Skill_Ids"); skills != nullptr && skills->is_object())
            for (const auto& [slot, id] : skills->items()) NamedId(id, "skill_config", where + "/Skill_Ids/" + slot);
        for (const char* list : {"Skill_Id", "li_card"}) {
            const Value* ids = engine::Find(v, list);
            if (ids == nullptr || !ids->is_array()) continue;
            for (const Value& id : *ids) NamedId(id, list[0] == 'S' ? "skill_config" : "card_config", where + "/" + list);
        }
        for (const auto& [key, inner] : v.items()) Check(inner, where + "/" + key);
    }

    void CheckPlayer(const Value& record, const std::string& where) {
        if (!record.contains("Vip_Level") || !record.contains("Experience")) return;
        const std::int64_t level = testserver::LevelOf(record);
        const std::int64_t experience = engine::GetInt(record, "Experience", -1);
        const Value* row = tables_.Row("playerInfo_config", level);
        if (row == nullptr) {
            ADD_FAILURE() << where << ": no player level " << level;
            return;
        }
        const Value* next = tables_.Row("playerInfo_config", level + 1);
        EXPECT_GE(experience, RowInt(row, "radeExperience2")) << where << ": too little experience for level " << level;
        if (next != nullptr) {
            EXPECT_LT(experience, RowInt(next, "radeExperience2")) << where << ": experience of a higher level";
        }
        if (record.contains("Card_Package_Size")) {
            EXPECT_GE(engine::GetInt(record, "Card_Package_Size", 0), RowInt(row, "cardSpace"))
                << where << ": fewer card places than level " << level << " gives";
        }
    }

private:
    void CheckCard(const Value& card, const std::string& where) {
        if (!Named(card, "Card_SerialId", "card_config", where)) return;
        if (!card.contains("Quality") || !card.contains("Level") || !card.contains("Experience")) return;
        const std::int64_t quality = engine::GetInt(card, "Quality", 0);
        const std::int64_t level = engine::GetInt(card, "Level", 0);
        const std::int64_t experience = engine::GetInt(card, "Experience", -1);
        const auto cap = cap_.find(quality);
        if (cap == cap_.end() || level < 1 || level > cap->second) {
            ADD_FAILURE() << where << ": level " << level << " is outside the cap of quality " << quality;
            return;
        }
        const std::int64_t least = threshold_[{quality, level}];
        EXPECT_GE(experience, least) << where << ": too little experience for level " << level;
        if (level == cap->second) return;
        const std::int64_t next = threshold_[{quality, level + 1}];
        EXPECT_LT(experience, next) << where << ": experience of level " << level + 1;
    }

    // Whether the object names an id under `key` (none for 0); a named id without its row fails.
    bool Named(const Value& v, const char* key, const char* table, const std::string& where) {
        const Value* id = engine::Find(v, key);
        return id != nullptr && NamedId(*id, table, where + "/" + key);
    }
    bool NamedId(const Value& id, const char* table, const std::string& where) {
        const auto n = engine::AsInt(id);
        if (!n || *n == 0) return false;
        EXPECT_NE(tables_.Row(table, *n), nullptr) << where << ": " << *n << " has no row in " << table;
        return true;
    }

    DesignTables tables_;
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> threshold_;
    std::map<std::int64_t, std::int64_t> cap_;
};

TEST(FixtureTables, EveryShippedRecordAgreesWithTheDesignTables) {
    FixtureTables check;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testserver::DefaultFixtureDir())) {
        if (entry.path().extension() != ".json") continue;
        const auto text = engine::ReadFileText(entry.path());
        const auto body = text ? engine::ParseJson(*text) : std::nullopt;
        ASSERT_TRUE(body.has_value()) << entry.path();
        check.Check(*body, std::filesystem::relative(entry.path(), testserver::DefaultFixtureDir()).string());
        ++files;
    }
    EXPECT_GT(files, 30);
}

// Each account's record as the server hands it out: the shared player under the entry's own keys.
TEST(FixtureTables, EveryAccountsPlayerAgreesWithTheDesignTables) {
    testserver::GameServers servers{native::IoContext()};
    FixtureTables check;
    int accounts = 0;
    servers.Accounts().ForEachAccount([&](testserver::AccountService::Account& a) {
        check.CheckPlayer(a.record, a.name);
        ++accounts;
    });
    EXPECT_EQ(accounts, 4);
}

}  // namespace
