// The geometry tour through versus battles, whose fighters stand in one line across the field:
// an arena replay, a tower fight and an arena challenge, each from the tap it waits for through
// its rounds to its result. Beside the check's rules, each stage asserts the rectangles of the
// fighters' stand-in figures: every name plate inside the screen, and no control of the battle's
// layer, no badge, no portrait, no passing effect and no other fighter drawn over a fighter's name
// or head (the check's own rule sees the whole figure); every skill badge inside the screen, clear
// of the others and of whatever is drawn after it; and each info board stands on the screen whole
// or has left it whole.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animation_node.h"
#include "engine/anim/figure_parts.h"
#include "engine/director.h"
#include "engine/node_walk.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/panel.h"
#include "geometry_tour_fixture.h"
#include "support/geometry_check.h"

namespace {

using geometry_tour::GeometryTour;
using geometry_tour::TourShare;
using testing_support::FormatRect;
using testing_support::GeometryCheck;
using testing_support::Intersection;
using testing_support::kDesignArea;

const TourShare kShares = {
    {"versus-replay", {"ArenaFightRecord.json", "FightRecordCell.json", "FightUI.json"}},
    {"versus-tower", {"TrainTower.json", "FightUI.json"}},
    {"versus-arena", {"Arena.json", "FightUI.json"}},
    {"versus-defence", {"ArenaFightRecord.json", "FightRecordCell.json", "FightUI.json"}},
};

struct Fighter {
    const engine::AnimationNode* model;
    engine::FigureParts parts;
};

bool Meets(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect o = Intersection(a, b);
    return o.size.width > 0.5f && o.size.height > 0.5f;
}

// The figure a fighter's model stands as; nothing for any other node.
std::optional<engine::FigureParts> FigureOf(const engine::Node& n) {
    auto* model = dynamic_cast<const engine::AnimationNode*>(&n);
    if (model == nullptr || !model->GetStandInFigure() || model->GetOpacity() == 0) return std::nullopt;
    return engine::WorldFigureParts(*model);
}

// Whether the node draws something of its own that hides what lies beneath it (a model its figure).
bool DrawsOver(const engine::Node& n) {
    if (n.GetOpacity() == 0) return false;
    if (FigureOf(n)) return true;
    if (auto* panel = dynamic_cast<const engine::Panel*>(&n)) {
        return !panel->GetBackGroundImage().name.empty() ||
               (panel->GetBackGroundFill() && panel->GetBackGroundFill()->a > 0);
    }
    if (dynamic_cast<const engine::Button*>(&n)) return true;
    if (auto* image = dynamic_cast<const engine::ImageView*>(&n)) return !image->GetImage().name.empty();
    // a sprite whose picture is missing is drawn in the placeholder theme all the same; one with
    // neither picture nor frame (a holder of a card's parts) draws nothing
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&n)) return sprite->GetTexture() || sprite->GetSpriteFrame();
    return false;
}

// A darkening laid over the whole screen while a skill is shown: what it dims is not on show.
bool Darkens(const engine::Node& n) {
    auto* layer = dynamic_cast<const engine::ColorLayer*>(&n);
    return layer != nullptr && layer->GetFill().a > 0 && testing_support::Inside(kDesignArea, engine::WorldRect(n), 2);
}

bool Inside(const engine::Node& n, const engine::Node& holder) {
    for (const engine::Node* p = &n; p != nullptr; p = p->GetParent()) {
        if (p == &holder) return true;
    }
    return false;
}

// What a node covers: a model its figure's parts, anything else its box.
std::vector<engine::Rect> CoveredBy(const engine::Node& n) {
    if (auto figure = FigureOf(n)) return {figure->body, figure->head, figure->plate};
    return {engine::WorldRect(n)};
}

class GeometryTourVersus : public GeometryTour {
protected:
    // The battle's own root: the screen that started the battle stays beneath it in the running
    // scene, with models of its own (the tower's enemies), which the battle hides.
    static engine::Node* BattleRoot() {
        engine::Node* scene = engine::Director::Get().GetRunningScene();
        if (scene == nullptr) return nullptr;
        for (const auto& n : engine::NodesInDrawOrder(scene, engine::HiddenNodes::Skip)) {
            if (n->GetName() == "FightScene") return n.Get();
        }
        return nullptr;
    }
    // The fighters on the field, in draw order.
    static std::vector<Fighter> Fighters() {
        std::vector<Fighter> out;
        engine::Node* field = BattleRoot();
        if (field == nullptr) return out;
        for (const auto& n : engine::NodesInDrawOrder(field, engine::HiddenNodes::Skip)) {
            auto* model = dynamic_cast<const engine::AnimationNode*>(n.Get());
            if (model == nullptr || !model->GetStandInFigure() || model->GetStandInFigure()->height > 0) continue;
            if (model->GetOpacity() == 0 || !engine::ShownInTree(*model)) continue;
            if (auto parts = engine::WorldFigureParts(*model)) out.push_back({model, *parts});
        }
        return out;
    }
    // The fighters' names and heads in view: inside the screen, and nothing the battle draws
    // after a fighter (a control, a portrait, a board) lies on them.
    void ExpectFightersReadable(const std::string& stage) {
        SCOPED_TRACE(stage);
        const std::vector<Fighter> fighters = Fighters();
        ASSERT_GE(fighters.size(), 2u) << "no fighters on the field";
        const auto order = engine::NodesInDrawOrder(engine::Director::Get().GetRunningScene(), engine::HiddenNodes::Skip);
        for (const Fighter& f : fighters) {
            const std::string name = f.model->GetStandInFigure()->name;
            EXPECT_TRUE(testing_support::Inside(f.parts.plate, kDesignArea, 0))
                << name << "'s name plate " << FormatRect(f.parts.plate) << " leaves the screen";
            bool after = false;
            for (const auto& n : order) {
                if (n.Get() == f.model) {
                    after = true;
                    continue;
                }
                if (after && Darkens(*n)) break;
                // passing effects (a skill's condition icons and name piece, the pre-fight cards,
                // the judgment's figures) and the other fighters included
                if (!after || Inside(*n, *f.model) || !DrawsOver(*n)) continue;
                for (const engine::Rect& r : CoveredBy(*n)) {
                    if (r.size.width <= 0 || r.size.height <= 0) continue;
                    EXPECT_FALSE(Meets(r, f.parts.plate)) << testing_support::NodePath(*n) << " " << FormatRect(r)
                                                          << " covers " << name << "'s name " << FormatRect(f.parts.plate);
                    EXPECT_FALSE(Meets(r, f.parts.head)) << testing_support::NodePath(*n) << " " << FormatRect(r)
                                                         << " covers " << name << "'s head " << FormatRect(f.parts.head);
                }
            }
        }
        // the line of fighters keeps each name clear of its neighbours'
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            for (std::size_t j = i + 1; j < fighters.size(); ++j) {
                EXPECT_FALSE(Meets(fighters[i].parts.plate, fighters[j].parts.plate))
                    << fighters[i].model->GetStandInFigure()->name << " and " << fighters[j].model->GetStandInFigure()->name;
            }
        }
    }
    // An info board stands on the screen whole or leaves it whole: one that goes off the stage
    // leaves no strip of its card's name and values at the screen's edge.
    static void ExpectBoardsWhole(const std::string& stage) {
        SCOPED_TRACE(stage);
        for (const char* name : {"panelLInfo", "panelRInfo"}) {
            engine::Widget* board = Shown(name);
            if (board == nullptr) continue;
            const engine::Rect r = engine::WorldRect(*board);
            EXPECT_TRUE(testing_support::Inside(r, kDesignArea, 0) || !Meets(r, kDesignArea))
                << name << " " << FormatRect(r) << " is cut by the screen's edge";
        }
    }
    // The skill badges pinned under both title bars; `most` keeps the largest count one side
    // has shown. Each reads whole: inside the screen, clear of every other badge, and nothing the
    // battle draws after it (a control, a board, a portrait) lies on it.
    void ExpectBadgesReadable(const std::string& stage) {
        SCOPED_TRACE(stage);
        const auto order = engine::NodesInDrawOrder(engine::Director::Get().GetRunningScene(), engine::HiddenNodes::Skip);
        std::vector<const engine::Node*> badges;
        for (const char* side : {"panelLeftTitle", "panelRightTitle"}) {
            engine::Widget* title = Shown(side);
            if (title == nullptr) continue;
            int count = 0;
            for (const auto& n : order) {
                if (n->GetName() != "badgeBg" || !Inside(*n, *title)) continue;
                badges.push_back(n.Get());
                ++count;
            }
            mostBadges = std::max(mostBadges, count);
        }
        for (std::size_t i = 0; i < badges.size(); ++i) {
            const engine::Node& badge = *badges[i];
            const engine::Rect r = engine::WorldRect(badge);
            const std::string path = testing_support::NodePath(*badge.GetParent());
            EXPECT_TRUE(testing_support::Inside(r, kDesignArea, 0)) << path << " " << FormatRect(r) << " leaves the screen";
            for (std::size_t j = i + 1; j < badges.size(); ++j) {
                EXPECT_FALSE(Meets(r, engine::WorldRect(*badges[j])))
                    << path << " and " << testing_support::NodePath(*badges[j]->GetParent()) << " overlap";
            }
            bool after = false;
            for (const auto& n : order) {
                if (n.Get() == &badge) {
                    after = true;
                    continue;
                }
                if (after && Darkens(*n)) break;
                if (!after || Inside(*n, *badge.GetParent()) || !DrawsOver(*n)) continue;
                for (const engine::Rect& o : CoveredBy(*n)) {
                    EXPECT_FALSE(o.size.width > 0 && o.size.height > 0 && Meets(o, r))
                        << testing_support::NodePath(*n) << " " << FormatRect(o) << " covers " << path << " " << FormatRect(r);
                }
            }
        }
    }
    static bool BoardsStill() {
        for (const char* name : {"panelLInfo", "panelRInfo"}) {
            if (engine::Widget* board = Shown(name); board != nullptr && board->GetNumberOfRunningActions() > 0) return false;
        }
        return true;
    }
    static bool ResultShown() {
        engine::Widget* result = Shown("panelFightResult");
        return result != nullptr && engine::ShownInTree(*result);
    }
    // The battle that the last tap started: its waiting tap, its rounds and its result, each
    // checked; false when it never began or never ended.
    bool FightVersus(GeometryCheck& check, const std::string& battle) {
        if (!AwaitBattle()) {
            ADD_FAILURE() << battle << " never began; box: " << BoxText();
            return false;
        }
        engine::Node* battleScene = engine::Director::Get().GetRunningScene();
        // the call to tap shows while the battle waits for it; the start panel keeps taking
        // touches after the start (they do nothing then)
        auto waiting = [] {
            engine::Widget* start = Shown("panelScrnCenter");
            return start != nullptr && start->IsTouchEnabled() && Shown("imgTouchStart") != nullptr;
        };
        for (int t = 0; t < 20000 && !waiting(); t += 100) {
            Step(0.1f);
            testsupport::PumpFor(1);
        }
        if (!waiting()) {
            ADD_FAILURE() << battle << " never waited for its tap:\n" << driver.Dump();
            return false;
        }
        Settle(600);
        check.Check(battle + " waiting for its tap");
        ExpectFightersReadable(battle + " waiting for its tap");
        // the rounds, looked at every two seconds; a guide over the first one is tapped through
        int looks = 0;
        int nextLook = 1000;
        for (int t = 0; t < 240000 && !ResultShown() && engine::Director::Get().GetRunningScene() == battleScene; t += 100) {
            if (t % 1000 == 0 && waiting()) driver.Tap(*Shown("panelScrnCenter"));
            // the fighters leave the field as the result comes up
            // looked at while the boards stand still: one on its way off the stage passes the edge
            if (t >= nextLook && !waiting() && !Fighters().empty() && BoardsStill()) {
                nextLook = t + 2000;
                check.Check(battle + " rounds");
                ExpectFightersReadable(battle + " round look " + std::to_string(++looks));
                ExpectBoardsWhole(battle + " round look " + std::to_string(looks));
                ExpectBadgesReadable(battle + " round look " + std::to_string(looks));
            }
            Step(0.1f);
            testsupport::PumpFor(1);
        }
        EXPECT_GE(looks, 3) << battle << ": its rounds were looked at";
        if (!ResultShown()) {
            ADD_FAILURE() << battle << " shows no result";
            return false;
        }
        Settle(1500);
        check.Check(battle + " result");
        return true;
    }
    int mostBadges = 0;
};

TEST_F(GeometryTourVersus, AnArenaReplay) {
    GeometryCheck check("versus-replay");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false, "veteran", "veteran1"));
    TapAndSettle(Bar("btnModule_5"));
    check.Absorb();
    ASSERT_TRUE(Visit(check, "arena", "btnFightRecord"));
    ASSERT_TRUE(Visit(check, "arena history", "btnReplay", 600));
    FightVersus(check, "arena replay");
    check.Verify();
    ExpectLayoutsOpened("versus-replay");
}

TEST_F(GeometryTourVersus, ATowerFight) {
    GeometryCheck check("versus-tower");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false, "veteran", "veteran1"));
    gDataMgr->GetUserinfo().level = 60;  // the tower opens with the player's level
    TapAndSettle(Bar("btnModule_5"));
    check.Absorb();
    ASSERT_TRUE(Visit(check, "competition", "btnTowerTab", 2000));
    ASSERT_TRUE(Visit(check, "tower", "btnChallenge", 600));
    FightVersus(check, "tower fight");
    check.Verify();
    ExpectLayoutsOpened("versus-tower");
}

TEST_F(GeometryTourVersus, AnArenaChallenge) {
    GeometryCheck check("versus-arena");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false, "veteran", "veteran1"));
    TapAndSettle(Bar("btnModule_5"));
    check.Absorb();
    ASSERT_TRUE(Visit(check, "arena", "btnChallenge", 600));
    FightVersus(check, "arena challenge");
    check.Verify();
    ExpectLayoutsOpened("versus-arena");
}

// The defence page's fight against 对手庚, whose five cards each bring three pre-fight skills: fifteen
// badges in three rows under the attacker's title bar, all readable, and none on the fighters as
// they meet at the showdown point.
TEST_F(GeometryTourVersus, ADefenceReplayWithFifteenSkillBadgesOnOneSide) {
    GeometryCheck check("versus-defence");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false, "veteran", "veteran1"));
    TapAndSettle(Bar("btnModule_5"));
    check.Absorb();
    ASSERT_TRUE(Visit(check, "arena", "btnFightRecord"));
    ASSERT_TRUE(Visit(check, "arena history", "btnDefenceRecord", 600));
    ASSERT_TRUE(Visit(check, "arena defence history", "btnReplay", 600));
    FightVersus(check, "defence replay");
    EXPECT_GE(mostBadges, 11) << "a side with three rows of badges";
    check.Verify();
    ExpectLayoutsOpened("versus-defence");
}

}  // namespace
