// The animation descriptions shipped in res/effects: every model and skill effect the design tables
// name is there, every description parses, and the movements and frame events the screens and the
// battle wait for are present, so no flow waits on an event that never comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/armature_data.h"
#include "engine/anim/skeleton_data.h"
#include "engine/file_utils.h"
#include "engine/value.h"
#include "support/source_root.h"
#include "support/case_name.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = test_support::SourceRoot();

// Works on the real resource tree. Both caches are process-wide, so they are cleared before and
// after each test: a description loaded by an earlier test could otherwise hide a file that is
// gone, and later tests would inherit these.
class ShippedDescriptions : public ::testing::Test {
protected:
    void SetUp() override {
        // the search order the client sets up: the effects folder resolves "models/..." and
        // "<effect>/<effect>.ExportJson"
        FileUtils::Shared().Reset(FileRoots{kRoot, {}});
        FileUtils::Shared().AddSearchPath("res/scenes");
        FileUtils::Shared().AddSearchPath("res/layout");
        FileUtils::Shared().AddSearchPath("res/effects");
        ArmatureCache::Instance().Clear();
        ClearSkeletonDataCache();
    }
    void TearDown() override {
        ArmatureCache::Instance().Clear();
        ClearSkeletonDataCache();
        FileUtils::Shared().Reset(FileRoots{});
    }
    // Walks tables, then the table's name, then "rows", passing null along when a level is absent,
    // so a bad file records a failure and gives an empty list instead of crashing. The rows are
    // copied because the parsed document ends with this call. A loop over an empty result checks
    // nothing by itself.
    static std::vector<Value> Rows(const std::string& module, const std::string& table) {
        auto text = ReadFileText(kRoot / "res/data/csv_config" / (module + ".json"));
        EXPECT_TRUE(text) << module;
        std::optional<Value> doc = text ? ParseJson(*text) : std::nullopt;
        const Value* tables = doc ? Find(*doc, "tables") : nullptr;
        const Value* rows = tables ? Find(*tables, table) : nullptr;
        rows = rows ? Find(*rows, "rows") : nullptr;
        EXPECT_TRUE(rows && rows->is_array()) << module;
        return rows ? std::vector<Value>(rows->begin(), rows->end()) : std::vector<Value>{};
    }
    // Null means that either the armature or the movement is absent. The pointer leads into the
    // description, and the local reference to it ends on return, so it is good only while the
    // cache keeps that armature: do not clear the cache while using it.
    static const MovementData* Movement(const std::string& armature, const std::string& movement) {
        RefPtr<ArmatureData> data = ArmatureCache::Instance().Find(armature);
        return data ? data->FindMovement(movement) : nullptr;
    }
    // Keeps the stored order and any repeats, so comparing the result with a list checks order and
    // count as well as presence.
    static std::vector<std::string> Events(const MovementData& m) {
        std::vector<std::string> out;
        for (const auto& e : m.events) out.push_back(e.name);
        return out;
    }
};

// Goes from each table row to the files it implies: the skeleton pair, its three animations, the
// events inside "attack", and the skill effect if the row names one. An ASSERT here ends the whole
// test at the first bad row, because the lines after it use what it checked; the EXPECTs let the
// loop go on.
TEST_F(ShippedDescriptions, EveryModelOfTheModelTableHasItsSkeletonAndSkillEffect) {
    std::vector<Value> models = Rows("model_config", "model_config");
    ASSERT_FALSE(models.empty());
    for (const Value& row : models) {
        std::string name = GetString(row, "modelFileName", "");
        ASSERT_FALSE(name.empty()) << row.dump();
        RefPtr<SkeletonData> data = LoadSkeletonData("models/" + name + ".json", "models/" + name + ".atlas");
        ASSERT_TRUE(data) << name;
        for (const char* anim : {"idle", "attack", "attacked"}) EXPECT_TRUE(data->Find(anim)) << name << " " << anim;
        const SkeletonAnimationData* attack = data->Find("attack");
        ASSERT_TRUE(attack);
        // The number of "damage" events has to match the table: a row whose damageConfig lists
        // three hits needs exactly three in "attack". One too many fails just like one too few.
        auto damages = std::count_if(attack->events.begin(), attack->events.end(),
                                     [](const TimedEvent& e) { return e.name == "damage"; });
        const Value* hits = Find(row, "damageConfig");
        ASSERT_TRUE(hits && hits->is_array()) << name;
        EXPECT_EQ(damages, static_cast<long>(hits->size())) << name << ": one damage event per hit";
        EXPECT_TRUE(std::any_of(attack->events.begin(), attack->events.end(),
                                [](const TimedEvent& e) { return e.name == "attack"; }))
            << name;
        const Value* skill = Find(row, "skillFileName");
        if (!skill || !skill->is_string()) continue;  // 0: no skill effect
        std::string s = skill->get<std::string>();
        // The same string serves as folder, file and armature name, so an effect exported under
        // another name loads here and then fails the lookup below.
        std::string file = "res/effects/model_skills/" + s + "/" + s + ".ExportJson";
        ASSERT_TRUE(ArmatureCache::Instance().AddArmatureFileInfo(file)) << file;
        const MovementData* play = Movement(s, "Animation1");
        ASSERT_TRUE(play) << file;
        // Must come before back(), which is undefined on an empty vector.
        ASSERT_FALSE(play->events.empty()) << file;
        EXPECT_EQ(play->events.back().name, "aniFinish") << file;
    }
}

// Checks references between tables. The ids are gathered first, then each card and monster row is
// looked up among them. A modelId of 0 counts as no model, and a row without the field reads as 0
// too, so both are skipped.
TEST_F(ShippedDescriptions, EveryModelIdOfTheCardAndMonsterTablesNamesAModelRow) {
    std::set<std::int64_t> ids;
    for (const Value& row : Rows("model_config", "model_config")) ids.insert(GetInt(row, "id", -1));
    for (auto [module, table] : {std::pair{"cardRes_config", "cardRes_config"}, {"monsterRes_config", "monsterRes_config"}}) {
        for (const Value& row : Rows(module, table)) {
            std::int64_t model = GetInt(row, "modelId", 0);
            if (model == 0) continue;
            EXPECT_TRUE(ids.count(model)) << module << " names model " << model;
        }
    }
}

// Takes whatever lies in the folder, so a newly added file is checked without being listed here.
// Every file except .md and .atlas goes through ParseJson before its extension is looked at, which
// means a .plist has to be JSON as well.
TEST_F(ShippedDescriptions, EveryShippedDescriptionParses) {
    int armatures = 0, models = 0, particles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "res/effects")) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || p.extension() == ".md" || p.extension() == ".atlas") continue;
        auto text = ReadFileText(p);
        ASSERT_TRUE(text) << p;
        std::optional<Value> doc = ParseJson(*text);
        ASSERT_TRUE(doc) << p;
        std::string error;
        if (p.extension() == ".ExportJson") {
            auto parsed = ParseArmatureFile(*doc, error);
            // Exactly one armature per file. This also guards parsed[0], since a failed parse can
            // give an empty list.
            ASSERT_EQ(parsed.size(), 1u) << p << " " << error;
            // For example, press.ExportJson must hold "press". The cache is searched by armature
            // name, so a mismatch would load without error and then not be found.
            EXPECT_EQ(parsed[0]->name, p.stem().string()) << "the file holds the armature of its name";
            ++armatures;
        } else if (p.extension() == ".json") {
            EXPECT_TRUE(ParseSkeletonData(*doc, error)) << p << " " << error;
            // The loop skips .atlas files, so this is where a skeleton that lacks its atlas is
            // noticed.
            EXPECT_TRUE(fs::is_regular_file(fs::path(p).replace_extension(".atlas"))) << p;
            ++models;
        } else if (p.extension() == ".plist") {
            EXPECT_TRUE(GetNumber(*doc, "duration")) << p;
            ++particles;
        } else {
            ADD_FAILURE() << p << ": not a kind of description the client reads";
        }
    }
    // Without these counts an empty folder, or one that lost all files of a kind, would pass.
    EXPECT_GT(armatures, 0);
    EXPECT_GT(models, 0);
    EXPECT_GT(particles, 0);
}

// One movement that some user plays, with the complete list of events it must carry. minFrames is
// a lower bound; the one row that sets it is war_win with 55, so that frame 54 lies inside the
// movement.
struct Needed {
    const char* file;      // as the screens and the battle load it
    const char* armature;
    const char* movement;
    std::vector<std::string> events;  // in frame order
    int minFrames = 1;
};

// Takes the search paths and cache clearing from the fixture, so each row loads its file afresh
// even when several rows share one.
class ShippedMovements : public ShippedDescriptions, public ::testing::WithParamInterface<Needed> {};

TEST_P(ShippedMovements, HoldTheEventsTheirUsersWaitFor) {
    const Needed& n = GetParam();
    ASSERT_TRUE(ArmatureCache::Instance().AddArmatureFileInfo(n.file)) << n.file;
    const MovementData* m = Movement(n.armature, n.movement);
    ASSERT_TRUE(m) << n.armature << " " << n.movement;
    // Compares whole lists: an extra, repeated or misplaced event fails as well as an absent one.
    // For effect1201 that means "cardappear", "cardfade", "aniFinish" and nothing else.
    EXPECT_EQ(Events(*m), n.events) << n.armature << " " << n.movement;
    EXPECT_GE(m->frames, n.minFrames);
    ASSERT_FALSE(m->events.empty());
    // Frame numbers run up to the frame count itself, so in a movement of 55 frames the last event
    // must sit at 55, not 54. Its name is left to the row: start_fade ends with "finish" where
    // others have "aniFinish".
    EXPECT_EQ(m->events.back().frame, m->frames) << "the end event is on the last frame";
}

// file, armature, movement, events; the effects folder is on the search path, as in the client
INSTANTIATE_TEST_SUITE_P(
    Cases, ShippedMovements,
    ::testing::Values(
        Needed{"press/press.ExportJson", "press", "Animation1", {"aniFinish"}},
        Needed{"load0909/load0909.ExportJson", "load0909", "Animation1", {"aniFinish"}},
        Needed{"effect1201/effect1201.ExportJson", "effect1201", "Animation1", {"cardappear", "cardfade", "aniFinish"}},
        Needed{"effect1030/effect1030.ExportJson", "effect1030", "Animation1", {"aniFinish"}},
        Needed{"effect1027_entergame/effect1027_entergame.ExportJson", "effect1027_entergame", "Animation2", {"aniFinish"}},
        Needed{"begin1016/begin1016.ExportJson", "begin1016", "Animation1", {"rockBegin", "flash", "aniFinish"}},
        Needed{"battle_begin_tips/battle_begin_tips.ExportJson", "battle_begin_tips", "none", {"aniStart", "aniFinish"}},
        Needed{"battle_begin_tips/battle_begin_tips.ExportJson", "battle_begin_tips", "qianfeng", {"aniFinish"}},
        Needed{"battle_begin_tips/battle_begin_tips.ExportJson", "battle_begin_tips", "dajiang", {"aniFinish"}},
        Needed{"guide1014/guide1014.ExportJson", "guide1014", "Animation3", {"aniFinish"}},
        Needed{"effect0410_task/effect0410_task.ExportJson", "effect0410_task", "Animation3", {"conFade", "aniFinish"}},
        Needed{"drawcard/new/drawcard0901.ExportJson", "drawcard0901", "Animation1", {"flash", "aniNext", "aniFinish"}},
        Needed{"drawcard/new/drawcard0902.ExportJson", "drawcard0902", "Animation3", {"aniNext", "aniFinish"}},
        Needed{"treasure0930/treasure0930.ExportJson", "treasure0930", "Animation2", {"aniFinish"}},
        Needed{"effect1125_change/effect1125_change.ExportJson", "effect1125_change", "Animation1", {"change", "aniFinish"}},
        Needed{"strengthen/strengthen.ExportJson", "strengthen", "Animation2", {"aniFinish"}},
        Needed{"treasure150305/treasure150305.ExportJson", "treasure150305", "Animation2", {"aniFinish"}},
        Needed{"result_single/result_single.ExportJson", "result_single", "Animation2", {"aniFinish"}},
        Needed{"start_fade/start_fade.ExportJson", "start_fade", "Animation1", {"finish"}},
        Needed{"war_win/war_win.ExportJson", "war_win", "Animation2", {"aniFinish"}, 55},
        Needed{"war_fail_1/war_fail_1.ExportJson", "war_fail_1", "Animation1", {"aniFinish"}},
        Needed{"skillappear/skillappear.ExportJson", "skillappear", "Animation1", {"skillappear", "aniFinish"}},
        Needed{"jineng_1/jineng_1.ExportJson", "jineng_1", "Animation2", {"aniFinish"}},
        Needed{"skillcond1114/skillcond1114.ExportJson", "skillcond1114", "Animation1", {"showIcon", "aniFinish"}},
        Needed{"effect_word1114/effect_word1114.ExportJson", "effect_word1114", "Animation2", {"aniFinish"}},
        Needed{"effect_word1121/effect_word1121.ExportJson", "effect_word1121", "Animation1",
               {"showWord", "aniFinishCond", "aniFinish"}},
        Needed{"warvs1120/warvs1120.ExportJson", "warvs1120", "Animation1", {"showNumber", "aniFinish"}},
        Needed{"attacked1115/attacked1115.ExportJson", "attacked1115", "Animation2", {"aniFinish"}},
        Needed{"effect0117/effect0117.ExportJson", "effect0117", "Animation1", {"goodsappear", "aniFinish"}},
        Needed{"hit1115/hit1115.ExportJson", "hit1115", "Animation1", {"aniFinish"}},
        Needed{"fade1116_parti/fade1116_parti.ExportJson", "fade1116_parti", "Animation1", {"aniFinish"}},
        Needed{"effect0516_num/effect0516_num.ExportJson", "effect0516_num", "Animation1", {"aniFinish"}},
        Needed{"effect0521_nextwar/effect0521_nextwar.ExportJson", "effect0521_nextwar", "Animation1", {"aniFinish"}},
        Needed{"fight_start/fight_start.ExportJson", "fight_start", "Animation1", {"aniFinish"}},
        Needed{"impact0408/impact0408.ExportJson", "impact0408", "Animation1", {"aniFinish"}},
        Needed{"impact0513/impact0513.ExportJson", "impact0513", "Animation1", {"aniFinish"}},
        Needed{"down2/down2.ExportJson", "down2", "Animation1", {"aniFinish"}},
        Needed{"result_single/result_single.ExportJson", "result_single", "Animation1", {"aniFinish"}}),
    [](const ::testing::TestParamInfo<Needed>& c) {
        // The armature alone would not do: battle_begin_tips has three rows and result_single two,
        // and test names within a suite must be unique.
        return testing_support::CaseName(std::string(c.param.armature) + " " + c.param.movement);
    });

// Loads each file and then looks the armature up under the same name, since a file that loads may
// still hold another name. Only EXPECTs are used, so one run reports every absent file. The events
// inside are not checked here; the rows above do that for the movements they list.
TEST_F(ShippedDescriptions, TheBattleLoadsEveryFileOfItsLists) {
    // the base list, the monster scene's critical hit and the player scene's three additions
    for (const char* name : {"battle_begin_tips", "down2", "fight_start", "skillappear", "jineng_2", "jineng_3",
                             "jineng_1", "start_fade", "war_fail", "war_win", "war_fail_1", "up2", "skillname_glow",
                             "gongji_huoyan", "baoqi", "blood3", "warvs1120", "skillcond1114", "effect_word1114",
                             "effect_word1121", "word1121_deli", "parti1114_skill", "attacked1115", "effect0117",
                             "hit1115", "tangkai", "fade1116_parti"}) {
        std::string file = "res/effects/" + std::string(name) + "/" + name + ".ExportJson";
        EXPECT_TRUE(ArmatureCache::Instance().AddArmatureFileInfo(file)) << file;
        EXPECT_TRUE(ArmatureCache::Instance().Find(name)) << name;
    }
    // These paths have no "res/effects" prefix, so they are found only through the search path set
    // in SetUp. This checks that the files exist; the test that parses the whole folder covers
    // their content.
    for (const char* particle : {"parti_jineng_3/parti_jineng_3.plist", "parti_jineng_1_01/parti_jineng_1_01.plist"}) {
        EXPECT_TRUE(FileUtils::Shared().FullPathForFilename(particle)) << particle;
    }
}

}  // namespace
}  // namespace engine
