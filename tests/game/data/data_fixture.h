/*
 * Points the global event bus, data manager and addition manager at members of the fixture, blanks
 * the process-wide stores and installs hooks that capture the fixture. TearDown detaches those
 * pointers and hooks before the members die. Tests steer the code by filling items and vipRows,
 * and read the effects from boxes and diamondSounds.
 */
#pragma once
// A fresh data model per test: its own event bus, data manager and addition manager, with the
// neighbours of the data model replaced by recorders.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/user_info_parsers.h"
#include "game/system/event/event_system.h"
#include "game/ui/library/library_attainment_data.h"

namespace testdata {

// A design table of the given rows, keyed by the `key` column.
inline table::Table MakeTable(const std::string& name, const std::string& key, const engine::Value& rows) {
    table::Table::Rows byKey;
    std::vector<std::string> columns;
    for (const auto& row : rows) {
        // Of two rows with the same key the later one stays, while the columns are gathered from
        // both.
        byKey[row.at(key).get<std::int64_t>()] = row;
        for (const auto& [column, value] : row.items()) {
            if (std::find(columns.begin(), columns.end(), column) == columns.end()) columns.push_back(column);
        }
    }
    return table::Table(name, key, columns, std::move(byKey));
}

// Remembers every notification it is told, as "key=value".
class RecordingObserver : public KeyObserver {
public:
    // dump() writes JSON text, so a string value keeps its quotes in the record.
    void ObservedKeyChange(const std::string& key, const engine::Value& value) override {
        told.push_back(key + "=" + value.dump());
    }
    std::vector<std::string> told;
};

class DataModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousEvent_ = gEvent;
        gEvent = &bus_;
        gAdditionMgr = &additions_;
        gDataMgr = &dataMgr_;
        cardlistData() = CardStore();
        proplistData() = PropListData();
        teamlistData() = TeamListData();
        LibraryAttainmentData::Instance() = LibraryAttainmentData();
        auto& n = data_links::GetNeighbours();
        // Cleared before the hooks below are set, so nothing from an earlier test remains. A
        // derived fixture must add its own hooks after this SetUp, or they are wiped here.
        n = data_links::Neighbours();
        n.playDiamondSound = [this] { ++diamondSounds; };
        n.showMessageBox = [this](const std::string& t) { boxes.push_back(t); };
        n.itemRow = [this](std::int64_t id) -> const engine::Value* {
            auto it = items.find(id);
            // The pointer leads into the map and stays valid until that entry is erased; an
            // unknown id gives null.
            return it == items.end() ? nullptr : &it->second;
        };
        n.currentUser = [this]() -> const UserInfo* { return &dataMgr_.GetUserinfo(); };
        gVipRowSource = [this](std::int64_t level) -> const engine::Value* {
            auto it = vipRows.find(level);
            return it == vipRows.end() ? nullptr : &it->second;
        };
        engine::SetFixedNow(1'700'000'000);
    }
    void TearDown() override {
        engine::ResetClock();
        gVipRowSource = nullptr;
        data_links::GetNeighbours() = data_links::Neighbours();
        gDataMgr = nullptr;
        gAdditionMgr = nullptr;
        gEvent = previousEvent_;
    }

    UserInfo& User() { return dataMgr_.GetUserinfo(); }

    // Built before SetUp and destroyed after TearDown, so their constructors and destructors run
    // while the globals do not point at them.
    EventSystem bus_;
    AdditionMgr additions_;
    DataManager dataMgr_;
    int diamondSounds = 0;
    std::vector<std::string> boxes;
    std::map<std::int64_t, engine::Value> items;
    std::map<std::int64_t, engine::Value> vipRows;

private:
    EventSystem* previousEvent_ = nullptr;
};

}  // namespace testdata
