#pragma once
// A fresh data model per test: its own event bus, data manager and addition manager, with the
// neighbours of the data model replaced by recorders.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/data/addition/addition_mgr.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/data/user_info_parsers.h"
#include "game/system/event/event_system.h"
#include "game/ui/library/library_attainment_data.h"

namespace testdata {

// Remembers every notification it is told, as "key=value".
class RecordingObserver : public game::KeyObserver {
public:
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
        game::gAdditionMgr = &additions_;
        game::gDataMgr = &dataMgr_;
        game::cardlistData() = game::CardStore();
        game::proplistData() = game::PropListData();
        game::teamlistData() = game::TeamListData();
        game::LibraryAttainmentData::Instance() = game::LibraryAttainmentData();
        auto& n = game::links::GetNeighbours();
        n = game::links::Neighbours();
        n.playDiamondSound = [this] { ++diamondSounds; };
        n.showMessageBox = [this](const std::string& t) { boxes.push_back(t); };
        n.itemRow = [this](std::int64_t id) -> const engine::Value* {
            auto it = items.find(id);
            return it == items.end() ? nullptr : &it->second;
        };
        n.currentUser = [this]() -> const game::UserInfo* { return &dataMgr_.GetUserinfo(); };
        game::gVipRowSource = [this](std::int64_t level) -> const engine::Value* {
            auto it = vipRows.find(level);
            return it == vipRows.end() ? nullptr : &it->second;
        };
        previousClock_ = game::DeviceSeconds;
        game::DeviceSeconds = [] { return std::int64_t{1'700'000'000}; };
    }
    void TearDown() override {
        game::DeviceSeconds = previousClock_;
        game::gVipRowSource = nullptr;
        game::links::GetNeighbours() = game::links::Neighbours();
        game::gDataMgr = nullptr;
        game::gAdditionMgr = nullptr;
        gEvent = previousEvent_;
    }

    game::UserInfo& User() { return dataMgr_.GetUserinfo(); }

    EventSystem bus_;
    game::AdditionMgr additions_;
    game::DataManager dataMgr_;
    int diamondSounds = 0;
    std::vector<std::string> boxes;
    std::map<std::int64_t, engine::Value> items;
    std::map<std::int64_t, engine::Value> vipRows;

private:
    EventSystem* previousEvent_ = nullptr;
    std::int64_t (*previousClock_)() = nullptr;
};

}  // namespace testdata
