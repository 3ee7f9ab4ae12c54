/*
 * Runs lookups against the shipped tables and compares what comes back with a fixed expectation. A
 * case wraps one lookup in a lambda that yields a pointer, so readers returning pointers,
 * references, values or optionals can share one checker. The checker turns the result into an
 * outcome and looks in the captured log for the debug assertion text. The first three tests run
 * under the fixture's debug setting, and the last switches to release and repeats some misses to
 * show that the outcome stays while the report disappears.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "engine/script_error.h"
#include "game/data/reader/beginner_guide_reader.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/card_strategy_reader.h"
#include "game/data/reader/cardpackge_reader.h"
#include "game/data/reader/error_code_reader.h"
#include "game/data/reader/helptext_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/model_reader.h"
#include "game/data/reader/monster_reader.h"
#include "game/data/reader/monster_res_reader.h"
#include "game/data/reader/reader_fixture.h"
#include "game/data/reader/skill_reader.h"
#include "game/data/reader/story_reader.h"
#include "game/data/reader/train_reader.h"
#include "game/data/reader/vip_reader.h"

// The lookup rules and failure conventions of the readers, one table per reader form: what each
// lookup gives back, whether it raised, and whether it reported through the debug assertion.
namespace {

// Row is a non-null result, Nothing a null one and Raised an engine::ScriptError. A fallback row
// also counts as Row, so the enum alone does not tell a hit from a fallback.
enum class Outcome { Row, Nothing, Raised };

struct Case {
    const char* name;
    std::function<const engine::Value*()> lookup;
    Outcome outcome;
    // Compared for equality with the log, so false is a real expectation: a case marked false
    // fails if the assertion text turns up.
    bool asserted;
};

class ReaderConventionTables : public table::testing::ShippedTables {
protected:
    // Classifies one lookup. The pointer is only tested against null, never read, so a Row outcome
    // says nothing about the row's contents. Only ScriptError is caught; another exception type
    // leaves Check and fails the test through gtest.
    void Check(const Case& c) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, opened before the lookup, so an assertion reported by an
        // earlier case cannot satisfy or spoil this one.
        engine::LogCapture log;
        Outcome got = Outcome::Row;
        try {
            if (!c.lookup()) got = Outcome::Nothing;
        } catch (const engine::ScriptError&) {
            got = Outcome::Raised;
        }
        EXPECT_EQ(got, c.outcome);
        EXPECT_EQ(log.Contains("[debug] assert > "), c.asserted) << log.Joined();
    }
};

// Gives a by-value result an address that outlives the lambda. The one static slot is overwritten
// by each call, so the pointer is good only until the next Copy. The argument is evaluated first,
// so a lookup that raises never reaches this body and surfaces as Raised.
const engine::Value* Copy(const engine::Value& v) {
    static engine::Value kept;
    kept = v;
    return &kept;
}

TEST_F(ReaderConventionTables, FunctionsForm) {
    // Lookups taken as &Reader::Get(...) return references, so their outcome can only be Row or
    // Raised. Text keys differ by reader: "101" finds an item quietly, "10011" raises in
    // CardReader, and the same "10011" in CardResReader is reported but still yields a row.
    const Case cases[] = {
        {"CardDirect", [] { return CardReader::Get(10011); }, Outcome::Row, false},
        {"CardTextRaises", [] { return CardReader::Get("10011"); }, Outcome::Raised, false},
        {"CardMissAsserts", [] { return CardReader::Get(99999); }, Outcome::Nothing, true},
        {"CardResTextConvertedAfterReport", [] { return &CardResReader::Get("10011"); }, Outcome::Row, true},
        {"CardResMissFallsBack", [] { return &CardResReader::Get(55555); }, Outcome::Row, true},
        {"ItemConverted", [] { return ItemPropReader::Get("101"); }, Outcome::Row, false},
        {"ItemMissAsserts", [] { return ItemPropReader::Get(4242); }, Outcome::Nothing, true},
        {"SkillConvertedCopy", [] { return Copy(SkillReader::Get("10010")); }, Outcome::Row, false},
        {"SkillMissAssertsThenRaises", [] { return Copy(SkillReader::Get(77)); }, Outcome::Raised, true},
        {"MonsterTextRaises", [] { return &MonsterReader::Get("101001"); }, Outcome::Raised, false},
        {"MonsterDirect", [] { return &MonsterReader::Get(101001); }, Outcome::Row, false},
        {"GateTextRaises", [] { return gCardpackge::Get("11"); }, Outcome::Raised, false},
        {"GateMissAsserts", [] { return gCardpackge::Get(10); }, Outcome::Nothing, true},
        {"GuideConverted", [] { return &BeginnerGuideReader::Get("9"); }, Outcome::Row, false},
        {"GuideMissRaises", [] { return &BeginnerGuideReader::Get(999); }, Outcome::Raised, false},
        {"VipMissAsserts", [] { return VIPReader::Get(0); }, Outcome::Nothing, true},
        {"HelpScannedInIdOrder",
         [] {
             // The result lives in this lambda's local, so a pointer into it would dangle after
             // the return; Copy moves the text to static storage first.
             auto t = HelpTextReader::getText(4);
             return t ? Copy(*t) : nullptr;
         },
         Outcome::Row, false},
        {"HelpMissSilent",
         [] {
             auto t = HelpTextReader::getText(20);
             return t ? Copy(*t) : nullptr;
         },
         Outcome::Nothing, false},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(ReaderConventionTables, InstanceForm) {
    // Text keys are not converted by the error code reader: 1004 is found, while "1004" misses and
    // asserts. Two-argument lookups need both parts to match a row, as (5, 1) does and (6, 1) does
    // not.
    const Case cases[] = {
        {"ErrCodeDirect", [] { return gErrCodeReader->Get(1004); }, Outcome::Row, false},
        {"ErrCodeTextMissAsserts", [] { return gErrCodeReader->Get("1004"); }, Outcome::Nothing, true},
        {"ImproveScanned", [] { return gCardImproveReader->Get(5, 1); }, Outcome::Row, false},
        {"ImproveMissAsserts", [] { return gCardImproveReader->Get(6, 1); }, Outcome::Nothing, true},
        {"UpgradeScanned", [] { return gCardUpgradeReader->GetByLevelAndQuality(11, 1); }, Outcome::Row, false},
        {"InheritMissAsserts", [] { return gSkillInheritReader->Get(4, 1); }, Outcome::Nothing, true},
        {"SkillImproveDefaulted", [] { return gSkillImproveReader->Get(3); }, Outcome::Row, false},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(ReaderConventionTables, ModuleForm) {
    // Misses end in three ways here: MonsterResReader raises without an assertion,
    // ModelConfigReader asserts and gives null, and the story and strategy readers give null with
    // no assertion.
    const Case cases[] = {
        {"MonsterResConverted", [] { return &MonsterResReader::Get("101001"); }, Outcome::Row, false},
        {"MonsterResMissRaises", [] { return &MonsterResReader::Get(5); }, Outcome::Raised, false},
        {"ModelDirect", [] { return ModelConfigReader::Get(1001); }, Outcome::Row, false},
        {"ModelTextMissAsserts", [] { return ModelConfigReader::Get("1001"); }, Outcome::Nothing, true},
        {"StoryDirect", [] { return StoryReader::GetFBStory(11101); }, Outcome::Row, false},
        {"StoryMissSilent", [] { return StoryReader::GetFBStory(11104); }, Outcome::Nothing, false},
        {"StrategyConverted", [] { return CardStrategyReader::GetCardStrategy("10031"); }, Outcome::Row, false},
        {"StrategyMissSilent", [] { return CardStrategyReader::GetCardStrategy(55555); }, Outcome::Nothing, false},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(ReaderConventionTables, ReleaseBuildReportsNothingButKeepsResults) {
    // Must come before the lookups. The fixture's TearDown sets the flag back to false, so the
    // release setting does not leak into later tests.
    table::seams::SetRelease(true);
    const Case cases[] = {
        {"CardMiss", [] { return CardReader::Get(99999); }, Outcome::Nothing, false},
        {"CardResFallback", [] { return &CardResReader::Get(55555); }, Outcome::Row, false},
        {"SkillMissStillRaises", [] { return Copy(SkillReader::Get(77)); }, Outcome::Raised, false},
        {"ErrCodeMiss", [] { return gErrCodeReader->Get(4242); }, Outcome::Nothing, false},
    };
    for (const Case& c : cases) Check(c);
}

}  // namespace
