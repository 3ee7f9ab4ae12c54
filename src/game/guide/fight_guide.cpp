/*
 * Runs a tap-through guide over a battle: a dimmed layer with one clear opening, an adviser
 * portrait and a dialog box. StartFightGuide creates the guide, and Init loads its rows, builds
 * the layer and schedules the first row for the next frame. From then on a tap on the layer goes
 * through Began to NextStep, which either draws the next row or ends the guide, and the step
 * callback is told which. The object holds itself through self_ while its layer is on screen, and
 * the layer's clean-up releases that hold.
 */
#include "game/guide/fight_guide.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/text_metrics.h"
#include "engine/ui/layout_reader.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"

namespace {

// Marks that close a phrase: a line never starts with one.
bool ClosesPhrase(std::string_view ch) {
    for (std::string_view mark : {"，", "。", "！", "？", "、", "）", "」", "；", "：", "…", ",", ".", "!", "?", ")"}) {
        if (ch == mark) return true;
    }
    return false;
}

// A value that is not an array, an index past its end or an entry that is not a number reads as 0,
// so a row without an area gets an opening of no size instead of an error.
float ValueAt(const engine::Value& v, std::size_t i) {
    return v.is_array() && i < v.size() && v[i].is_number() ? v[i].get<float>() : 0.0f;
}

}  // namespace

const LayoutLookups& FightGuide::Layout() {
    static const LayoutLookups kLayout{"FightGuide", "GuideNPC.json", {
        {"panelDialog", "Panel"},
        {"panelDialog/lblContent", "Label"},
        {"panelDialog/imgContentBg", "ImageView"},
    }};
    return kLayout;
}

// A row that is not found is logged and left out, and the later ones move up: the step number
// counts the loaded rows and is not a row id.
void FightGuide::InitData(int type) {
    tGuideData.clear();
    const table::Table* rows = gConfigReader != nullptr ? &gConfigReader->GetTable("fight_guide_config") : nullptr;
    if (rows == nullptr) return;
    // Every type other than GUIDE_TYPE_PVE gets rows 3 to 5.
    const std::vector<int> ids = type == GUIDE_TYPE_PVE ? std::vector<int>{1, 2} : std::vector<int>{3, 4, 5};
    for (int id : ids) {
        const engine::Value* row = rows->Find(id);
        if (row != nullptr) {
            tGuideData.push_back(*row);
        } else {
            engine::LogError("FightGuide: fight_guide_config has no row {}", id);
        }
    }
}

FightGuide* FightGuide::Init(int type, StepCallback callback, engine::Widget* startPanel) {
    InitData(type);
    funcStepCallback = std::move(callback);
    panelStartPVP = engine::RefPtr<engine::Widget>(startPanel);

    uiLayer = engine::MakeRef<engine::TouchLayer>();
    uiLayer->SetName("fight guide");
    // The callbacks below hold the guide weakly. The guide owns the layer and the layer owns its
    // callbacks, so a strong pointer there would close a ring that keeps both alive.
    std::weak_ptr<FightGuide> weak = weak_from_this();
    engine::TouchCallbacks touch;
    touch.began = [weak](const engine::Touch&) {
        auto guide = weak.lock();
        return guide && guide->Began();
    };
    uiLayer->SetTouchHandler(UIMgr::BEGINNER_GUIDE_TOUCH_PRIORITY, true, std::move(touch));
    uiLayer->SetTouchEnabled(true);
    // Removed with clean-up (its end, or all screens closing with the battle): the object lets
    // go of itself and of the layer.
    uiLayer->SetEventHandler(engine::NodeEvent::Cleanup, [weak] {
        if (auto guide = weak.lock()) guide->self_.reset();
    });

    const engine::Size screen = engine::Director::Get().LogicalSize();
    nodeClip = engine::MakeRef<engine::ClippingNode>();
    // Inverted, so the dim colour is drawn everywhere except inside the stencil, which
    // ShowGuideWithCfg replaces for each row.
    nodeClip->SetInverted(true);
    nodeClip->AddChild(engine::MakeRef<engine::ColorLayer>(engine::Color4{0, 0, 0, kDimAlpha}, screen));
    uiLayer->AddChild(nodeClip);

    const UserInfo* user = gDataMgr != nullptr ? &gDataMgr->GetUserinfo() : nullptr;
    if (user != nullptr && user->adviserId.is_number()) {
        sprNpc = engine::Sprite::Create(DataManager::GetCardPath(user->adviserId, 1, "largeImageId"));
    } else {
        engine::LogWarn("FightGuide: the player has no adviser yet");
        sprNpc = engine::MakeRef<engine::Sprite>();
    }
    uiLayer->AddChild(sprNpc);

    auto root = engine::LoadLayout(Layout().layoutFile);
    if (!root) throw engine::ScriptError("FightGuide: GuideNPC.json did not load");
    auto group = engine::MakeRef<engine::TouchGroup>();
    group->SetTouchEnabled(false);  // the overlay's own handler takes every tap
    group->AddWidget(root);
    uiLayer->AddChild(group);
    panelDialog = engine::FindWidget<engine::Widget>(*root, "panelDialog", "GuideNPC.json");
    lblDialogContent = engine::FindWidget<engine::Label>(*panelDialog, "lblContent", "GuideNPC.json");
    imgDialogBg = engine::FindWidget<engine::ImageView>(*panelDialog, "imgContentBg", "GuideNPC.json");

    if (gUIMgr != nullptr && gUIMgr->GetUIController() != nullptr) {
        gUIMgr->GetUIController()->layerGuide->AddChild(uiLayer);
        // Taken only once the layer hangs in the tree, since it is that layer's clean-up that lets
        // go of it.
        self_ = shared_from_this();
    }
    originDialogPos = panelDialog->GetPosition();
    engine::Director::Get().GetScheduler().ScheduleNextFrame(
        [weak] {
            auto guide = weak.lock();
            if (!guide || !guide->uiLayer) return;
            // Read again before the first row moves the dialog. Row offsets are added to this
            // position and not to where the row before left the dialog, so they do not add up.
            guide->originDialogPos = guide->panelDialog->GetPosition();
            guide->nCurrentStep = 0;
            guide->NextStep();
        },
        "FightGuide first row");
    return this;
}

// Steps count from 1, so step n shows tGuideData[n - 1]. With two rows, the third call finds 3 >
// 2, ends the guide and returns false.
bool FightGuide::NextStep() {
    ++nCurrentStep;
    if (nCurrentStep >= 1 && static_cast<std::size_t>(nCurrentStep) <= tGuideData.size()) {
        ShowGuideWithCfg(tGuideData[static_cast<std::size_t>(nCurrentStep - 1)]);
        return true;
    }
    End();
    return false;
}

void FightGuide::End() {
    // The member is emptied first because the removal runs the clean-up handler, which can drop
    // the object's hold on itself. The local keeps the layer alive until the removal is done.
    engine::RefPtr<engine::TouchLayer> layer = std::move(uiLayer);
    uiLayer.Reset();
    if (layer) layer->RemoveFromParent(true);
}

// Tells the callback about taps only: the first row appears without a call. With two rows, the
// first tap reports (false, 2) and is claimed; the second reports (true, 0) and is left unclaimed.
bool FightGuide::Began() {
    if (!uiLayer || !uiLayer->IsVisible()) return false;
    // Kept alive through the callback: the end releases the object's hold on itself.
    std::shared_ptr<FightGuide> keep = shared_from_this();
    if (NextStep()) {
        if (funcStepCallback) funcStepCallback(false, nCurrentStep);
        return true;
    }
    if (funcStepCallback) funcStepCallback(true, 0);
    return false;
}

void FightGuide::ShowGuideWithCfg(const engine::Value& row) {
    const engine::Size screen = engine::Director::Get().LogicalSize();
    engine::RefPtr<engine::Node> stencil;
    // This row's opening follows the real panel's place and size; without a panel it falls back to
    // the area in the config.
    if (engine::GetInt(row, "id", 0) == kStartPanelRow && panelStartPVP) {
        const engine::Size size = panelStartPVP->GetContentSize();
        stencil = engine::MakeRef<engine::ColorLayer>(engine::Color4{255, 255, 255, 255}, size);
        stencil->SetPosition(panelStartPVP->WorldAnchorPosition());
    } else {
        const engine::Value& area = engine::GetOr(row, "clickLimtArea");
        // Areas are written for a 960 x 640 screen as x, y, width, height. On a 1440 x 640 screen
        // sx is 1.5, so x 100 and width 200 become 150 and 300.
        const float sx = screen.width / 960, sy = screen.height / 640;
        stencil = engine::MakeRef<engine::ColorLayer>(engine::Color4{255, 255, 255, 255},
                                                      engine::Size{ValueAt(area, 2) * sx, ValueAt(area, 3) * sy});
        stencil->SetPosition({ValueAt(area, 0) * sx, ValueAt(area, 1) * sy});
    }
    nodeClip->SetStencil(stencil);
    nodeClip->SetAlphaThreshold(1);
    const engine::Value& offset = engine::GetOr(row, "dialogOffset");
    const float dx = offset.is_object() ? static_cast<float>(engine::GetInt(offset, "x", 0)) : 0;
    const float dy = offset.is_object() ? static_cast<float>(engine::GetInt(offset, "y", 0)) : 0;
    panelDialog->SetPosition({originDialogPos.x + dx, originDialogPos.y + dy});
    const engine::Value& text = engine::GetOr(row, "dialoge");
    // Broken here, where a closing mark can keep its character, not by the label's own wrap.
    const float width = lblDialogContent->GetTextAreaSize().width;
    lblDialogContent->SetText(
        BreakGuideText(text.is_string() ? text.get<std::string>() : std::string(), lblDialogContent->GetFontSize(), width));
    SetupNpcPositionParam(static_cast<int>(engine::GetInt(row, "npcLocation", 3)));
}

std::string BreakGuideText(std::string_view text, float fontSize, float width) {
    std::vector<std::vector<std::string_view>> lines(1);
    float pen = 0;
    for (std::string_view ch : engine::SplitUtf8(text)) {
        if (ch == "\n") {
            lines.emplace_back();
            pen = 0;
            continue;
        }
        const float w = engine::CharWidth(ch, fontSize);
        // A width of 0 or less turns wrapping off, and a character wider than the whole line still
        // goes on an empty line. With width 100 and characters of 20, the sixth one breaks; if it
        // is a mark, the fifth comes down with it and four stay above.
        if (width > 0 && pen > 0 && pen + w > width) {
            std::vector<std::string_view> next;
            // A mark may not open the line: the character it closes comes down with it (and the
            // marks between them), as long as the line above keeps one.
            auto& line = lines.back();
            if (ClosesPhrase(ch)) {
                std::size_t from = line.size();
                while (from > 0 && ClosesPhrase(line[from - 1])) --from;
                // Below 2, moving the character would leave the line above empty, so there the
                // mark does open the new line.
                if (from >= 2) {
                    next.assign(line.begin() + static_cast<std::ptrdiff_t>(from - 1), line.end());
                    line.resize(from - 1);
                }
            }
            lines.push_back(std::move(next));
            pen = 0;
            // Characters brought down already take up room on the new line, so its width is
            // measured from them.
            for (std::string_view c : lines.back()) pen += engine::CharWidth(c, fontSize);
        }
        lines.back().push_back(ch);
        pen += w;
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += "\n";
        for (std::string_view c : lines[i]) out += c;
    }
    return out;
}

void FightGuide::SetupNpcPositionParam(int place) {
    const engine::Size screen = engine::Director::Get().LogicalSize();
    const engine::Size art = sprNpc->GetContentSize();
    // The adviser stands in a bottom corner beside the fighters' info boards, which begin
    // kCornerWidth design points in from either side: a wider portrait is drawn smaller, so that
    // it hides no fighter's name or camp.
    const float corner = kCornerWidth * screen.width / 960;
    // Only ever shrinks: a portrait twice as wide as the corner gets 0.5, a narrower one keeps its
    // size. The positions below use the scaled size, so that the centred anchor sets the portrait
    // flush with the screen's edges.
    const float scale = art.width > corner ? corner / art.width : 1.0f;
    sprNpc->SetScale(scale);
    const engine::Size s{art.width * scale, art.height * scale};
    sprNpc->SetAnchorPoint({0.5f, 0.5f});
    switch (place) {
        case 1:
            sprNpc->SetPosition({s.width / 2, s.height / 2});
            imgDialogBg->SetFlipX(true);
            break;
        case 2:
            sprNpc->SetPosition({screen.width - s.width / 2, s.height / 2});
            imgDialogBg->SetFlipX(false);
            break;
        default:
            // Any other place, including the default 3 for a row that names none, puts the
            // portrait far off the screen instead of hiding it.
            sprNpc->SetPosition({2 * screen.width, 2 * screen.height});
    }
}

void StartFightGuide(int guideType, engine::Widget* startPanel, std::function<void(bool, int)> onStep) {
    FightGuide::New()->Init(guideType, std::move(onStep), startPanel);
}
