// The beginner guide's overlay: a transparent layer over every screen whose touch filter lets a
// touch through only inside the guided widget's area (the stencil of the clipping node), the
// arrow and circle effects that point at it and the skip button. It never darkens the screen
// beneath.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "engine/label_node.h"
#include "engine/log.h"
#include "engine/node_walk.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/open_system_cfg.h"
#include "game/data/reader/language_reader.h"
#include "game/guide/beginner_guide.h"
#include "game/ui/team/team_ctl.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr int kTypeImage = 1;
constexpr int kTypeCard = 3;
constexpr int kDirectionHand = 5;
// The arena team's rows that each bring a card into a free position (前锋, then 次锋): the
// team set places a card by a tap on the position and a pick in the card list, so the ring and
// the arrow show that tap. The arrow comes from above, where the position's name stands.
constexpr int kArenaTeamModule = 13;
constexpr int kFrontStep = 3;
constexpr int kSecondStep = 4;
constexpr int kPlaceArrowSide = 2;
constexpr float kSkipMargin = 12;
// Above the stories the guide tells, which the top layer also holds.
constexpr int kSkipZOrder = 100;

std::string EffectFile(const std::string& name) { return gEffectPath + "/" + name + "/" + name + ".ExportJson"; }

// The image a widget shows now, or nothing for a widget without one.
const engine::ImageSource* ShownImage(const engine::Widget& w) {
    if (auto* i = dynamic_cast<const engine::ImageView*>(&w)) return &i->GetImage();
    if (auto* b = dynamic_cast<const engine::Button*>(&w)) return &b->GetShownImage();
    if (auto* p = dynamic_cast<const engine::Panel*>(&w)) return &p->GetBackGroundImage();
    return nullptr;
}

engine::RefPtr<engine::Node> WhiteRect(engine::Size size) {
    return engine::MakeRef<engine::ColorLayer>(engine::Color4{255, 255, 255, 255}, size);
}

// The world centre of a widget: its world position plus half its size.
engine::Vec2 CentreOf(const engine::Widget& w) {
    const engine::Vec2 p = w.WorldAnchorPosition();
    const engine::Size s = w.GetContentSize();
    return {p.x + s.width / 2, p.y + s.height / 2};
}

engine::Widget* FindByName(engine::Widget& from, const std::string& name) {
    if (from.GetName() == name) return &from;
    return from.FindDescendant(name);
}

// "Panel1.BgImage1": each run of letters, digits and underscores followed by "." is searched
// below the widget found for the one before, starting at the root.
engine::Widget* ResolvePath(engine::Widget& root, const std::string& path) {
    engine::Widget* at = &root;
    std::string name;
    for (char c : path + ".") {
        const bool word = std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        if (word) {
            name += c;
            continue;
        }
        if (c == '.' && !name.empty()) {
            at = FindByName(*at, name);
            if (at == nullptr) return nullptr;
        }
        name.clear();
    }
    return at;
}

// Whether a widget can be seen and tapped: it and every node above it visible, and its box at
// least partly on the logical screen.
bool ShownOnScreen(const engine::Widget& w) {
    if (!w.IsRunning()) return false;  // a screen that was closed
    for (const engine::Node* n = &w; n != nullptr; n = n->GetParent()) {
        if (!n->IsVisible()) return false;
    }
    const engine::Vec2 p = w.WorldAnchorPosition();
    const engine::Size s = w.GetContentSize();
    const engine::Vec2 a = w.GetAnchorPoint();
    const float left = p.x - s.width * a.x, bottom = p.y - s.height * a.y;
    const engine::Size screen = engine::Director::Get().LogicalSize();
    return left < screen.width && bottom < screen.height && left + s.width > 0 && bottom + s.height > 0;
}

bool Inside(const engine::Node* n, const engine::Node* ancestor) {
    for (; n != nullptr; n = n->GetParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// The touch groups of a tree, depth first.
void CollectGroups(engine::Node& n, std::vector<engine::TouchGroup*>& out) {
    if (auto* g = dynamic_cast<engine::TouchGroup*>(&n)) out.push_back(g);
    for (const auto& child : n.GetChildren()) CollectGroups(*child, out);
}

// Whether another screen lies over a widget where it would take a tap at the widget's centre
// before the widget's own screen does (a full-screen layer opened over the main scene's bar):
// a highlight there would let the player tap only what cannot be reached.
bool Covered(const engine::Widget& w) {
    const engine::TouchGroup* own = nullptr;
    for (const engine::Node* n = &w; n != nullptr && own == nullptr; n = n->GetParent()) own = dynamic_cast<const engine::TouchGroup*>(n);
    engine::Scene* scene = engine::Director::Get().GetRunningScene();
    if (own == nullptr || scene == nullptr) return false;
    const engine::Vec2 centre = CentreOf(w);
    const int ownPriority = own->GetTouchPriority();
    std::vector<engine::TouchGroup*> groups;
    CollectGroups(*scene, groups);
    for (const engine::TouchGroup* g : groups) {
        if (g == own || !g->IsRunning() || !g->IsTouchEnabled()) continue;
        const int priority = g->GetTouchPriority();
        const bool first = priority < ownPriority || (priority == ownPriority && engine::TouchDispatcher::DrawsAbove(g, own));
        if (!first) continue;
        engine::Widget* hit = g->HitWidget(centre);
        // A group inside the widget's own tree (a cell of a list) is part of the target.
        if (hit != nullptr && !Inside(g, &w)) return true;
    }
    return false;
}

// Whether a feature button still carries its level lock: a tap on it only tells the open level.
bool Locked(const engine::Widget& w) {
    const engine::Node* lock = w.GetChildByTag(open_system::kLockOverlayTag);
    return lock != nullptr && lock->IsVisible();
}

}  // namespace

// The widget path resolution is shared with the layout check of the guide's rows.
engine::Widget* ResolveGuidePath(engine::Widget& root, const std::string& path) { return ResolvePath(root, path); }

void BeginnerGuide::BuildOverlay() {
    if (gUIMgr == nullptr || gUIMgr->GetUIController() == nullptr) return;
    // One overlay at a time: the one built before goes, with its filter and skip button.
    if (uiLayer) uiLayer->RemoveFromParent(true);
    if (menuSkip) menuSkip->RemoveFromParent(true);
    uiLayer = engine::MakeRef<engine::TouchLayer>();
    uiLayer->SetName("beginner guide");
    engine::TouchCallbacks filter;
    filter.began = [this](const engine::Touch& t) {
        const bool claimed = FilterTouch(t.location);
        if (!claimed && uiLayer && uiLayer->IsVisible()) targetTapped_ = true;
        return claimed;
    };
    uiLayer->SetTouchHandler(UIMgr::BEGINNER_GUIDE_TOUCH_PRIORITY, true, std::move(filter));
    uiLayer->SetTouchEnabled(true);

    nodeClip = engine::MakeRef<engine::ClippingNode>();
    nodeClip->SetInverted(true);
    nodeClip->AddChild(engine::MakeRef<engine::ColorLayer>(engine::Color4{255, 255, 255, 0},
                                                           engine::Director::Get().LogicalSize()));
    uiLayer->AddChild(nodeClip);

    auto& armatures = engine::ArmatureCache::Instance();
    armatures.AddArmatureFileInfo(EffectFile("effect1223_arrow"));
    sprArrow = engine::Armature::Create("effect1223_arrow");
    sprArrow->GetAnimation().Play("Animation1");
    uiLayer->AddChild(sprArrow);
    armatures.AddArmatureFileInfo(EffectFile("effect12010"));
    rectAni = engine::Armature::Create("effect12010");
    rectAni->GetAnimation().Play("Animation1");
    uiLayer->AddChild(rectAni);

    uiLayer->SetVisible(false);
    gUIMgr->GetUIController()->GetTopLayer()->AddChild(uiLayer);
    BuildSkipButton();
}

void BeginnerGuide::BuildSkipButton() {
    btnSkip = engine::MakeRef<engine::MenuItemImage>(gImagesPath + "/common/pub_btn_yellow.png",
                                                     gImagesPath + "/common/pub_btn_yellow_01.png", [this] { AskSkip(); });
    auto label = engine::MakeRef<engine::TextLabel>(LanguageReader::GetString("结束指引"), gFontsPath + "/fzctjs.ttf", 22);
    label->SetColor({67, 35, 28});
    label->SetAnchorPoint({0.5f, 0.5f});
    // At least as large as its label with a margin, so the whole label lies on the button, and
    // with it on the screen, whatever size the button's image has.
    const engine::Size image = btnSkip->GetContentSize(), text = label->GetContentSize();
    const engine::Size size{std::max(image.width, text.width + kSkipMargin * 2),
                            std::max(image.height, text.height + kSkipMargin)};
    btnSkip->SetContentSize(size);
    label->SetPosition({size.width / 2, size.height / 2});
    btnSkip->AddChild(label);
    menuSkip = engine::MakeRef<engine::Menu>(UIMgr::POP_WINDOW_TOUCH_PRIORITY - 1);
    menuSkip->SetPosition({0, 0});
    btnSkip->SetPosition({engine::Director::Get().LogicalSize().width - size.width / 2, size.height / 2});
    menuSkip->AddItem(btnSkip);
    // Beside the overlay, not on it: the skip stays while a row waits for its screen or target.
    menuSkip->SetVisible(false);
    gUIMgr->GetUIController()->GetTopLayer()->AddChild(menuSkip, kSkipZOrder);
}

bool BeginnerGuide::FilterTouch(engine::Vec2 world) const {
    // A way mark holds taps as a drawn row does: the player follows it or skips the guide.
    if (!uiLayer || !uiLayer->IsVisible()) return false;
    engine::Node* stencil = nodeClip ? nodeClip->GetStencil() : nullptr;
    if (stencil == nullptr) return true;
    const engine::Vec2 p = stencil->ConvertToNodeSpace(nodeClip->ConvertToNodeSpace(world));
    const engine::Size s = stencil->GetContentSize();
    const bool inside = p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
    return !inside;
}

engine::RefPtr<engine::Node> BeginnerGuide::MakeStencil(const engine::Value& row, engine::Widget* widget, bool& isImage) {
    const int type = RowInt(row, "guideType");
    isImage = false;
    if (type == kTypeCard) {
        auto rect = WhiteRect({kCardRectWidth, kCardRectHeight});
        std::optional<engine::Vec2> at = engine::Vec2{0, 170};
        const int id = RowInt(row, "id");
        // a mark on the way names its card
        const std::optional<std::int64_t> named = engine::AsInt(engine::GetOr(row, "userCardId"));
        if (named || id == 34 || id == 45 || id == 60 || id == 62) {
            const int which = id == 62 ? UIMgr::CARD_ID_OF_QISHI : UIMgr::CARD_ID_OF_SUNSHANGXIANG;
            CardListUI* list = FindCardListUI();
            at = list != nullptr ? list->ScrollToCardLocation(named.value_or(gUIMgr->GetMainCardId(which))) : std::nullopt;
            // A card that is not in the list: the fixed place, so the row can still be done.
            at = at ? engine::Vec2{at->x, at->y + 60} : engine::Vec2{0, 170};
        }
        rect->SetPosition(*at);
        nodeClip->SetAlphaThreshold(1);
        return rect;
    }
    const engine::Vec2 world = widget->WorldAnchorPosition();
    const engine::Size size = widget->GetContentSize();
    const engine::ImageSource* image = type == kTypeImage ? ShownImage(*widget) : nullptr;
    if (image != nullptr && !image->name.empty()) {
        auto sprite = engine::MakeRef<engine::Sprite>();
        sprite->SetImage(*image);
        const engine::Size frame = sprite->GetContentSize();
        if (frame.width > 0 && frame.height > 0) {
            sprite->SetScaleX(size.width / frame.width);
            sprite->SetScaleY(size.height / frame.height);
            sprite->SetAnchorPoint(widget->GetAnchorPoint());
            sprite->SetPosition(world);
            nodeClip->SetAlphaThreshold(0);
            isImage = true;
            return sprite;
        }
    }
    // A rectangle of the widget's size at its lower-left corner (also for an image widget that
    // shows no image: its whole box counts).
    auto rect = WhiteRect(size);
    const engine::Vec2 anchor = widget->GetAnchorPoint();
    rect->SetPosition({world.x - size.width * anchor.x, world.y - size.height * anchor.y});
    nodeClip->SetAlphaThreshold(1);
    return rect;
}

bool BeginnerGuide::DrawnTargetGone() const { return drawnTarget_ && !ShownOnScreen(*drawnTarget_); }

bool BeginnerGuide::RowWidgetShown(const engine::Value& row, engine::Widget& root) {
    if (RowInt(row, "guideType") == kTypeCard) return true;
    const engine::Value& path = engine::GetOr(row, "clickLimitCtlId");
    engine::Widget* widget = path.is_string() ? ResolvePath(root, path.get<std::string>()) : nullptr;
    return widget != nullptr && ShownOnScreen(*widget) && !Locked(*widget) && !Covered(*widget);
}

void BeginnerGuide::ShowGuideWithCfg(const engine::Value& row, engine::Widget* root) {
    if (root == nullptr || !uiLayer) return;
    const int type = RowInt(row, "guideType");
    engine::Widget* widget = nullptr;
    if (type != kTypeCard) {
        const engine::Value& path = engine::GetOr(row, "clickLimitCtlId");
        widget = path.is_string() ? ResolvePath(*root, path.get<std::string>()) : nullptr;
        // A widget the player cannot see or reach (missing, hidden, a stage not yet open, under
        // a screen laid over its own) is never highlighted: the overlay steps aside so no tap is
        // swallowed, and the row waits for the next report of a screen or a later look.
        if (widget == nullptr || !ShownOnScreen(*widget) || Covered(*widget)) {
            HideOverlay();
            RetryLater();
            const char* why = widget == nullptr ? "missing" : !ShownOnScreen(*widget) ? "not shown" : "under another screen";
            // Said once while the row waits; the look again a moment later is quiet.
            if (waitLogged_ == std::make_pair(RowInt(row, "id"), std::string(why))) return;
            waitLogged_ = {RowInt(row, "id"), why};
            engine::LogWarn("guide get control faild! row {}: '{}' is {} on screen {}; waiting for the next report",
                            RowInt(row, "id"), path.is_string() ? path.get<std::string>() : std::string(),
                            why, currentUid);
            return;
        }
        // A feature still locked for the player's level: guiding to it would hold the player
        // under the overlay with a tap that only tells the open level. The row waits, out of the
        // way, for a report of its screen once the feature has opened.
        if (Locked(*widget)) {
            HideOverlay();
            engine::LogInfo("guide: row {}: '{}' is locked on screen {}; waiting until it opens", RowInt(row, "id"),
                            engine::GetString(row, "clickLimitCtlId", ""), currentUid);
            return;
        }
    }
    uiLayer->SetVisible(true);
    wayMark_ = false;
    drawnTarget_ = engine::RefPtr<engine::Widget>(widget);
    moduleShown_ = true;
    UpdateSkip();
    WatchForBoxes();
    bool isImage = false;
    nodeClip->SetStencil(MakeStencil(row, widget, isImage));
    {
        // Where the row's opening stands, in design points from the lower left, so that a log shows
        // where the guide led. Release settings turn the console off, and this line with it.
        const engine::Rect hole = engine::WorldRect(*nodeClip->GetStencil());
        engine::LogInfo("guide: row {} shows '{}' at ({:.0f},{:.0f}) {:.0f}x{:.0f}", RowInt(row, "id"),
                        engine::GetString(row, "clickLimitCtlId", ""), hole.origin.x, hole.origin.y, hole.size.width,
                        hole.size.height);
    }
    const int direction = PlacesACard(row) ? kPlaceArrowSide : RowInt(row, "arrowDirection");
    if (direction == kDirectionHand) {
        // The hand's rows outside the arena team: the area alone shows through the filter.
        StopFollowingTexts();
        sprArrow->SetVisible(false);
        rectAni->SetVisible(false);
    } else {
        sprArrow->SetVisible(true);
        rectAni->SetVisible(true);
        arrowSide_ = direction;
        arrowOnImage_ = isImage;
        ReadTextBoxes(widget);
        SetupArrowForControl(arrowSide_, *nodeClip->GetStencil(), isImage);
        FollowTexts();
    }
    isNextNotFinsh = false;
    targetTapped_ = false;
    waitLogged_ = {};
}

bool BeginnerGuide::PlacesACard(const engine::Value& row) {
    const int step = RowInt(row, "stepId");
    return RowInt(row, "moduleId") == kArenaTeamModule && (step == kFrontStep || step == kSecondStep);
}
